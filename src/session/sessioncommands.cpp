// The session's main-menu entries.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "platform/log.h"
#include "session/sessionapi.h"
#include "session/sessionio.h"

namespace kv {

namespace session {
std::vector<CommandRow> commandRows(std::weak_ptr<SessionHost> host) {
  // Loading replaces the tiles, which a running exercise or game holds.
  CommandRow load = commandRow(menukey::LoadSession, "Sitzung laden", IcoOpenFolder, [host](CommandContext& ctx) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung laden"));
    const std::shared_ptr<SessionHost> h = host.lock();
    session::RestoreObjects(h.get(), QString());
    // Also after a cancelled dialog: the press always closes with a snapshot and a backup.
    if (h) AfterChange(h->board(), {after::Snapshot, after::Backup}, ctx);
  });
  load.enabledWhen = menuIdle;
  CommandRow save = commandRow(menukey::SaveSessionAs, "Sitzung speichern als", IcoSpeichern, [host](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung speichern als"));
    session::SaveObjects(host.lock().get(), QString());
  });
  return {load, save};
}

void RegisterSessionCommands(CanvasState& board, std::weak_ptr<SessionHost> host) {
  RegisterCommands(board, QStringLiteral("MainMenu"), commandRows(std::move(host)));
}
}  // namespace session

}  // namespace kv
