// Walking a window by keys in a test: a key typed where the window's keyboard focus is, the
// name of the control that has it, the round Tab makes, and the pop-up menu a key opened.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace kv::test {

inline void typeAtFocus(QWidget* window, int key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* f = window->focusWidget();
  QTest::keyClick(f ? f : window, Qt::Key(key), modifiers);
}

inline QString focusName(QWidget* window) {
  return window->focusWidget() ? window->focusWidget()->objectName() : QStringLiteral("(none)");
}

// The names `key` (Tab or Shift+Tab) visits from the focused control until it comes back to
// it; a round that never comes back ends in "(no way back)".
inline QStringList focusRound(QWidget* window, int key) {
  QStringList seen{focusName(window)};
  for (int guard = 0; guard < 80; ++guard) {
    typeAtFocus(window, key);
    if (focusName(window) == seen.front()) return seen;
    seen << focusName(window);
  }
  return seen << QStringLiteral("(no way back)");
}

// Gives `button` the keyboard focus and types `key` on it; how often the button went down.
inline int pressesByKey(QWidget* window, QAbstractButton* button, int key) {
  QSignalSpy presses(button, &QAbstractButton::pressed);
  button->setFocus(Qt::TabFocusReason);
  if (window->focusWidget() != button) return -1;
  typeAtFocus(window, key);
  return int(presses.count());
}

inline QMenu* openPopupMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

inline void closePopupMenus() {
  while (QWidget* p = QApplication::activePopupWidget()) p->close();
}

}  // namespace kv::test
