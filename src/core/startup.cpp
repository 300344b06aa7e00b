#include "core/startup.h"

#include "core/corestate.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/singleinstance.h"

#include <QFileInfo>

namespace kv {

bool AskRecovery(CoreState& start, bool otherCopyRunning) {
  if (otherCopyRunning) return true;
  if (!SettingsStore::storedSet(Setting::UseBackup)) return true;
  if (!FileExists(BackupFilePath())) return true;
  PromptRequest r;
  r.kind = PromptKind::StandardMessage;
  r.title = QStringLiteral("Kalvento - Wiederherstellung");
  r.text = QString::fromUtf8(
      "Kalvento wurde beim letzten Mal nicht richtig beendet.\r\n\r\n"
      "Es gibt eine Sicherungsdatei, in der deine Arbeit vielleicht noch erhalten ist.\r\n\r\n"
      "Möchtest du diese Sitzung jetzt wiederherstellen?");
  r.buttons = BtnYesNoCancel;
  r.icon = IconInformation;
  r.args.insert(QStringLiteral("defaultButton"), int(AnsYes));
  const int answer = prompts().ask(r).button;
  if (answer == AnsYes) start.RestoreBackupOnStart = true;
  return answer != AnsCancel;
}

namespace {

// A file name as one line of a box: control characters (a line break, a tab) show as blanks.
QString shownName(const QString& path) {
  QString r = path;
  for (QChar& c : r)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      c = u' ';
  return r;
}

// The files as lines of a box, at most 15 and a line for the rest; `renamed` tells whether a
// name had to be shown with blanks for its control characters.
QString fileLines(const QStringList& paths, bool& renamed) {
  constexpr int kShown = 15;
  QStringList lines;
  renamed = false;
  for (const QString& p : paths) {
    if (shownName(p) != p) renamed = true;
    if (lines.size() < kShown) lines << shownName(p);
  }
  if (paths.size() > kShown) {
    const qsizetype more = paths.size() - kShown;
    lines << (more == 1 ? QStringLiteral("… und 1 weitere Datei")
                        : QStringLiteral("… und %1 weitere Dateien").arg(more));
  }
  return lines.join(QStringLiteral("\r\n"));
}

// What the learner does with files this copy could not open: open them in the running copy.
QString openThemThere(bool renamed) {
  QString text = QStringLiteral("Öffne sie bitte dort.");
  if (renamed)
    text += QStringLiteral(" Eine Datei mit einem Zeilenumbruch oder Tabulator im Namen musst du vorher umbenennen.");
  return text;
}

// This copy ends after a hand-over: the learner is told which files the running copy did
// not get, or they would wait for sessions that never open.
void tellNotHandedOver(const QStringList& refused) {
  bool renamed = false;
  QString text =
      refused.size() == 1
          ? QStringLiteral("Kalvento läuft schon. Diese Datei konnte nicht an das offene Kalvento übergeben werden:")
          : QStringLiteral(
                "Kalvento läuft schon. Diese Dateien konnten nicht an das offene Kalvento übergeben werden:");
  text += QStringLiteral("\r\n\r\n") + fileLines(refused, renamed) + QStringLiteral("\r\n\r\n");
  text += openThemThere(renamed);
  standardMessage(text, BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"));
}

// A running copy answers: it gets the paths (an empty hand-over only asks whether it runs),
// and switches its log on when this copy was started with "/L".
bool handOver(const QStringList& paths, bool logOn) {
  if (!SingleInstance::otherCopyRunning()) return false;
  if (logOn && !SingleInstance::askToLog()) {
    WriteLog(QStringLiteral("Hand-over to the running copy failed: /L"));
    standardMessage(QStringLiteral("Kalvento läuft schon, aber das offene Kalvento konnte sein Protokoll nicht "
                                   "einschalten.\r\n\r\nBeende Kalvento und starte es dann wieder mit /L."),
                    BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"));
  }
  if (paths.isEmpty()) return true;
  const QStringList refused = SingleInstance::handOver(paths);
  if (!refused.isEmpty()) {
    WriteLog(QStringLiteral("Hand-over to the running copy failed: ") + refused.join(u' '));
    tellNotHandedOver(refused);
  }
  return true;
}

}  // namespace

StartChannel TakeStartChannel(SingleInstance& channel, const QStringList& paths, bool logOn) {
  channel.setDelivering(false);
  if (handOver(paths, logOn)) return StartChannel::HandedOver;
  if (!channel.listen()) {
    // Two copies started together: the other one may have taken the channel a moment ago.
    if (handOver(paths, logOn)) return StartChannel::HandedOver;
    WriteLog(QStringLiteral("Hand-over channel could not be opened: ") + SingleInstance::channelName());
  }
  if (channel.holdLock()) return StartChannel::Run;
  // A copy that could not open the channel works on the backup file: a second one would
  // overwrite its backups. The files this copy was to open stay unopened: the learner is
  // told which.
  QString text = QStringLiteral(
      "Kalvento läuft schon.\r\n\r\n"
      "Ein zweites Kalvento kann nicht gleichzeitig mit derselben Sicherungsdatei "
      "arbeiten. Bitte arbeite im Fenster weiter, das schon offen ist.");
  if (!paths.isEmpty()) {
    bool renamed = false;
    text += paths.size() == 1 ? QStringLiteral("\r\n\r\nDiese Datei wurde deshalb nicht geöffnet:\r\n\r\n")
                              : QStringLiteral("\r\n\r\nDiese Dateien wurden deshalb nicht geöffnet:\r\n\r\n");
    // The list says whether a name needs renaming first, so it is made before the advice.
    text += fileLines(paths, renamed);
    text += QStringLiteral("\r\n\r\n") + openThemThere(renamed);
    WriteLog(QStringLiteral("Hand-over to the running copy failed: ") + paths.join(u' '));
  }
  standardMessage(text, BtnOk, IconInformation, QStringLiteral("Kalvento - Hinweis"));
  return StartChannel::Refused;
}

bool TellWhenTheDataFolderCannotBeWritten() {
  const fileio::WriteResult writable = fileio::checkWritable(BackupFilePath());
  if (writable) return true;
  const QString folder = QFileInfo(BackupFilePath()).absolutePath();
  WriteLog(QStringLiteral("User data folder cannot be written: ") + folder + QStringLiteral(" (") + writable.reason +
           u')');
  standardMessage(QString::fromUtf8("Kalvento kann in seinem Datenordner nichts speichern:\r\n\r\n") + folder +
                      QStringLiteral("\r\n\r\n") + fileio::causeLines(writable) +
                      QString::fromUtf8("\r\n\r\nDeshalb bewahrt Kalvento nichts auf: keine Sicherungsdatei "
                                        "deiner Arbeit, keine Bestenlisten von Kobrel, Ludrim und Sarnol und kein "
                                        "Fehlerprotokoll. Deine Sitzungen kannst du weiter in anderen Ordnern "
                                        "speichern."),
                  BtnOk, IconWarning, QStringLiteral("Kalvento - Hinweis"));
  return false;
}

int RemoveStrayTemporaries() {
  // The backup and the best lists live in the user data folder, the settings in their own.
  const QString data = QFileInfo(BackupFilePath()).absolutePath();
  const QString config = QFileInfo(folders::settingsFile()).absolutePath();
  int removed = fileio::removeStrayTemporaries(data);
  if (config != data) removed += fileio::removeStrayTemporaries(config);
  return removed;
}

}  // namespace kv
