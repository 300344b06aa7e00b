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
  const MenuFlagTest idle = [](const MenuFlags& f) { return !f.RetypeRunning && !f.GameRunning; };
  CommandRow load;
  load.key = QLatin1String(menukey::LoadSession);
  load.caption = QStringLiteral("Sitzung laden");
  load.icon = IcoOpenFolder;
  load.enabledWhen = idle;
  load.run = [host](CommandContext& ctx) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung laden"));
    const std::shared_ptr<SessionHost> h = host.lock();
    session::RestoreObjects(h.get(), QString());
    // Also after a cancelled dialog: the press always closes with a snapshot and a backup.
    if (h) AfterChange(h->board(), {after::Snapshot, after::Backup}, ctx);
  };
  CommandRow save;
  save.key = QLatin1String(menukey::SaveSessionAs);
  save.caption = QStringLiteral("Sitzung speichern als");
  save.icon = IcoSpeichern;
  save.run = [host](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung speichern als"));
    session::SaveObjects(host.lock().get(), QString());
  };
  return {load, save};
}

void RegisterSessionCommands(CanvasState& board, std::weak_ptr<SessionHost> host) {
  RegisterCommands(board, QStringLiteral("MainMenu"), commandRows(std::move(host)));
}
}  // namespace session

}  // namespace kv
