// What a screen reader is told as things show. Without a desktop bus (the tests run offscreen)
// Qt hands no accessibility event on, so this records what the bus turns into its "showing"
// change, the one readers announce an alert by: a control showing, with the role, name and
// description its interface has at that moment.
#pragma once

#include "controls/announce.h"

#include <QtGui/private/qguiapplication_p.h>
#include <gtest/gtest.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace kv::test {

struct A11yShow {
  QPointer<QObject> object;
  QAccessible::Role role;
  QString name, description;
};

class A11yEvents : public QObject {
 public:
  A11yEvents() { qApp->installEventFilter(this); }
  ~A11yEvents() override { qApp->removeEventFilter(this); }

  void clear() { shows_.clear(); }
  const std::vector<A11yShow>& shows() const { return shows_; }
  // The alerts among the shows, in the order they showed.
  std::vector<A11yShow> alerts() const {
    std::vector<A11yShow> out;
    for (const A11yShow& e : shows_)
      if (e.role == QAccessible::AlertMessage) out.push_back(e);
    return out;
  }
  // Whether an alert showed whose name or description holds `text`.
  bool alerted(const QString& text) const {
    for (const A11yShow& e : alerts())
      if (e.name.contains(text) || e.description.contains(text)) return true;
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      A11yShow e{watched, QAccessible::NoRole, {}, {}};
      if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(watched)) {
        e.role = i->role();
        e.name = i->text(QAccessible::Name);
        e.description = i->text(QAccessible::Description);
      }
      shows_.push_back(std::move(e));
    }
    return false;
  }

 private:
  std::vector<A11yShow> shows_;
};

}  // namespace kv::test

namespace kv::test {

// The interface of `target` as a reader reaches it: walking down from `root`'s interface
// through the children each interface reports; null when the walk does not meet it.
inline QAccessibleInterface* inTree(QAccessibleInterface* root, const QObject* target, int depth = 0) {
  if (!root || depth > 40) return nullptr;
  if (root->object() == target) return root;
  for (int i = 0; i < root->childCount(); ++i)
    if (QAccessibleInterface* found = inTree(root->child(i), target, depth + 1)) return found;
  return nullptr;
}

inline QAccessibleInterface* inTree(QObject* root, const QObject* target) {
  return inTree(QAccessible::queryAccessibleInterface(root), target);
}

// What a reader walking down from `root` finds showing inside a part that does not show (a
// hidden widget, or one below it): each such object by its role and name.
inline QStringList showingInHidden(QAccessibleInterface* root, bool hiddenAbove = false, int depth = 0) {
  QStringList found;
  if (!root || depth > 40) return found;
  const auto* w = qobject_cast<const QWidget*>(root->object());
  const bool hidden = hiddenAbove || (w && !w->isVisible());
  if (hidden && !root->state().invisible)
    found << QStringLiteral("%1 \"%2\"").arg(root->role()).arg(root->text(QAccessible::Name));
  for (int i = 0; i < root->childCount(); ++i) found << showingInHidden(root->child(i), hidden, depth + 1);
  return found;
}

}  // namespace kv::test

namespace kv::test {

// Qt builds an accessibility event only while the platform's side of it counts as active, which
// a reader on the desktop's bus would switch on. This switches on the side the platform in use
// (offscreen, xcb) really consults while it lives, and back as it was as it goes.
class ReaderActive {
 public:
  ReaderActive() {
    if (QPlatformAccessibility* a = platformSide()) {
      wasActive_ = a->isActive();
      a->setActive(true);
    }
    EXPECT_TRUE(QAccessible::isActive()) << "Qt builds no accessibility events";
  }
  ~ReaderActive() {
    if (QPlatformAccessibility* a = platformSide()) a->setActive(wasActive_);
  }
  ReaderActive(const ReaderActive&) = delete;
  ReaderActive& operator=(const ReaderActive&) = delete;

 private:
  static QPlatformAccessibility* platformSide() {
    QPlatformIntegration* p = QGuiApplicationPrivate::platformIntegration();
    return p ? p->accessibility() : nullptr;
  }
  bool wasActive_ = false;
};

// Every accessibility event the program sends while it lives (a name, a description, a text, a
// focus, a show), as the desktop's bus would pass them on to a reader.
struct A11yUpdate {
  QPointer<QObject> object;
  QAccessible::Event type;
  QString name, description;        // the object's, as the event went out
  QAccessible::State changed = {};  // of a state change: the states that changed
  int child = -1;                   // the part of the object it is about (-1: the object itself)
};

class A11yUpdates {
 public:
  // Records behind the program's filter (see filterReaderUpdates): what passes it, as the bus
  // would get it.
  A11yUpdates() {
    current() = this;
    QAccessible::installUpdateHandler(&A11yUpdates::record);
    filterReaderUpdates();
  }
  // A recorder that heard nothing proves nothing: whatever the test asserted about the events
  // held for none.
  ~A11yUpdates() {
    EXPECT_TRUE(heardAny_) << "the recorder heard no accessibility event";
    QAccessible::installUpdateHandler(nullptr);
    filterReaderUpdates();
    current() = nullptr;
  }
  A11yUpdates(const A11yUpdates&) = delete;
  A11yUpdates& operator=(const A11yUpdates&) = delete;

  void clear() { events_.clear(); }
  const std::vector<A11yUpdate>& events() const { return events_; }
  // How many events of `type` went out for `object` (any object when null).
  int count(QAccessible::Event type, const QObject* object = nullptr) const {
    int n = 0;
    for (const A11yUpdate& e : events_) n += e.type == type && (!object || e.object == object);
    return n;
  }
  // How many events of `type` went out for `object`'s part `child` (a tile of the canvas).
  int count(QAccessible::Event type, const QObject* object, int child) const {
    int n = 0;
    for (const A11yUpdate& e : events_) n += e.type == type && e.object == object && e.child == child;
    return n;
  }
  // The events that said nothing new: a name, description or text event for an object whose
  // name and description were the same at its last such event. Each as "type object 'name'".
  QStringList repeated() const {
    QStringList out;
    std::vector<std::pair<const QObject*, QString>> last;
    for (const A11yUpdate& e : events_) {
      if (e.type != QAccessible::NameChanged && e.type != QAccessible::DescriptionChanged) continue;
      const QString said = e.name + QChar(0x1F) + e.description;
      auto it = std::find_if(last.begin(), last.end(), [&](const auto& p) { return p.first == e.object.data(); });
      if (it == last.end()) {
        last.emplace_back(e.object.data(), said);
      } else if (it->second == said) {
        out << QStringLiteral("%1 %2 '%3'")
                   .arg(e.type == QAccessible::NameChanged ? QStringLiteral("name") : QStringLiteral("description"),
                        e.object ? e.object->objectName() : QString(), e.name);
      } else {
        it->second = said;
      }
    }
    return out;
  }

 private:
  static A11yUpdates*& current() {
    static A11yUpdates* c = nullptr;
    return c;
  }
  static void record(QAccessibleEvent* event) {
    A11yUpdates* self = current();
    if (!self) return;
    A11yUpdate u{event->object(), event->type(), {}, {}, {}, event->child()};
    if (event->type() == QAccessible::StateChanged)
      u.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    if (QAccessibleInterface* i = event->accessibleInterface()) {
      u.name = i->text(QAccessible::Name);
      u.description = i->text(QAccessible::Description);
    }
    self->events_.push_back(std::move(u));
    self->heardAny_ = true;
  }
  ReaderActive active_;
  std::vector<A11yUpdate> events_;
  bool heardAny_ = false;
};

}  // namespace kv::test
