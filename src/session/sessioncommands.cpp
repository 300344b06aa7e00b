// The session's main-menu entries.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "platform/log.h"
#include "session/sessionapi.h"
#include "session/sessionio.h"

namespace kv {

namespace session {
void RegisterSessionCommands(std::weak_ptr<SessionHost> host) {
  RegisterMenuCommand(QStringLiteral("MainMenu"), QLatin1String(menukey::LoadSession), [host](CommandContext& ctx) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung laden"));
    session::RestoreObjects(host.lock().get(), QString());
    // Also after a cancelled dialog: the press always closes with a snapshot and a backup.
    AfterChange({after::Snapshot, after::Backup}, ctx);
  });
  RegisterMenuCommand(QStringLiteral("MainMenu"), QLatin1String(menukey::SaveSessionAs), [host](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung speichern als"));
    session::SaveObjects(host.lock().get(), QString());
  });
}
}  // namespace session

}  // namespace kv
