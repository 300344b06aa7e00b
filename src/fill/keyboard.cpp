/*
 * Maps a key with its modifiers to a shortcut character code, and decides from the focused widget
 * and its parents whether shortcuts may act.
 */
#include "fill/keyboard.h"

#include "fill/fillcommands.h"
#include "words/dropper.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace kv {

int keyAsciiOf(int key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  // Ctrl+Return and Ctrl+Enter give 10, the same code as Ctrl+J.
  if (ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter)) return 10;
  if (ctrl && !(modifiers & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
    // Ctrl+A gives 1 and Ctrl+Z 26; codes isShortcutCode rejects give 0.
    const int code = key - Qt::Key_A + 1;
    return isShortcutCode(code) ? code : 0;
  }
  if (key == Qt::Key_Backspace && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) return 8;
  return 0;
}

bool shortcutGateOpen(const QWidget* focus) {
  // A Dropper on the parent chain, up to the window, closes the gate.
  for (const QWidget* w = focus; w; w = w->parentWidget()) {
    if (qobject_cast<const Dropper*>(w)) return false;
    if (w->isWindow()) break;
  }
  if (!focus) return true;
  if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
      qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus))
    return false;
  if (qobject_cast<const QCheckBox*>(focus)) return false;
  return true;
}

}  // namespace kv
