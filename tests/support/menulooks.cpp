/*
 * Gathers the main-menu rows that eleven row builders spell out when handed no subsystem (null or
 * empty arguments), strips both of their actions, and files them on the board under "MainMenu", so
 * tests get the menu's entries with nothing behind them.
 */
#include "support/menulooks.h"

#include "canvas/menucommands.h"
#include "copying/copyingexercise.h"
#include "fill/fillcommands.h"
#include "games/games.h"
#include "mainwindow/commandrows.h"
#include "mainwindow/mainwindow.h"
#include "session/sessionio.h"
#include "words/wordsui.h"

namespace kv::test {

void registerMenuLooks(CanvasState& board) {
  std::vector<CommandRow> rows;
  auto take = [&rows](std::vector<CommandRow> more) {
    for (CommandRow& r : more) rows.push_back(std::move(r));
  };
  take(fillCommandRows(nullptr));
  take(wordsCommandRows(nullptr));
  take(session::commandRows({}));
  take(CopyingExercise::commandRows(nullptr));
  take(games::Games::commandRows(nullptr));
  take(windowCommandRows(nullptr));
  take(optionsCommandRows(nullptr));
  take(printingCommandRows({}));
  take(webExportCommandRows(nullptr));
  take(finderCommandRows(nullptr));
  take(stemGameCommandRows(nullptr, nullptr));
  // Both run and runByKey are cleared, leaving each row only its look; no entry can run.
  for (CommandRow& r : rows) {
    r.run = nullptr;
    r.runByKey = nullptr;
  }
  RegisterCommands(board, QStringLiteral("MainMenu"), rows);
}

}  // namespace kv::test
