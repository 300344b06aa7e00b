#pragma once
// Keys typed on a button that has the keyboard focus, read as the mouse press its handler
// takes. Several buttons act when a mouse button goes down (not on the click) and do other
// things for the right button or with Shift held; their handlers read these keys the same
// way, so a learner without a mouse reaches all they do: Space, Return or Enter stand for the
// left button, the context-menu key or Shift+F10 for the right one, Shift, Ctrl and Alt as
// they are held (Shift+F10 carries no Shift of its own).
#include <QPoint>
#include <Qt>
#include <optional>

class QAbstractItemView;
class QEvent;

namespace kv {

struct ButtonKeyPress {
  int button;  // 1 left, 2 right
  int shift;   // 1 Shift, 2 Ctrl, 4 Alt
};

// The press a key event stands for; none for any other event, another key, or a key held down
// (only its first press counts, as a mouse button pressed once).
std::optional<ButtonKeyPress> buttonPressOfKey(const QEvent* e);

// The context-menu key or Shift+F10: a right press where a menu opens.
bool isMenuKey(const QEvent* e);

// A mouse button as the handlers number it: 1 left, 2 right, 4 middle, 0 any other.
int buttonCode(Qt::MouseButton b);

// Where a menu opened from the keyboard over a list stands (global): on its current entry, or
// at its top when it has none.
QPoint keyMenuPoint(const QAbstractItemView* view);

}  // namespace kv
