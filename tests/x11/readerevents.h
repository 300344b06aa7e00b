// What a screen reader would be told on the X display. Qt hands accessibility events on only
// while its platform side counts as active, which a reader on the desktop's bus switches on;
// here the test switches it on through Qt's own platform integration (the one the xcb plugin
// made), and records the events that pass the program's filter, as the bus would get them.
#pragma once

#include "controls/announce.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QPointer>
#include <vector>

namespace kv::test {

class ReaderEvents {
 public:
  struct Event {
    QPointer<QObject> object;
    QAccessible::Event type;
    int child;
  };

  ReaderEvents() {
    current() = this;
    QAccessible::installUpdateHandler(&ReaderEvents::record);
    filterReaderUpdates();
    if (QPlatformIntegration* p = QGuiApplicationPrivate::platformIntegration())
      if (QPlatformAccessibility* a = p->accessibility()) a->setActive(true);
  }
  ~ReaderEvents() {
    if (QPlatformIntegration* p = QGuiApplicationPrivate::platformIntegration())
      if (QPlatformAccessibility* a = p->accessibility()) a->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    filterReaderUpdates();
    current() = nullptr;
  }
  ReaderEvents(const ReaderEvents&) = delete;
  ReaderEvents& operator=(const ReaderEvents&) = delete;

  // Whether Qt hands its events on at all: a recorder that hears nothing proves nothing.
  static bool listening() { return QAccessible::isActive(); }
  void clear() { events_.clear(); }
  // How many events of `type` went out for `object`'s part `child` (-1: the object itself; any
  // part when `anyChild`).
  int count(QAccessible::Event type, const QObject* object, int child = -1, bool anyChild = false) const {
    int n = 0;
    for (const Event& e : events_) n += e.type == type && e.object == object && (anyChild || e.child == child);
    return n;
  }

 private:
  static ReaderEvents*& current() {
    static ReaderEvents* c = nullptr;
    return c;
  }
  static void record(QAccessibleEvent* event) {
    if (ReaderEvents* self = current()) self->events_.push_back({event->object(), event->type(), event->child()});
  }
  std::vector<Event> events_;
};

}  // namespace kv::test
