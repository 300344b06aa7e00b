#include "session/sessionapi.h"
#include "core/settingsstore.h"

#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "session/sessionio.h"
#include "platform/program.h"

namespace kv::session {

namespace {
struct HostState {
  SessionHost* host = nullptr;
};
class BackupListener : public TileChangeListener {
 public:
  void backupWanted() override { WriteBackup(); }
};
}  // namespace

void setHost(SessionHost* h) { program().state<HostState>().host = h; }
SessionHost* host() { return program().state<HostState>().host; }

TileChangeListener& backupListener() {
  static BackupListener listener;
  return listener;
}

bool WriteBackup() {
  if (!SettingsStore::storedSet(Setting::UseBackup)) return true;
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
  QStringList unopened;
  for (const QString& p : paths)
    if (!p.isEmpty() && RestoreObjects(p, &unopened)) any = true;
  if (any) ClearCollBuffer();
  reportUnopenedSessions(unopened);
}

}  // namespace kv::session
