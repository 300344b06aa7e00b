#include "session/sessionapi.h"

#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "session/sessionio.h"

namespace kv::session {

bool WriteBackup() {
  if (!StoredUseBackup()) return true;
  return SaveMyObjects(backupFilePath());
}

bool RestoreBackup() {
  if (!RestoreMyObjects(backupFilePath())) return false;
  // Undo must not lead back to the canvas the start-up laid out before the backup came in.
  ClearCollBuffer();
  return true;
}

void OpenSessions(const QStringList& paths) {
  bool any = false;
  for (const QString& p : paths)
    if (!p.isEmpty() && RestoreObjects(p)) any = true;
  if (any) ClearCollBuffer();
}

}  // namespace kv::session
