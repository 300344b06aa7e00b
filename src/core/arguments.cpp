/*
 * Turns the command line into switches and session paths. readEarlyOptions finds the terminal
 * options: help, version and refused dash words. withoutSessionRestore drops a session manager's
 * "-session <id>" pair. ParseArguments sorts what remains, sending each "/" argument through
 * addField, which cuts the name at the first unquoted colon, and then through AddArgument, which
 * rejects a name already present by comparing upper-cased forms through GetArgumentKey. Everything
 * that is not a switch, and everything after "--", is collected in paths_. The remaining helpers
 * build the German texts the program prints, and earlyExitCode picks 0 or 2 for an answer.
 */
#include "core/arguments.h"

#include "core/copyright.h"
#include "core/stringutilities.h"
#include "platform/textcodec.h"

#include <QFileInfo>

namespace kv {

// Upper-casing here is what makes switch names case-blind, because GetArgumentKey maps its key the
// same way, so "/l" and "/L" meet. Dirty is raised on every rename, and AddArgument lowers it
// again for a new switch.
void Argument::setArgumentName(const QString& name) {
  name_ = text::ucase(name);
  Dirty = true;
}

const Argument* ArgumentHandler::GetArgumentKey(const QString& key) const {
  // Names are stored upper-cased and acted on by that name, so they are compared by the same
  // mapping: "/S" and "/ſ", or "/I" and "/ı", are one switch.
  const QString name = text::ucase(key);
  // A linear search in the order the switches were added. The returned pointer points into
  // Arguments and stays valid only until that vector grows or is cleared.
  for (const Argument& a : Arguments)
    if (a.ArgumentName() == name) return &a;
  return nullptr;
}

bool ArgumentHandler::AddArgument(const QString& name) {
  if (CheckArgumentKey(name)) {
    // Kept as typed, not upper-cased, so the duplicate box quotes the learner's own spelling.
    duplicate_ = name;
    return false;
  }
  Argument a;
  a.setArgumentName(name);
  // A fresh switch starts clean, since setArgumentName has just set Dirty.
  a.Dirty = false;
  Arguments.push_back(a);
  return true;
}

namespace {
using text::trimBlanks;

// Index of the first ":" that is not inside double quotes, -1 when none.
int colonOutsideQuotes(const QString& s) {
  bool quoted = false;
  for (int i = 0; i < s.size(); ++i) {
    // Each quote toggles the state, so an unmatched quote hides every later colon: for /A"b:c the
    // result is -1.
    if (s[i] == u'"')
      quoted = !quoted;
    else if (s[i] == u':' && !quoted)
      return i;
  }
  return -1;
}
}  // namespace

// Fields that are empty or lack a leading "/" count as success and add nothing. Otherwise the part
// before the first unquoted colon is blank-trimmed and loses its "/" through LTrimText. "/L :x"
// has its colon at 3, so it becomes "L", and the value after the colon is dropped.
bool ArgumentHandler::addField(const QString& raw) {
  const StringUtilities su;
  const QString field = trimBlanks(raw);
  if (field.isEmpty() || !field.startsWith(u'/')) return true;
  const int colon = colonOutsideQuotes(field);
  if (colon < 0) return AddArgument(su.LTrimText(field, QStringLiteral("/"), false));
  return AddArgument(su.LTrimText(trimBlanks(field.left(colon)), QStringLiteral("/"), false));
}

// An existing file is a path at once. Otherwise the leading run of "/" is skipped and any later
// "/" makes a path: "/tmp/a.tvq" finds one at 4, while "/L" has none after its leading "/" and is
// left as a switch.
bool isPathArgument(const QString& arg) {
  if (QFileInfo(arg).isFile()) return true;
  int i = 0;
  while (i < arg.size() && arg[i] == u'/') ++i;
  return arg.indexOf(u'/', i) >= 0;
}

// Every call starts from empty state, so a second parse never mixes with the first.
bool ArgumentHandler::ParseArguments(const QStringList& args) {
  Arguments.clear();
  duplicate_.clear();
  paths_.clear();
  bool optionsEnded = false;
  for (const QString& a : args) {
    if (optionsEnded) {
      // After "--" only empty arguments are dropped; one made of blanks is still kept as a path.
      if (!a.isEmpty()) paths_ << a;
      continue;
    }
    if (a == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    // Before "--", arguments of blanks only are ignored rather than taken as paths.
    if (trimBlanks(a).isEmpty()) continue;
    // A switch must fail the path test and also begin with "/" once trimmed: "/tmp/x.tvq" fails
    // the first test and "notes.tvq" the second, so both become paths.
    if (isPathArgument(a) || !trimBlanks(a).startsWith(u'/')) {
      paths_ << a;
      continue;
    }
    // The first repeated switch ends parsing, and later arguments, paths included, are not looked
    // at.
    if (!addField(a)) return false;
  }
  return true;
}

namespace {
// "-v", "-x", "-help": the form of a short option, which a learner typing what other programs
// take would otherwise meet as a box about a session file that is not there.
bool isShortOptionForm(const QString& a) {
  // Every character after the dash must be a letter: "-v" and "-help" match, while "-", "--x" and
  // "-1" do not.
  if (a.size() < 2 || a[0] != u'-') return false;
  for (qsizetype i = 1; i < a.size(); ++i)
    if (!a[i].isLetter()) return false;
  return true;
}
}  // namespace

// Scans left to right and returns at the first argument that decides an action, so "--version
// --help" answers with the version. Arguments it does not know, such as "/" switches and paths,
// are skipped and leave the action Run.
EarlyOptions readEarlyOptions(const QStringList& args) {
  EarlyOptions r;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--")) break;
    if (a == QLatin1String("-session")) {
      ++i;  // a session manager's restart: its id is no option either
      continue;
    }
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      r.action = EarlyAction::Help;
    } else if (a == QLatin1String("--version")) {
      r.action = EarlyAction::Version;
    } else if (a.startsWith(QLatin1String("--")) || (isShortOptionForm(a) && !QFileInfo::exists(a))) {
      r.action = EarlyAction::Refuse;
      r.refused = a;
    } else {
      continue;
    }
    return r;
  }
  return r;
}

// Everything from "--" on is copied whole, so a "-session" after it stays as a session path.
// Before it, each "-session" takes the next argument with it, and a trailing "-session" with no id
// is simply dropped.
QStringList withoutSessionRestore(const QStringList& args) {
  QStringList kept;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--")) {
      kept += args.mid(i);
      break;
    }
    if (args[i] == QLatin1String("-session")) {
      ++i;  // and its id
      continue;
    }
    kept << args[i];
  }
  return kept;
}

QString helpText() {
  // KV_DATA_DIR is joined into the text by string-literal concatenation when the program is built.
  return QString::fromUtf8(
      "Aufruf: kalvento [Schalter] [--] [Sitzungsdatei …]\n"
      "Kalvento, ein Spiel mit Wortbausteinen zum Üben der deutschen Rechtschreibung.\n"
      "\n"
      "Schalter:\n"
      "  /L           Fehler und Ereignisse protokollieren (errors.log); läuft Kalvento\n"
      "               schon, schaltet das offene Kalvento sein Protokoll ein\n"
      "  /I           Informationen über Kalvento zeigen\n"
      "  /?           Gültige Schalter in einem Fenster zeigen\n"
      "  -h, --help   Diese Hilfe zeigen\n"
      "  --version    Die Version zeigen\n"
      "  --           Alles danach ist eine Sitzungsdatei, auch was mit „-“ oder „/“ beginnt\n"
      "\n"
      "Eine Sitzungsdatei (*.tvq) wird beim Start geöffnet; läuft Kalvento schon, öffnet\n"
      "das offene Kalvento sie.\n"
      "\n"
      "Dateien und Ordner:\n"
      "  Wortmaterial:   $KALVENTO_HOME, sonst <Programmordner>/" KV_DATA_DIR
      "/\n"
      "  Einstellungen:  $XDG_CONFIG_HOME/Kalvento/Kalvento.conf\n"
      "                  (auch die Bestenlisten von Pindary)\n"
      "  Protokoll, Sicherung und übrige Bestenlisten: $XDG_DATA_HOME/Kalvento/\n"
      "\n"
      "Mehr dazu: man 6 kalvento\n");
}

QString versionAnswer(const char* version) {
  return QStringLiteral("Kalvento ") + QString::fromLatin1(version) + QLatin1Char('\n') +
         QString::fromUtf8("Copyright © ") + QLatin1String(kCopyrightYears) + u' ' +
         QString::fromUtf8(kCopyrightHolder) + QLatin1Char('\n') +
         QString::fromUtf8(
             "Lizenz: GNU General Public License, Version 3 oder (nach deiner Wahl) jede spätere\n"
             "Version (GPL-3.0-or-later). Kalvento ist freie Software: Du darfst es verändern und\n"
             "weitergeben. Es gibt keine Gewährleistung, soweit das Gesetz es zulässt.\n");
}

QString refusedOptionText(const QString& option) {
  return QString::fromUtf8("kalvento: unbekannte Option „") + option +
         QString::fromUtf8("“\nDie gültigen Schalter zeigt: kalvento --help\n");
}

// Only Refuse counts as a failure; Run, Help and Version all give 0.
int earlyExitCode(EarlyAction action) { return action == EarlyAction::Refuse ? 2 : 0; }

}  // namespace kv
