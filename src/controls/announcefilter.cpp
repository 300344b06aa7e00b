#include "controls/announce.h"

#include <QAbstractItemView>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kv {
namespace {

const char* const kShownProperty = "kvWindowShown";
const char* const kToldActiveProperty = "kvToldActive";

// Marks each window as it first shows (from then on a reader may have met it and its controls),
// and keeps the account of each window's activation as a reader is told it.
class ShownWindows final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType() || !static_cast<QWidget*>(o)->isWindow()) return false;
    if (e->type() == QEvent::Show && !o->property(kShownProperty).toBool()) o->setProperty(kShownProperty, true);
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)
      o->setProperty(kToldActiveProperty, e->type() == QEvent::WindowActivate);
    return false;
  }
};

// Whether `window` has ever shown. One that shows now counts too: it may have shown before the
// marks were kept.
bool everShown(const QWidget* window) {
  if (window->property(kShownProperty).toBool()) return true;
  const QWindow* handle = window->windowHandle();
  return handle && handle->isVisible();
}

// The widget an event is about; for an item of a list or table, the view it belongs to.
QWidget* widgetOf(QAccessibleEvent* e) {
  QObject* o = e->object();
  if (!o) {
    QAccessibleInterface* i = e->accessibleInterface();
    for (int up = 0; i && !i->object() && up < 8; ++up) i = i->parent();
    o = i ? i->object() : nullptr;
  }
  return o && o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
}

// What a control says of itself: its name, description, value, state, text, caret and
// selection. A reader asks for them as it meets the control.
bool isPropertyChange(QAccessible::Event type) {
  switch (type) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::HelpChanged:
    case QAccessible::AcceleratorChanged:
    case QAccessible::ValueChanged:
    case QAccessible::StateChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextAttributeChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
    case QAccessible::ObjectAttributeChanged:
      return true;
    default:
      return false;
  }
}

// A reader speaks these as they show, wherever they are.
bool isHeardAsItShows(QAccessibleEvent* e) {
  const QAccessibleInterface* i = e->accessibleInterface();
  return i && (i->role() == QAccessible::AlertMessage || i->role() == QAccessible::ToolTip);
}

bool tellsNoOne(QAccessibleEvent* e) {
  const QWidget* w = widgetOf(e);
  // A list tells of its current row as the focus even while it is built (Qt's file dialog's
  // list of places does), though no list of a window that never showed has the keys. (A menu
  // tells of its first item as it is about to show: that one a reader hears.)
  if (e->type() == QAccessible::Focus) return w && qobject_cast<const QAbstractItemView*>(w) && !everShown(w->window());
  const bool property = isPropertyChange(e->type());
  if (!property && e->type() != QAccessible::ObjectShow) return false;
  if (!w || everShown(w->window())) return false;
  // Not yet shown: its window's own showing tells a reader of it, all its controls included.
  if (property) return true;
  return !w->isWindow() && !isHeardAsItShows(e);
}

QAccessible::UpdateHandler next = nullptr;

void filterUpdate(QAccessibleEvent* e);

void deliver(QAccessibleEvent* e) {
  if (next) {
    next(e);
    return;
  }
  // Qt's own delivery, with the filter out of the way meanwhile. Qt applies a list's change to
  // the interfaces of its rows again as it is handed the event: they take their places afresh
  // from the rows they stand for, so the second time changes nothing.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(e);
  QAccessible::installUpdateHandler(&filterUpdate);
}

// The controls whose value moved since the event loop last turned.
QList<QPointer<QObject>>& valuesDue() {
  static QList<QPointer<QObject>> due;
  return due;
}

// A value that moves at every step of a piece of work (a bar counting the words prepared)
// moves many times in one pass of the work, before the window paints again: a reader hears
// where it stands once, after the pass, not each step in between.
void tellValueAfterThePass(QObject* control) {
  QList<QPointer<QObject>>& due = valuesDue();
  if (due.contains(control)) return;
  due.append(control);
  QTimer::singleShot(0, control, [control] {
    valuesDue().removeAll(control);
    valuesDue().removeAll(nullptr);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(control);
    QAccessibleValueInterface* value = i ? i->valueInterface() : nullptr;
    if (!value) return;
    QAccessibleValueChangeEvent e(control, value->currentValue());
    if (!tellsNoOne(&e)) deliver(&e);
  });
}

// Whether `e` tells of a window's activation that has not changed since a reader was last told:
// the window behind a menu is told active again as the menu opens and as it closes, though it
// stays the active window all along. A reader is told a window's activation as the window gets
// it or loses it (Qt's bridge to the desktop's bus tells it from the window's own activation
// events); a change told here is kept on the account too.
bool activationUnchanged(QAccessibleEvent* e) {
  if (e->type() != QAccessible::StateChanged || !static_cast<QAccessibleStateChangeEvent*>(e)->changedStates().active)
    return false;
  QWidget* w = widgetOf(e);
  if (!w || !w->isWindow()) return false;
  const bool active = w->isActiveWindow();
  const QVariant told = w->property(kToldActiveProperty);
  if (told.isValid() && told.toBool() == active) return true;
  w->setProperty(kToldActiveProperty, active);
  return false;
}

void filterUpdate(QAccessibleEvent* e) {
  if (tellsNoOne(e) || activationUnchanged(e)) return;
  if (e->type() == QAccessible::ValueChanged && e->object()) {
    tellValueAfterThePass(e->object());
    return;
  }
  deliver(e);
}

}  // namespace

void filterReaderUpdates() {
  static const bool marking = [] {
    QCoreApplication* app = QCoreApplication::instance();
    if (app) app->installEventFilter(new ShownWindows(app));
    return app != nullptr;
  }();
  Q_UNUSED(marking);
  const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&filterUpdate);
  if (before != &filterUpdate) next = before;
}

}  // namespace kv
