#include "core/nofocus.h"

#include <QAbstractButton>
#include <QEvent>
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

void UnhookNoFocusAll(QWidget* window) {
  if (!window) return;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) UnhookNoFocus(b);
}

}  // namespace kv
