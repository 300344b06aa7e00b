#include "controls/announce.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace kv {
namespace {

const char* const kRoleProperty = "kvAccessibleRole";
const char* const kShownPartsProperty = "kvShownPartsOnly";
const char* const kSpeakerProperty = "kvSpeaker";

// An alert without a look of its own: it shows only to be heard, and goes with its owner, so that
// showing the owner again does not speak what it said before.
class Speaker final : public QWidget {
 public:
  using QWidget::QWidget;

  // The speaker that takes the next text: this one, or, where this one has spoken since the
  // event loop last came round, the next of its kind beside it. A reader asks an alert's name
  // only after the showing reached it, so two texts told at once through one alert would both
  // be read as the second: each keeps an alert of its own until the loop comes round.
  Speaker* free() {
    if (!spoken_) {
      spoken_ = true;
      QTimer::singleShot(0, this, [this] { spoken_ = false; });
      return this;
    }
    if (!next_) next_ = static_cast<Speaker*>(makeSpeaker(parentWidget(), objectName()));
    return next_->free();
  }

 protected:
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    if (!isHidden()) hide();  // an owner above went: hidden on its own from now on
  }

 private:
  bool spoken_ = false;
  QPointer<Speaker> next_;
};

// A control read by the role it was given. A frame that hands the focus to a control inside it
// (its focus proxy) is not the focused object itself: the reader meets that control.
class RoleWidget : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (widget()->focusProxy()) s.focused = false;
    return s;
  }
  QAccessibleInterface* focusChild() const override {
    QWidget* proxy = widget()->focusProxy();
    if (proxy && proxy->hasFocus()) return QAccessible::queryAccessibleInterface(proxy);
    return QAccessibleWidget::focusChild();
  }
};

// A button read by another role keeps what a reader needs of a button: its caption as its name,
// its checked state and the press.
class RoleButton final : public RoleWidget {
 public:
  using RoleWidget::RoleWidget;
  QAccessible::State state() const override {
    QAccessible::State s = RoleWidget::state();
    s.checkable = button()->isCheckable();
    s.checked = button()->isChecked();
    s.pressed = button()->isDown();
    return s;
  }
  QString text(QAccessible::Text t) const override {
    const QString own = RoleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    return QString(button()->text()).remove(u'&');
  }
  QStringList actionNames() const override {
    QStringList names;
    if (button()->isEnabled()) names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + RoleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (!button()->isEnabled()) return;
    if (name == pressAction() || name == toggleAction())
      button()->click();
    else
      RoleWidget::doAction(name);
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A container whose hidden children are no part of it for a reader (showParts), in the role it
// had. A group box keeps its title as its name.
class ShownPartsWidget final : public QAccessibleWidget {
 public:
  ShownPartsWidget(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
  int childCount() const override { return int(shownChildren().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> shown = shownChildren();
    return index >= 0 && index < int(shown.size()) ? QAccessible::queryAccessibleInterface(shown[size_t(index)])
                                                   : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QWidget*> shown = shownChildren();
    const auto it = std::find(shown.begin(), shown.end(), child ? child->object() : nullptr);
    return it == shown.end() ? -1 : int(it - shown.begin());
  }
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    const auto* box = qobject_cast<const QGroupBox*>(widget());
    return box ? QString(box->title()).remove(u'&') : own;
  }

 private:
  std::vector<QWidget*> shownChildren() const {
    std::vector<QWidget*> shown;
    for (QObject* o : widget()->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden()) shown.push_back(w);
    return shown;
  }
};

QAccessibleInterface* roleFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  if (const QVariant kept = w->property(kShownPartsProperty); kept.isValid())
    return new ShownPartsWidget(w, QAccessible::Role(kept.toInt()));
  const QVariant role = object->property(kRoleProperty);
  // The viewport of a text box or list hands its focus to the box around it: the box is the
  // focused object a reader meets, not a nameless part beside its text.
  if (!role.isValid()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w ? new RoleWidget(w, QAccessible::Client) : nullptr;
  }
  if (qobject_cast<QAbstractButton*>(w)) return new RoleButton(w, QAccessible::Role(role.toInt()));
  return new RoleWidget(w, QAccessible::Role(role.toInt()));
}

void useRoleFactory() {
  static const bool installed = (QAccessible::installFactory(roleFactory), true);
  Q_UNUSED(installed);
}

}  // namespace

void setAccessibleRole(QWidget* w, QAccessible::Role role) {
  useRoleFactory();
  if (!w) return;
  w->setProperty(kRoleProperty, int(role));
  // Building the control may already have made its interface (a reader running asks for one
  // with every change): that one goes, so the next question gets the role.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w); made && made->role() != role)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void showParts(QWidget* container, const std::vector<QWidget*>& parts, bool shown) {
  if (!container->property(kShownPartsProperty).isValid()) {
    useRoleFactory();
    // The container keeps the role it had; the interface made before goes.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(container);
    container->setProperty(kShownPartsProperty, int(made ? made->role() : QAccessible::Pane));
    if (made) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
  for (QWidget* part : parts) {
    if (part->isHidden() == !shown) continue;
    // A reader learns of a part leaving while it is still listed, and of one joining once it is.
    if (!shown) {
      QAccessibleEvent gone(part, QAccessible::ObjectDestroyed);
      QAccessible::updateAccessibility(&gone);
    }
    part->setVisible(shown);
    if (shown) {
      QAccessibleEvent joined(part, QAccessible::ObjectCreated);
      QAccessible::updateAccessibility(&joined);
    }
  }
}

void setReaderName(QWidget* w, const QString& name) {
  if (w->accessibleName() != name) w->setAccessibleName(name);
}

void setReaderDescription(QWidget* w, const QString& description) {
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

void announce(QWidget* alert, const QString& name, const QString& text) {
  if (!alert) return;
  auto* speaker = alert->property(kSpeakerProperty).toBool() ? static_cast<Speaker*>(alert) : nullptr;
  if (speaker) {
    // Heard now or not at all: an owner that is hidden would speak it, stale, as it shows.
    const QWidget* owner = alert->parentWidget();
    if (!owner || !owner->isVisible()) {
      setReaderName(alert, name);
      setReaderDescription(alert, text);
      return;
    }
    alert = speaker->free();
  }
  // The showing below is what a reader speaks; a text that stays as it was is no change.
  setReaderName(alert, name);
  setReaderDescription(alert, text);
  if (!speaker && alert->isHidden()) return;
  alert->hide();
  alert->show();
}

QWidget* makeSpeaker(QWidget* parent, const QString& objectName) {
  auto* w = new Speaker(parent);
  w->setObjectName(objectName);
  w->setProperty(kSpeakerProperty, true);
  // Shown only as it speaks: an alert without a name would show with its owner.
  w->hide();
  // Nothing to see or click: one pixel, painting nothing, letting the mouse through.
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setFocusPolicy(Qt::NoFocus);
  w->setGeometry(0, 0, 1, 1);
  setAccessibleRole(w, QAccessible::AlertMessage);
  return w;
}

}  // namespace kv
