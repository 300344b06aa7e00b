#include "session/sessionapi.h"
#include "core/settingsstore.h"

#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "session/sessionio.h"

namespace kv::session {

void BackupListener::backupWanted() { WriteBackup(host_); }

bool WriteBackup(SessionHost* host) {
  if (!SettingsStore::storedSet(Setting::UseBackup)) return true;
  return SaveMyObjects(host, backupFilePath());
}

bool RestoreBackup(SessionHost* host) {
  if (!RestoreMyObjects(host, backupFilePath())) return false;
  // Undo must not lead back to the canvas the start-up laid out before the backup came in.
  ClearCollBuffer(host->board());
  return true;
}

void OpenSessions(SessionHost* host, const QStringList& paths) {
  bool any = false;
  QStringList unopened;
  for (const QString& p : paths)
    if (!p.isEmpty() && RestoreObjects(host, p, &unopened)) any = true;
  // However many files came, the canvas they replaced is one undo step back, and the backup
  // follows the new canvas, as after the menu's "Sitzung laden".
  if (any) AfterChange(host->board(), {after::Snapshot, after::Backup}, CommandContext::now(host->board()));
  reportUnopenedSessions(host, unopened);
}

}  // namespace kv::session
