#include "fill/fillcommands.h"
#include "fill/keyboard.h"
#include "fill/fillapi.h"

#if __has_include("canvas/menucommands.h")
#include "canvas/menucommands.h"
#define KV_HAVE_MENU_REGISTRY 1
#endif

namespace kv {

void registerFillMenuCommands() {
#ifdef KV_HAVE_MENU_REGISTRY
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
#endif
}

}  // namespace kv
