#include "fill/fillcommands.h"
#include "fill/keyboard.h"

#include "canvas/menucommands.h"

namespace kv {

void registerFillMenuCommands(std::shared_ptr<MenuHost> host) {
  for (const QString& key : fillMenuKeys()) {
    RegisterMenuCommand(QStringLiteral("MainMenu"), key, [host](CommandContext& c) {
      MenuPress p;
      p.key = c.key;
      p.x = c.X;
      p.y = c.Y;
      p.filter = c.filter;
      p.backupFlag = c.backup;
      RunFillMenuCommand(*host, p);
    });
  }
}

}  // namespace kv
