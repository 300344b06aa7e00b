/*
 * Makes a set of buttons act as a radio group for the arrow keys and for a screen reader. A
 * RadioGroup object filters key presses on each button and watches presses and clicks. It is
 * parented to the first non-null button, so it lives as long as that button. Buttons are held by
 * QPointer, so a deleted button becomes null and is skipped.
 */
#include "controls/radioarrows.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <algorithm>

namespace kv {
namespace {

class RadioGroup final : public QObject {
 public:
  RadioGroup(QObject* parent, const std::vector<QAbstractButton*>& group) : QObject(parent) {
    for (QAbstractButton* b : group)
      if (b) buttons_.emplace_back(b);
    for (const QPointer<QAbstractButton>& b : buttons_) {
      b->installEventFilter(this);
      QAbstractButton* button = b;
      // The button's state is recorded at press time so that the click can tell whether anything
      // changed.
      connect(button, &QAbstractButton::pressed, this, [this, button] { wasOn_ = button->isChecked(); });
      connect(button, &QAbstractButton::clicked, this, [this, button] {
        if (!wasOn_ || !button->isChecked()) return;
        wasOn_ = false;
        // Nothing changed, so Qt tells nothing: the reader hears that the button is on.
        QAccessible::State on;
        on.checked = true;
        QAccessibleStateChangeEvent event(button, on);
        QAccessible::updateAccessibility(&event);
      });
    }
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    // Only a bare arrow, or one from the keypad, is handled. Any other modifier leaves the key to
    // Qt.
    if (k->modifiers() & ~Qt::KeypadModifier) return false;
    int step = 0;
    switch (k->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        step = -1;
        break;
      case Qt::Key_Right:
      case Qt::Key_Down:
        step = 1;
        break;
      default:
        return false;
    }
    const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
    if (at == buttons_.end()) return false;
    const int n = int(buttons_.size());
    const int from = int(at - buttons_.begin());
    for (int i = 1; i < n; ++i) {
      // The index wraps in both directions. For example, with 3 buttons, from 0 and step -1 gives
      // (-1 % 3 + 3) % 3 = 2.
      QAbstractButton* next = buttons_[size_t(((from + step * i) % n + n) % n)];
      if (!next || !next->isEnabled() || !next->isVisible()) continue;
      // The radio state moves only when the button being left was on.
      if ((*at)->isChecked() && !next->isChecked()) next->click();
      next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return true;
    }
    return true;  // the only usable one: the key stays here
  }

 private:
  std::vector<QPointer<QAbstractButton>> buttons_;
  bool wasOn_ = false;
};

}  // namespace

void makeRadioGroup(const std::vector<QAbstractButton*>& group) {
  const auto first = std::find_if(group.begin(), group.end(), [](QAbstractButton* b) { return b != nullptr; });
  if (first == group.end()) return;
  // Null entries are skipped. A group with no button creates nothing.
  new RadioGroup(*first, group);
}

}  // namespace kv
