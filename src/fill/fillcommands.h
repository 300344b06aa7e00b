#pragma once
// The main-menu commands that act on the tiles (groups "Präfix", "Tilvex", "Suffix",
// "Alle Morpheme", "Aktion") and the keyboard shortcuts of the main window. They decide,
// guard, confirm and close with the after-change steps; the work is done by the operations
// of fillops.h.
#include "canvas/menucommands.h"
#include "fill/fillhost.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

// What the canvas press that opened the menu hands to a command.
struct MenuPress {
  QString key;
  double x = 0;
  double y = 0;
  int filter = 3;           // the kind filter of the press
  bool backupFlag = false;  // UseBackup, read at the start of the press
  bool pointed = false;     // x, y are where the pointer pressed (not a command from a key)
};

// The host operations a few commands need beyond the arranging ones: the canvas's own edits
// and the tool-bar presses they reach through.
class MenuHost : public FillHost {
 public:
  virtual void pressKindButton(int kind) = 0;   // a left press on OptType(kind)
  virtual void toggleSourceList(int kind) = 0;  // as OptType(kind)'s right press
  virtual void toggleAllMorphemeLists() = 0;
  virtual void chooseStemLists() = 0;             // as the stem button's right press
  virtual void eraseAllOfKind(quint32 back) = 0;  // CanvasEraseAllAffix
  virtual void initCapOfKind(quint32 back) = 0;   // InitCapAffix
};

// The keys of the main menu this subsystem carries out.
const std::vector<QString>& fillMenuKeys();
// Runs the command of `press.key`; false when the key is not one of fillMenuKeys().
bool RunFillMenuCommand(MenuHost& h, const MenuPress& press);

// The rows of these commands (and of "Tipp zeigen", whose shortcut is this subsystem's) as the
// menus and the main window's key filter take them, run on `host`: what each item shows, and
// the keyboard shortcuts beside their menu commands: Ctrl+A 1, Ctrl+B 2, Ctrl+D 4, Ctrl+E 5,
// Ctrl+F 6, Ctrl+H/Backspace 8, Ctrl+I/Tab 9, Ctrl+J/Ctrl+Enter 10. A shortcut writes its own
// entry line and closes with its own steps.
std::vector<CommandRow> fillCommandRows(std::shared_ptr<MenuHost> host);
// Whether one of the rows has the shortcut's code.
bool isShortcutCode(int keyAscii);
// The shortcut of the code on `h`, after the window's gate (the focus is on no word box, text
// box or check box). Never consumes the character. False when the code is no shortcut.
bool runShortcut(FillHost& h, int keyAscii);  // Form_KeyPress

// Settings as the commands read them.

}  // namespace kv
