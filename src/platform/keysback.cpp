#include "platform/keysback.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace kv::keysback {

namespace {

// How often a wait looks again, and how long it may last: long enough for the work a command
// does under the wait pointer on a busy machine, short enough that keys never stay lost.
constexpr int kCheckMs = 20;
constexpr int kWaitMs = 10000;

// Runs `then` once `ready` answers true, looking again at every check, or once the wait is over
// (`then` learns which). Ends with `owner`. It notes meanwhile whether a window showed that the
// window manager activates: that window takes the keys itself.
class BoundedWait final : public QObject {
 public:
  using Then = std::function<void(bool ready, bool windowShown)>;
  BoundedWait(QObject* owner, std::function<bool()> ready, Then then)
      : QObject(owner), ready_(std::move(ready)), then_(std::move(then)), deadline_(kWaitMs) {
    qApp->installEventFilter(this);
    QTimer::singleShot(0, this, [this] { check(); });
  }
  ~BoundedWait() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && watched->isWidgetType() && takesActivation(static_cast<QWidget*>(watched)))
      windowShown_ = true;
    return false;
  }

 private:
  void check() {
    const bool ready = ready_();
    if (!ready && !windowShown_ && !deadline_.hasExpired()) {
      QTimer::singleShot(kCheckMs, this, [this] { check(); });
      return;
    }
    then_(ready, windowShown_);
    deleteLater();
  }
  std::function<bool()> ready_;
  Then then_;
  QDeadlineTimer deadline_;
  bool windowShown_ = false;
};

// Work under the wait pointer may move the keys on as it ends; a pointer of another shape (a
// tile carried) is no work.
bool working() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

// Makes `window` Qt's active window where the window system already gave it the keys. A box
// closed while a pop-up of its own was open (a file name's completion list) leaves Qt with the
// window system's focus on the window behind, but with no active window and no focused control:
// Qt does not activate a window while it counts a pop-up open, and the window manager, which
// counts the window active all along, sends nothing more. Keys then reach the window unseen by
// a reader, and asking the window manager again changes nothing.
void giveWindowKeys(QWidget* window) {
  if (!window || !window->isVisible() || !window->windowHandle()) return;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
  if (QGuiApplication::focusWindow() != window->windowHandle()) {
    // The box went before the window manager had given it the keys (a busy desktop, a quick
    // hand): the window manager still counts the window behind active and never tells Qt again.
    window->activateWindow();
    return;
  }
  if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
}

}  // namespace

bool takesActivation(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
         !w->testAttribute(Qt::WA_ShowWithoutActivating) && !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

void toWindow(QWidget* window) {
  if (!window) return;
  QPointer<QWidget> target(window);
  new BoundedWait(
      window, [] { return !QApplication::activePopupWidget(); },
      [target](bool, bool windowShown) {
        if (!windowShown) giveWindowKeys(target);
      });
}

void toControl(QWidget* control) {
  if (!control || !control->isVisible() || control->window()->focusWidget() != control || !control->isActiveWindow())
    return;
  if (QApplication::focusWidget() == control) {
    QAccessibleEvent focus(control, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  } else {
    control->setFocus(Qt::PopupFocusReason);  // Qt tells a reader
  }
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
  QAccessibleInterface* part = reader ? reader->focusChild() : nullptr;
  if (!part || part == reader) return;
  if (const int index = reader->indexOfChild(part); index >= 0) {
    QAccessibleEvent partFocus(control, QAccessible::Focus);
    partFocus.setChild(index);
    QAccessible::updateAccessibility(&partFocus);
  }
}

// The command runs after the menu is gone; a window it shows takes the focus (a reader hears
// that window's control), so the focus comes back only when no such window showed by then. The
// first check comes through the event queue: after a command that returns, and inside a modal
// window's loop once that window shows.
void toControlAfterCommand(QWidget* control) {
  if (!control) return;
  QPointer<QWidget> target(control);
  new BoundedWait(
      control, [] { return !working(); },
      [target](bool, bool windowShown) {
        if (!windowShown) toControl(target);
      });
}

}  // namespace kv::keysback
