#pragma once
// How a typed key becomes a shortcut's character code, and which controls keep their keys.
#include <Qt>

#include <memory>

class QWidget;

namespace kv {

class MenuHost;
struct CanvasState;

// The character code the key stands for as a shortcut (Ctrl+A 1 ... Ctrl+J 10, Backspace 8,
// Ctrl+Enter 10); 0 for any other key.
int keyAsciiOf(int key, Qt::KeyboardModifiers modifiers);
// False when the focus is on the word box, a text box or a check box: the character is that
// control's alone.
bool shortcutGateOpen(const QWidget* focus);

// Hands the main-menu keys of the tile groups to the canvas's menu dispatcher, run on `host`.
// The commands share the host: a press that comes after its window went still finds it, and
// it tells that the window is gone. They are filed on `board`.
void registerFillMenuCommands(CanvasState& board, std::shared_ptr<MenuHost> host);

}  // namespace kv
