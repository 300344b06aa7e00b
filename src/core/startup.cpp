#include "core/startup.h"

#include "core/corestate.h"
#include "core/filehelpers.h"
#include "platform/program.h"
#include "core/settingsstore.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/singleinstance.h"

#include <QFileInfo>

namespace kv {

bool AskRecovery(bool otherCopyRunning) {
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
  if (answer == AnsYes) coreState().RestoreBackupOnStart = true;
  return answer != AnsCancel;
}

namespace {

// A running copy answers: it gets the paths (an empty hand-over only asks whether it runs).
bool handOver(const QStringList& paths) {
  if (!SingleInstance::otherCopyRunning()) return false;
  if (!paths.isEmpty() && !SingleInstance::sendToRunningCopy(paths))
    WriteLog(QStringLiteral("Hand-over to the running copy failed: ") + paths.join(u' '));
  return true;
}

}  // namespace

StartChannel TakeStartChannel(SingleInstance& channel, const QStringList& paths) {
  channel.setDelivering(false);
  if (handOver(paths)) return StartChannel::HandedOver;
  if (!channel.listen()) {
    // Two copies started together: the other one may have taken the channel a moment ago.
    if (handOver(paths)) return StartChannel::HandedOver;
    WriteLog(QStringLiteral("Hand-over channel could not be opened: ") + SingleInstance::channelName());
  }
  if (channel.holdLock()) return StartChannel::Run;
  // A copy that could not open the channel works on the backup file: a second one would
  // overwrite its backups.
  standardMessage(QStringLiteral("Kalvento läuft schon.\r\n\r\n"
                                  "Ein zweites Kalvento kann nicht gleichzeitig mit derselben Sicherungsdatei "
                                  "arbeiten. Bitte arbeite im Fenster weiter, das schon offen ist."),
                  BtnOk, IconInformation, QStringLiteral("Kalvento - Hinweis"));
  return StartChannel::Refused;
}

namespace {
struct StartState {
  SingleInstance* channel = nullptr;
};
}  // namespace

void setStartChannel(SingleInstance* channel) { program().state<StartState>().channel = channel; }
SingleInstance* startChannel() { return program().state<StartState>().channel; }

int RemoveStrayTemporaries() {
  QStringList files{BackupFilePath(), folders::settingsFile()};
  for (const char* best : {"scores.lst", "ScoresVokal.lst", "ScoresStamm.lst"})
    files << folders::userFile(QLatin1String(best));
  int removed = 0;
  for (const QString& f : files) {
    const QFileInfo fi(f);
    removed += fileio::removeStrayTemporaries(fi.absolutePath(), fi.fileName());
  }
  return removed;
}

}  // namespace kv
