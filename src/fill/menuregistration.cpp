#include "fill/fillcommands.h"
#include "fill/keyboard.h"
#include "fill/fillapi.h"

#include "canvas/menucommands.h"

namespace kv {

void registerFillMenuCommands() {
  for (const QString& key : fillMenuKeys()) {
    RegisterMenuCommand(QStringLiteral("MainMenu"), key, [](CommandContext& c) {
      MenuPress p;
      p.key = c.key;
      p.x = c.X;
      p.y = c.Y;
      p.filter = c.filter;
      p.backupFlag = c.backup;
      RunFillMenuCommand(fillHost(), p);
    });
  }
}

}  // namespace kv
