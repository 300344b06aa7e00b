/*
 * Translates key presses on a focused button into the mouse-button codes its handler takes, so
 * keys and clicks share one path. buttonPressOfKey gives a button and shift bits, isMenuKey and
 * buttonCode use the same numbering, and keyMenuPoint places a menu opened from the keyboard.
 */
#include "core/buttonkeys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace kv {

std::optional<ButtonKeyPress> buttonPressOfKey(const QEvent* e) {
  if (!e || e->type() != QEvent::KeyPress) return std::nullopt;
  const auto* k = static_cast<const QKeyEvent*>(e);
  if (k->isAutoRepeat()) return std::nullopt;
  // Keypad keys count as the main ones, so keypad Enter is a plain left press.
  Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
  int button = 0;
  switch (k->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      button = 1;
      break;
    case Qt::Key_Menu:
      button = 2;
      break;
    case Qt::Key_F10:
      if (!(m & Qt::ShiftModifier)) return std::nullopt;
      // Shift+F10 gives a right press with no Shift bit, so Ctrl+Shift+F10 gives button 2 with
      // shift 2.
      m &= ~Qt::ShiftModifier;
      button = 2;
      break;
    default:
      return std::nullopt;
  }
  // Bits add up: Ctrl+Alt+Space gives button 1 with shift 2|4 = 6.
  const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
  return ButtonKeyPress{button, shift};
}

bool isMenuKey(const QEvent* e) {
  const std::optional<ButtonKeyPress> key = buttonPressOfKey(e);
  return key && key->button == 2;
}

int buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

QPoint keyMenuPoint(const QAbstractItemView* view) {
  const QRect r = view->visualRect(view->currentIndex());
  return view->viewport()->mapToGlobal(r.isValid() ? r.center() : QPoint(4, 4));
}

}  // namespace kv
