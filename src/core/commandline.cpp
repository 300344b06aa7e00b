/*
 * Handles the start-up switches. ProcessCommandLine parses the arguments into CoreState, makes the
 * session paths absolute, and then lets HandleArguments act on each switch in the order typed.
 * "/L" goes through startLog, which may offer to empty the old log and then writes the header that
 * WriteLogHeader builds from the clock, the system name and the account owner. The other switches
 * show a box and end the start, and StartLogForSecondCopy switches logging on for a run already
 * under way.
 */
#include "core/commandline.h"

#include "boxes/boxes.h"
#include "core/aboutbox.h"
#include "core/corestate.h"
#include "core/exceptionfilter.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "platform/prompts.h"

#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <exception>

#include <pwd.h>
#include <unistd.h>

namespace kv {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

void invalidParameter(const QString& name) {
  standardMessage(QString::fromUtf8("Ungültiger Schalter: ") + name + kCrLf + kCrLf +
                      QString::fromUtf8("Die gültigen Schalter zeigt: kalvento /?"),
                  BtnOk, IconCritical, QStringLiteral("Kalvento - Fehler"));
}

void listSwitches() {
  const QString gap = kCrLf + kCrLf;
  standardMessage(QString::fromUtf8("Gültige Schalter sind") + gap +
                      QString::fromUtf8("/L\tFehler und Ereignisse protokollieren") + gap +
                      QString::fromUtf8("/I\tInformationen über Kalvento zeigen") + gap +
                      QString::fromUtf8("/?\tGültige Schalter zeigen") + gap + QStringLiteral("Beispiel:") + gap +
                      QStringLiteral("kalvento /L"),
                  BtnOk, IconInformation, QStringLiteral("Kalvento - Befehlszeilenschalter"));
}

void startLog() {
  // Logging is on before the question is asked, and only an answer of 0 from the box empties the
  // file.
  log::setEnabled(true);
  // Only a log with entries can be emptied.
  if (QFileInfo(log::path()).size() > 0 &&
      ShowMBox(QString::fromUtf8("Möchtest du zuerst die Fehlerprotokolldatei") + kCrLf + kCrLf +
                   QStringLiteral("(errors.log) leeren?"),
               true, 3, QStringLiteral("Kalvento - Bestätigen"), QStringLiteral("CONFIRM")) == 0)
    KillFile(log::path());  // a failed deletion keeps the old entries
  // An end that came while the question waited has written its line last: a header after it
  // would open a run that never began.
  if (endingNow()) return;
  WriteLogHeader();
}
}  // namespace

QString GetOSName() {
  QString name = QSysInfo::prettyProductName();
  // Qt reports "Unknown" when it cannot name the system, and that becomes an empty string so the
  // header line stays bare.
  if (name.isEmpty() || name == QLatin1String("Unknown")) return QString();
  return name;
}

QString GetRegisteredOwner() {
  const passwd* pw = getpwuid(getuid());
  if (!pw) return QString();
  // The full name is the first comma-separated field of the account's comment.
  QString full = QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(u',', 0, 0);
  if (!full.trimmed().isEmpty()) return full.trimmed();
  // Falls back to the login name when the full name is empty or only blanks.
  return QString::fromLocal8Bit(pw->pw_name ? pw->pw_name : "");
}

void WriteLogHeader() {
  const QString dashes(64, u'-');
  WriteLog(dashes);
  WriteLog(QStringLiteral("Starting new application-log: Kalvento v.") + QStringLiteral(KALVENTO_VERSION));
  // The C locale keeps the month order and AM/PM marker the same whatever the learner's language.
  WriteLog(QStringLiteral("Date/Time: ") +
           QLocale::c().toString(clock().now(), QStringLiteral("MM/dd/yyyy  hh:mm AP")));
  WriteLog(QStringLiteral("OS: ") + GetOSName());
  WriteLog(QStringLiteral("User: ") + GetRegisteredOwner());
  WriteLog(dashes);
  // A stored text that is no truth value counts as 0 rather than ending the run.
  const QString stored = SettingsStore::storedValue(Setting::UseBackup);
  const auto useBackup = convert::toBool(stored);
  // A stored text that is no truth value gives toBool no value: a type-mismatch error is logged,
  // and value_or then treats it as false, so the backup line is skipped.
  if (!useBackup) log::Scope("HandleArguments", "modMain").error(convert::ErrTypeMismatch, 7);
  if (useBackup.value_or(false))
    WriteLog(QStringLiteral("Event: Backup-file (TVQAutoSave.bak), opened in the default folder"));
}

void StartLogForSecondCopy() {
  // Returning here when logging is already on stops a second "/L" from installing the filter again
  // or writing the event twice.
  if (log::enabled()) return;
  log::setEnabled(true);
  installExceptionFilter();  // its handlers write to the log from now on
  WriteLog(QStringLiteral("Event: Error-logging switched on by a second start with /L"));
}

// Switches run in the order typed. "/L" lets later switches go on, while any other switch shows
// its box and ends the start, so "/L /I" logs and then shows the about box, but "/I /L" never
// starts the log.
StartAction HandleArguments(const ArgumentHandler& args) {
  try {
    for (const Argument& a : args.Arguments) {
      const QString& name = a.ArgumentName();
      if (name == QLatin1String("L")) {
        startLog();
        // An end that came while the log question waited stops the start here, before any later
        // switch.
        if (endingNow()) return StartAction::Exit;
      } else if (name == QLatin1String("?")) {
        listSwitches();
        return StartAction::Exit;
      } else if (name == QLatin1String("I")) {
        showAboutBox();
        return StartAction::Exit;
      } else {
        invalidParameter(name);
        return StartAction::Exit;
      }
    }
  } catch (const std::exception&) {
    // Any standard exception thrown by the steps above becomes one warning box and an exit.
    standardMessage(QString::fromUtf8("Die Schalter der Befehlszeile konnten nicht gelesen werden."), BtnOk,
                    IconWarning, QStringLiteral("Kalvento - Fehler"));
    return StartAction::Exit;
  }
  return StartAction::Continue;
}

StartAction ProcessCommandLine(CoreState& st, const QStringList& argv) {
  // A duplicate switch ends the start before any switch is acted on, so "/L /l" neither logs nor
  // opens anything.
  if (!st.CommandLineArgs.ParseArguments(argv)) {
    standardMessage(QString::fromUtf8("Doppelter Schalter: ") + st.CommandLineArgs.DuplicateName(), BtnOk, IconCritical,
                    QStringLiteral("Kalvento"));
    return StartAction::Exit;
  }
  st.CommandLinePaths.clear();
  // Relative paths are made absolute against the current directory at this point.
  for (const QString& p : st.CommandLineArgs.Paths()) st.CommandLinePaths << QFileInfo(p).absoluteFilePath();
  return HandleArguments(st.CommandLineArgs);
}

}  // namespace kv
