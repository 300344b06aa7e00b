// What a screen reader is told as things show. Without a desktop bus (the tests run offscreen)
// Qt hands no accessibility event on, so this records what the bus turns into its "showing"
// change, the one readers announce an alert by: a control showing, with the role, name and
// description its interface has at that moment.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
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
