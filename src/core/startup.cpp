#include "core/startup.h"

#include "core/corestate.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "platform/prompts.h"

namespace kv {

bool AskRecovery(bool otherCopyRunning) {
  if (otherCopyRunning) return true;
  if (SettingsStore::areaNumber(QStringLiteral("UseBackup")) != 1) return true;
  if (!FileExists(BackupFilePath())) return true;
  PromptRequest r;
  r.kind = PromptKind::StandardMessage;
  r.title = QStringLiteral("Kalvento - Error Recovery");
  r.text = QStringLiteral(
      "Tilvex ended the previous session with errors.\r\n\r\n"
      "There exists a recovery-file which may contain some of your data still intact!\r\n\r\n"
      "Would you like to try to restore (open) this session now ?");
  r.buttons = BtnYesNoCancel;
  r.icon = IconInformation;
  r.args.insert(QStringLiteral("defaultButton"), int(AnsYes));
  const int answer = prompts().ask(r).button;
  if (answer == AnsYes) coreState().RestoreBackupOnStart = true;
  return answer != AnsCancel;
}

}  // namespace kv
