#include "controls/announce.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace kv {
namespace {

const char* const kRoleProperty = "kvAccessibleRole";

QAccessibleInterface* roleFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

}  // namespace

void setAccessibleRole(QWidget* w, QAccessible::Role role) {
  static const bool installed = (QAccessible::installFactory(roleFactory), true);
  Q_UNUSED(installed);
  if (!w) return;
  w->setProperty(kRoleProperty, int(role));
  // Building the control may already have made its interface (a reader running asks for one
  // with every change): that one goes, so the next question gets the role.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w); made && made->role() != role)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void announce(QWidget* alert, const QString& name, const QString& text) {
  if (!alert) return;
  alert->setAccessibleName(name);
  alert->setAccessibleDescription(text);
  if (alert->isHidden()) return;
  alert->hide();
  alert->show();
}

QWidget* makeSpeaker(QWidget* parent, const QString& objectName) {
  auto* w = new QWidget(parent);
  w->setObjectName(objectName);
  // Nothing to see or click: one pixel, painting nothing, letting the mouse through.
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setFocusPolicy(Qt::NoFocus);
  w->setGeometry(0, 0, 1, 1);
  setAccessibleRole(w, QAccessible::AlertMessage);
  return w;
}

}  // namespace kv
