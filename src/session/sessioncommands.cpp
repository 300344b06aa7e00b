// The session's main-menu entries.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "platform/log.h"
#include "session/sessionapi.h"
#include "session/sessionio.h"

namespace kv {

namespace session {
std::vector<CommandRow> commandRows() {
  // Loading replaces the tiles, which a running exercise or game holds.
  const MenuFlagTest idle = [](const MenuFlags& f) { return !f.RetypeRunning && !f.GameRunning; };
  CommandRow load;
  load.key = QLatin1String(menukey::LoadSession);
  load.caption = QStringLiteral("Sitzung laden");
  load.icon = IcoOpenFolder;
  load.enabledWhen = idle;
  load.run = [](CommandContext& ctx) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung laden"));
    session::RestoreObjects(QString());
    // Also after a cancelled dialog: the press always closes with a snapshot and a backup.
    AfterChange({after::Snapshot, after::Backup}, ctx);
  };
  CommandRow save;
  save.key = QLatin1String(menukey::SaveSessionAs);
  save.caption = QStringLiteral("Sitzung speichern als");
  save.icon = IcoSpeichern;
  save.run = [](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung speichern als"));
    session::SaveObjects(QString());
  };
  return {load, save};
}

void RegisterSessionCommands() { RegisterCommands(QStringLiteral("MainMenu"), commandRows()); }
}  // namespace session

}  // namespace kv
