#pragma once
// Stops a window's painting for the life of the guard; painting resumes (and the window is
// repainted once) when the guard ends.
#include <QPointer>
#include <QWidget>

namespace kv {

class LockWindow {
 public:
  explicit LockWindow(QWidget* w) : w_(w) {
    if (w_) {
      wasEnabled_ = w_->updatesEnabled();
      w_->setUpdatesEnabled(false);
    }
  }
  ~LockWindow() {
    if (w_ && wasEnabled_) {
      w_->setUpdatesEnabled(true);
      w_->update();
    }
  }
  LockWindow(const LockWindow&) = delete;
  LockWindow& operator=(const LockWindow&) = delete;

 private:
  QPointer<QWidget> w_;
  bool wasEnabled_ = true;
};

}  // namespace kv
