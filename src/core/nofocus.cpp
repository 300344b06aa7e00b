#include "core/nofocus.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace kv {
namespace {
const char* kSaved = "kvNoFocusSavedPolicy";

// Drops the focus events of hooked buttons, so a focus given by code goes unnoticed too.
class FocusEater : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    return e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut;
  }
};

FocusEater* eater() {
  static FocusEater* e = new FocusEater;  // lives as long as the program
  return e;
}

// A button that is no dialog default ignores Return, a check box or an option button always:
// the key clicks the focused button here, once per press.
class ReturnClicks : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    if (!k->isAutoRepeat()) static_cast<QAbstractButton*>(o)->click();
    return true;
  }
};

ReturnClicks* returnClicks() {
  static ReturnClicks* r = new ReturnClicks;  // lives as long as the program
  return r;
}
}  // namespace

bool IsNoFocusHooked(const QWidget* button) {
  return button && button->property(kSaved).isValid();
}

void HookNoFocus(QWidget* button) {
  if (!button || IsNoFocusHooked(button)) return;  // hooked once only
  button->setProperty(kSaved, static_cast<int>(button->focusPolicy()));
  button->setFocusPolicy(Qt::NoFocus);
  button->installEventFilter(eater());
  if (button->hasFocus()) button->clearFocus();
}

void UnhookNoFocus(QWidget* button) {
  if (!IsNoFocusHooked(button)) return;
  button->removeEventFilter(eater());
  button->setFocusPolicy(static_cast<Qt::FocusPolicy>(button->property(kSaved).toInt()));
  button->setProperty(kSaved, QVariant());
}

void HookNoFocusAll(QWidget* window) {
  if (!window) return;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) HookNoFocus(b);
}

void TabFocusButtons(QWidget* window) {
  if (!window) return;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    b->setFocusPolicy(Qt::TabFocus);
    if (auto* p = qobject_cast<QPushButton*>(b)) {
      p->setAutoDefault(false);
      p->setDefault(false);
    }
    b->removeEventFilter(returnClicks());  // installed once
    b->installEventFilter(returnClicks());
  }
}

void UnhookNoFocusAll(QWidget* window) {
  if (!window) return;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) UnhookNoFocus(b);
}

}  // namespace kv
