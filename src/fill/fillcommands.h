#pragma once
// The main-menu commands that act on the tiles (groups "Präfix", "Tilvex", "Suffix",
// "Alle Morpheme", "Aktion") and the keyboard shortcuts of the main window. They decide,
// guard, confirm and close with the after-change steps; the work is done by the operations
// of fillops.h.
#include "fill/fillhost.h"

#include <QString>
#include <functional>
#include <vector>

namespace kv {

// What the canvas press that opened the menu hands to a command.
struct MenuPress {
  QString key;
  double x = 0;
  double y = 0;
  int filter = 3;           // the kind filter of the press
  bool backupFlag = false;  // UseBackup, read at the start of the press
};

// The host operations a few commands need beyond the arranging ones: the canvas's own edits
// and the tool-bar presses they reach through.
class MenuHost : public FillHost {
 public:
  virtual void pressKindButton(int kind) = 0;               // a left press on OptType(kind)
  virtual void kindButtonRightPress(int kind) = 0;           // OptType_MouseDown, right button
  virtual void toggleAllMorphemeLists() = 0;
  virtual void stemButtonRightPress(double x, double y) = 0;  // Check2_MouseDown, right button
  virtual void eraseAllOfKind(quint32 back) = 0;             // CanvasEraseAllAffix
  virtual void initCapOfKind(quint32 back) = 0;              // InitCapAffix
};

// The keys of the main menu this subsystem carries out.
const std::vector<QString>& fillMenuKeys();
// Runs the command of `press.key`; false when the key is not one of fillMenuKeys().
bool RunFillMenuCommand(MenuHost& h, const MenuPress& press);

// One keyboard shortcut of the main window: the character code the key stands for
// (keyboard.h), the hint the menus show for it, and what it runs.
struct ShortcutRow {
  int code;
  QString shortcut;
  std::function<void(FillHost&)> run;
};
// The shortcuts: Ctrl+A 1, Ctrl+B 2, Ctrl+D 4, Ctrl+E 5, Ctrl+F 6, Ctrl+H/Backspace 8,
// Ctrl+I/Tab 9, Ctrl+J/Ctrl+Enter 10.
const std::vector<ShortcutRow>& fillShortcutRows();
// Whether a row of fillShortcutRows() has the code.
bool isShortcutCode(int keyAscii);
// The main window's key handler after its gate (the focus is on no word box, text box or
// check box): runs the row of the code. Never consumes the character. False when the code
// is no shortcut.
bool Form_KeyPress(FillHost& h, int keyAscii);

// Settings as the commands read them.

}  // namespace kv
