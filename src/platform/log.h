#pragma once
// The optional error log "errors.log" in the user folder. Nothing is written unless logging
// was switched on ("/L"); entries are always appended, so a failed read can never empty it.
#include <QString>
#include <utility>

namespace kv::log {

bool enabled();
void setEnabled(bool on);
// The log file's path (user folder + "errors.log").
QString path();
// Test seam: tests write the log into their temporary folder; an empty path restores the
// user folder's.
void setPath(const QString& path);

// Appends "hh:mm:ss - " + text trimmed of blanks (CR LF) when logging is on. Never reports
// a failure.
void write(const QString& text);

// A reader that reads only the start of a file says so: "Event: Read only the start of
// <path>, <n> bytes left out".
void leftOut(const QString& path, qint64 bytes);

// The shapes of the log's lines. `line` identifies the failing statement within its
// procedure, 0 where there is none.
// "Error " + number + " (" + description + ") " + line + tail, e.g.
// errorLine(53, "File not found", 12, " in procedure SaveObjects of Form frmMain").
QString errorLine(int number, const QString& description, int line, const QString& tail);
// Without a line number: "Error " + number + " (" + description + tail, where the tail
// begins with ")", e.g. ") in procedure Form_Load of Form frmSplash".
QString shortErrorLine(int number, const QString& description, const QString& tail);
// "(Module) " + module + "::Function " + procedure + "(Line: " + line + ") " + number + " " +
// description.
QString moduleErrorLine(const QString& module, const QString& procedure, int line, int number,
                        const QString& description);
// window + "::Sub " + procedure + "(" + line + ") " + number + " " + description.
QString windowErrorLine(const QString& window, const QString& procedure, int line, int number,
                        const QString& description);
// "Event: In procedure " + procedure + " of Form " + window.
QString entryLine(const QString& procedure, const QString& window);

void error(int number, const QString& description, int line, const QString& tail);
// Same, with the description of the number.
void error(int number, int line, const QString& tail);
void shortError(int number, const QString& description, const QString& tail);
void entry(const QString& procedure, const QString& window);

// One procedure's lines in the log: its entry line and the tail of its error lines. `owner`
// names what the procedure belongs to as the lines spell it: "Form frmMain" (the default),
// "Form frmOptions", "Control Dropper1", "Formulario FrmSarnol", "modMain" ... Callers name
// the procedure; the shapes of the lines stay here.
class Scope {
 public:
  Scope(const char* procedure, const char* owner = "Form frmMain")
      : Scope(QString::fromUtf8(procedure), QString::fromUtf8(owner)) {}
  explicit Scope(QString procedure, QString owner = QStringLiteral("Form frmMain"))
      : procedure_(std::move(procedure)), owner_(std::move(owner)) {}

  // "Event: In procedure <procedure> of <owner>" followed by `detail` as given (the caller
  // puts the blank or ": " in front that the line needs).
  void enter(const QString& detail = QString()) const;
  QString entryLine(const QString& detail = QString()) const;
  // " in procedure <procedure> of <owner>": what follows an error line's line number.
  QString tail() const;
  // The error lines with this tail: with a line number (0 where the procedure numbers none),
  // with the number's own description, and without a line number ("... (description) in
  // procedure ...").
  void error(int number, const QString& description, int line) const;
  void error(int number, int line) const;
  void shortError(int number, const QString& description) const;

 private:
  QString procedure_;
  QString owner_;
};

}  // namespace kv::log

namespace kv {
inline void WriteLog(const QString& text) { log::write(text); }
}  // namespace kv
