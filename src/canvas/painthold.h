#pragma once
// Holds the canvas widget's painting for the life of the guard; painting resumes (and the
// widget is repainted once) when the guard ends. The model knows the widget as an object
// only, so it goes through the widget's `updatesEnabled` property and its `update()` slot.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace kv {

class CanvasPaintHold {
 public:
  explicit CanvasPaintHold(QObject* widget) : w_(widget) {
    if (!w_) return;
    const QVariant enabled = w_->property("updatesEnabled");
    if (!enabled.isValid()) {
      w_ = nullptr;  // not a widget: nothing to hold
      return;
    }
    wasEnabled_ = enabled.toBool();
    w_->setProperty("updatesEnabled", false);
  }
  ~CanvasPaintHold() {
    if (w_ && wasEnabled_) {
      w_->setProperty("updatesEnabled", true);
      QMetaObject::invokeMethod(w_, "update");
    }
  }
  CanvasPaintHold(const CanvasPaintHold&) = delete;
  CanvasPaintHold& operator=(const CanvasPaintHold&) = delete;

 private:
  QPointer<QObject> w_;
  bool wasEnabled_ = true;
};

}  // namespace kv
