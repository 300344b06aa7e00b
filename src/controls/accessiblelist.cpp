/*
 * Gives screen readers custom interfaces for lists and combo boxes marked by a widget property.
 * readByOwnInterface sets the mark, installs listFactory, and deletes any interface Qt made
 * earlier that is not of the wanted class, so the next query goes through the factory.
 * ListAccessible reports entries only while its view is visible and creates one EntryAccessible
 * per row on demand, caching the registered ids by row. ComboAccessible exposes its drop-down view
 * as its single child and opens or closes it on request. readComboBoxByName marks both the combo
 * and its view.
 */
#include "controls/accessiblelist.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QVariant>

namespace kv {
namespace {

const char* const kListProperty = "kvReadEntriesWhileShown";
const char* const kComboProperty = "kvReadComboBoxByName";

// One entry of a shown list, read by its text.
class EntryAccessible final : public QAccessibleInterface {
 public:
  // The view is a QPointer, so after the view is destroyed isValid turns false and the entry
  // answers with empty text, an empty rect and the invisible state.
  EntryAccessible(QAbstractItemView* view, int row) : view_(view), row_(row) {}
  bool isValid() const override { return view_ && view_->model() && row_ < view_->model()->rowCount(); }
  // Entries are not QObjects; ListAccessible therefore matches them by interface pointer.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return index().data(Qt::DisplayRole).toString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = view_->visualRect(index());
    // visualRect is in viewport coordinates, and accessibility clients expect screen coordinates.
    return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.selectable = true;
    // A hidden or invalid entry returns at once with only selectable and invisible set.
    s.invisible = !isValid() || !view_->isVisible();
    if (s.invisible) return s;
    s.selected = view_->selectionModel() && view_->selectionModel()->isRowSelected(row_, view_->rootIndex());
    s.focusable = true;
    // The entry counts as focused only while the view itself has focus and its current index is
    // this row.
    s.focused = view_->hasFocus() && view_->currentIndex() == index();
    return s;
  }

 private:
  QModelIndex index() const { return view_->model()->index(row_, 0, view_->rootIndex()); }
  QPointer<QAbstractItemView> view_;
  int row_;
};

class ListAccessible final : public QAccessibleWidget {
 public:
  explicit ListAccessible(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List) {}
  // Entries were registered with QAccessible, so they are released by id when the list interface
  // goes.
  ~ListAccessible() override {
    for (QAccessible::Id id : std::as_const(ids_)) QAccessible::deleteAccessibleInterface(id);
  }
  // A hidden view reports no children, so child() returns nullptr for every index.
  int childCount() const override {
    return view()->isVisible() && view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
  }
  // The first request for a row creates and registers its entry; later requests, for example
  // child(3) twice, return the same interface through the cached id.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    auto it = ids_.constFind(index);
    if (it != ids_.cend()) return QAccessible::accessibleInterface(it.value());
    auto* entry = new EntryAccessible(view(), index);
    ids_.insert(index, QAccessible::registerAccessibleInterface(entry));
    return entry;
  }
  // A cached entry whose row is now beyond the row count, after rows were removed, yields -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = ids_.cbegin(); it != ids_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key() < childCount() ? it.key() : -1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!view()->isVisible()) return nullptr;
    const QModelIndex i = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return i.isValid() ? child(i.row()) : nullptr;
  }

 private:
  QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
  // The cache is mutable because the const child() fills it.
  mutable QHash<int, QAccessible::Id> ids_;
};

// A combo box that cannot be edited: its drop-down list as its one child, the choice shown as
// its value, opened and closed by the reader's actions.
class ComboAccessible final : public QAccessibleWidget {
 public:
  explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // The child is recognised by its object being the combo's view.
    return child && child->object() == combo()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? combo()->currentText() : QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = combo()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    // Both actions toggle the popup by its current visibility; any other action goes to the base
    // class.
    if (name != showMenuAction() && name != pressAction()) return QAccessibleWidget::doAction(name);
    if (combo()->view()->isVisible())
      combo()->hidePopup();
    else
      combo()->showPopup();
  }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// The combo mark is checked first. A marked widget of the wrong class gets nullptr, leaving Qt to
// build its default interface.
QAccessibleInterface* listFactory(const QString&, QObject* object) {
  if (!object) return nullptr;
  if (object->property(kComboProperty).toBool())
    if (auto* combo = qobject_cast<QComboBox*>(object)) return new ComboAccessible(combo);
  if (object->property(kListProperty).toBool())
    if (auto* view = qobject_cast<QAbstractItemView*>(object)) return new ListAccessible(view);
  return nullptr;
}

// Marks `w` to be read by this file's interface, which an interface Qt made before gives way to
// (a reader asks for one with every change).
template <class Ours>
void readByOwnInterface(QWidget* w, const char* property) {
  static const bool installed = (QAccessible::installFactory(listFactory), true);
  Q_UNUSED(installed);
  // An already marked widget returns here, so a repeated call neither re-marks it nor deletes its
  // interface.
  if (!w || w->property(property).toBool()) return;
  w->setProperty(property, true);
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w); made && !dynamic_cast<Ours*>(made))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void readEntriesWhileShown(QAbstractItemView* view) { readByOwnInterface<ListAccessible>(view, kListProperty); }

void readComboBoxByName(QComboBox* combo) {
  if (!combo) return;
  readByOwnInterface<ComboAccessible>(combo, kComboProperty);
  readEntriesWhileShown(combo->view());
}

}  // namespace kv
