#pragma once
// The parsed command line: switches ("/" + name, optionally ":" + value) in the order given.
// Switch names compare without regard to case; a repeated switch is an error. No switch takes a
// value: what follows the ":" is passed over.
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

class Argument {
 public:
  bool Dirty = false;
  const QString& ArgumentName() const { return name_; }
  // Stored in upper case.
  void setArgumentName(const QString& name);

 private:
  QString name_;
};

class ArgumentHandler {
 public:
  const Argument* GetArgumentKey(const QString& strKey) const;
  bool CheckArgumentKey(const QString& strKey) const { return GetArgumentKey(strKey) != nullptr; }

  // Adds one switch; false (and nothing added) when a switch of that name is there already.
  bool AddArgument(const QString& strName);

  // Replaces the switches by those of the arguments the shell has split (each one field).
  // Returns false at a repeated switch (DuplicateName() names it as typed); the switches
  // before it stay. Arguments that are paths - an existing file, or a "/" after the leading "/" characters - and words
  // without a leading "/" are not switches: they are collected in Paths() as given. "--" ends the switches: every
  // argument after it is a path, whatever it begins with.
  bool ParseArguments(const QStringList& args);

  const QString& DuplicateName() const { return duplicate_; }
  const QStringList& Paths() const { return paths_; }

  std::vector<Argument> Arguments;

 private:
  // One field; false at a repeated switch.
  bool addField(const QString& field);
  QString duplicate_;
  QStringList paths_;
};

// True when a command-line argument names a session path rather than a switch.
bool isPathArgument(const QString& arg);

// The options a Linux program answers on the terminal, read before any window system is
// touched: "--help"/"-h" and "--version" answer and end; any other argument that begins with
// "--", and a dash with letters ("-v") that names no existing file, is refused (never read as
// a session file); "--" ends the options and a session manager's "-session <id>" is passed
// over. The "/" switches and the session paths are left to ParseArguments.
enum class EarlyAction { Run, Help, Version, Refuse };
struct EarlyOptions {
  EarlyAction action = EarlyAction::Run;
  QString refused;  // the option that was refused
};
EarlyOptions readEarlyOptions(const QStringList& args);
// The arguments without the "-session <id>" pair a desktop's session manager adds when it
// starts the program again at login (Qt no longer reads the arguments, so it would be taken
// for two session files); after "--" everything stays.
QStringList withoutSessionRestore(const QStringList& args);
// What the program prints for each answer (German, one line break at the end).
QString helpText();
QString versionAnswer(const char* version);
QString refusedOptionText(const QString& option);
// Exit codes: 0 for an answer, 2 for a refused option (the usual code of a usage error).
int earlyExitCode(EarlyAction action);

}  // namespace kv
