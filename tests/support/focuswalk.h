// Walking a window by keys in a test: a key typed where the window's keyboard focus is, the
// name of the control that has it, the round Tab makes, whether it follows the order the eye
// reads the controls in, and the pop-up menu a key opened.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QRect>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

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

// A control by its name and its place in the window.
struct PlacedControl {
  QString name;
  QRect place;
};

// The steps of the Tab round `round` (the names of `places`, once each) that go against the order
// the eye reads the controls in on the screen, each as "a before b": of two controls in one row
// (overlapping by at least half the shorter one's height) the left one comes first, of two in one
// column (overlapping by at least half the narrower one's width) the upper one, counted from the
// control at the top (of several there, the left one), where the round starts. Controls of
// neither one row nor one column leave their order open: a grid may be read by its rows or by
// its columns (a button and the number box under it, buttons stacked in pairs). Edges may
// overlap by `tolerance` pixels.
inline QStringList againstReadingOrder(QStringList round, const std::vector<PlacedControl>& places, int tolerance = 2) {
  const auto placeOf = [&](const QString& name) {
    for (const PlacedControl& c : places)
      if (c.name == name) return c.place;
    return QRect();
  };
  const auto first = std::min_element(round.begin(), round.end(), [&](const QString& a, const QString& b) {
    return std::pair(placeOf(a).top(), placeOf(a).left()) < std::pair(placeOf(b).top(), placeOf(b).left());
  });
  std::rotate(round.begin(), first, round.end());
  QStringList wrong;
  for (qsizetype i = 0; i < round.size(); ++i)
    for (qsizetype j = i + 1; j < round.size(); ++j) {
      const QRect a = placeOf(round[i]), b = placeOf(round[j]);  // a comes first
      const int across = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
      const int down = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1;
      const bool row = 2 * across >= std::min(a.height(), b.height());
      const bool column = 2 * down >= std::min(a.width(), b.width());
      if ((row && b.right() <= a.left() + tolerance) || (column && b.bottom() <= a.top() + tolerance))
        wrong << round[i] + QStringLiteral(" before ") + round[j];
    }
  return wrong;
}

// Where `control` lies in `window`.
inline QRect placeIn(const QWidget* window, const QWidget* control) {
  return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

inline QMenu* openPopupMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

inline void closePopupMenus() {
  while (QWidget* p = QApplication::activePopupWidget()) p->close();
}

}  // namespace kv::test
