#include "words/wordsetview.h"

#include "core/buttonkeys.h"

#include <QKeyEvent>

#include <QAccessibleWidget>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>

namespace kv {

WordSetModel::WordSetModel(words::WordSet* set, QObject* parent) : QAbstractListModel(parent), set_(set) {
  if (set_) set_->addObserver(this);
}

WordSetModel::~WordSetModel() {
  if (set_) set_->removeObserver(this);
}

void WordSetModel::setWordSet(words::WordSet* set) {
  beginResetModel();
  if (set_) set_->removeObserver(this);
  set_ = set;
  if (set_) set_->addObserver(this);
  endResetModel();
}

int WordSetModel::rowCount(const QModelIndex& parent) const { return (parent.isValid() || !set_) ? 0 : set_->count(); }

QVariant WordSetModel::data(const QModelIndex& index, int role) const {
  if (!set_ || !index.isValid() || index.row() >= set_->count()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return set_->at(index.row());
  return {};
}

void WordSetModel::wordSetAboutToInsert(int first, int last) { beginInsertRows({}, first, last); }
void WordSetModel::wordSetInserted() { endInsertRows(); }
void WordSetModel::wordSetAboutToRemove(int first, int last) { beginRemoveRows({}, first, last); }
void WordSetModel::wordSetRemoved() { endRemoveRows(); }
void WordSetModel::wordSetAboutToReset() { beginResetModel(); }
void WordSetModel::wordSetReset() { endResetModel(); }
void WordSetModel::wordSetChanged(int position) {
  const QModelIndex i = index(position);
  emit dataChanged(i, i);
}
void WordSetModel::wordSetVisibility(bool visible) { emit visibilityRequested(visible); }
void WordSetModel::wordSetDestroyed() {
  beginResetModel();
  set_ = nullptr;
  endResetModel();
}

namespace {

// One entry of a shown word list, read by its word.
class WordEntryAccessible final : public QAccessibleInterface {
 public:
  WordEntryAccessible(WordSetView* view, int row) : view_(view), row_(row) {}
  bool isValid() const override { return view_ && row_ < view_->model()->rowCount(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return view_->model()->index(row_, 0).data(Qt::DisplayRole).toString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = view_->visualRect(view_->model()->index(row_, 0));
    return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.selectable = true;
    s.selected = isValid() && view_->ListIndex() == row_;
    s.invisible = !isValid() || !view_->isVisible();
    return s;
  }

 private:
  QPointer<WordSetView> view_;
  int row_;
};

// A word list offers its entries to a screen reader only while it shows: the lists the
// window keeps hidden hold up to a whole dictionary, which a reader would otherwise walk.
class WordListAccessible final : public QAccessibleWidget {
 public:
  explicit WordListAccessible(WordSetView* view) : QAccessibleWidget(view, QAccessible::List) {}
  ~WordListAccessible() override {
    for (QAccessible::Id id : std::as_const(ids_)) QAccessible::deleteAccessibleInterface(id);
  }
  int childCount() const override { return view()->isVisible() ? view()->model()->rowCount() : 0; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    auto it = ids_.constFind(index);
    if (it != ids_.cend()) return QAccessible::accessibleInterface(it.value());
    auto* entry = new WordEntryAccessible(view(), index);
    ids_.insert(index, QAccessible::registerAccessibleInterface(entry));
    return entry;
  }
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
  WordSetView* view() const { return static_cast<WordSetView*>(widget()); }
  mutable QHash<int, QAccessible::Id> ids_;
};

QAccessibleInterface* wordListFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("kv::WordSetView") && object && object->isWidgetType())
    return new WordListAccessible(static_cast<WordSetView*>(object));
  return nullptr;
}

}  // namespace

WordSetView::WordSetView(words::WordSet* set, QWidget* parent)
    : QListView(parent), model_(new WordSetModel(set, this)) {
  static const bool accessible = (QAccessible::installFactory(wordListFactory), true);
  (void)accessible;
  setModel(model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every row has the same height, so a long dictionary lays out at once.
  setUniformItemSizes(true);
  setLayoutMode(QListView::Batched);
  setBatchSize(2000);
  connect(model_, &WordSetModel::visibilityRequested, this, [this](bool v) {
    syncing_ = true;
    QListView::setVisible(v);
    syncing_ = false;
  });
  QListView::setVisible(set && set->isVisible());
}

void WordSetView::setWordSet(words::WordSet* set) {
  model_->setWordSet(set);
  QListView::setVisible(set && set->isVisible());
}

void WordSetView::setVisible(bool visible) {
  QListView::setVisible(visible);
  if (!syncing_ && wordSet()) wordSet()->setVisible(visible);
}

int WordSetView::ListIndex() const {
  const QModelIndexList sel = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList{};
  return sel.isEmpty() ? -1 : sel.first().row();
}

void WordSetView::setListIndex(int index) {
  if (!selectionModel()) return;
  if (index < 0 || index >= model_->rowCount()) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex i = model_->index(index);
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  scrollTo(i);
}

void WordSetView::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(event->button(), event->modifiers(), event->globalPosition().toPoint());
  // The right button opens a menu and leaves the selection as it was.
  if (event->button() == Qt::RightButton) return;
  QListView::mousePressEvent(event);
}

void WordSetView::keyPressEvent(QKeyEvent* event) {
  if (isMenuKey(event)) {
    emit mouseDown(Qt::RightButton, Qt::NoModifier, keyMenuPoint(this));
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

}  // namespace kv
