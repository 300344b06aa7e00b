#include "session/sessionapi.h"

namespace kv::session {
bool WriteBackup() { return true; }
bool RestoreBackup() { return false; }
void OpenSessions(const QStringList&) {}
}  // namespace kv::session
