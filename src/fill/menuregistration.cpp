#include "fill/fillcommands.h"
#include "fill/keyboard.h"

#include "canvas/menucommands.h"

namespace kv {

void registerFillMenuCommands(std::shared_ptr<MenuHost> host) {
  RegisterCommands(QStringLiteral("MainMenu"), fillCommandRows(std::move(host)));
}

}  // namespace kv
