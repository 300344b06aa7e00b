/*
 * Files the fill commands under the main menu's key, sharing the given menu host.
 */
#include "fill/fillcommands.h"
#include "fill/keyboard.h"

#include "canvas/menucommands.h"

namespace kv {

void registerFillMenuCommands(CanvasState& board, std::shared_ptr<MenuHost> host) {
  RegisterCommands(board, QStringLiteral("MainMenu"), fillCommandRows(std::move(host)));
}

}  // namespace kv
