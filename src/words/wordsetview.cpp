/*
 * Adapts a word set to Qt's model/view classes without copying its words. WordSetModel registers
 * as the set's observer and turns each before/after notice of the set into the matching begin/end
 * call, so rows appear, vanish or reset as the set changes. WordSetView owns that model and shows
 * one selectable, read-only row per word. It keeps visibility in step with the set both ways,
 * using syncing_ so that a change coming from the set is not written back. A chosen entry whose
 * batch is not laid out yet is remembered and scrolled to later, from timerEvent.
 */
#include "words/wordsetview.h"

#include "controls/accessiblelist.h"
#include "core/buttonkeys.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kv {

WordSetModel::WordSetModel(words::WordSet* set, QObject* parent) : QAbstractListModel(parent), set_(set) {
  if (set_) set_->addObserver(this);
}

WordSetModel::~WordSetModel() {
  if (set_) set_->removeObserver(this);
}

// The observer swap happens inside the reset, so no view ever pairs the old set's rows with the
// new set's count.
void WordSetModel::setWordSet(words::WordSet* set) {
  beginResetModel();
  if (set_) set_->removeObserver(this);
  set_ = set;
  if (set_) set_->addObserver(this);
  endResetModel();
}

// A flat list has no children: a valid parent, or no set at all, gives 0 rows.
int WordSetModel::rowCount(const QModelIndex& parent) const { return (parent.isValid() || !set_) ? 0 : set_->count(); }

QVariant WordSetModel::data(const QModelIndex& index, int role) const {
  // An index at or past the set's count yields an empty value and never reaches at().
  if (!set_ || !index.isValid() || index.row() >= set_->count()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return set_->at(index.row());
  return {};
}

// The set announces each change before and after it, and each begin call here must be closed by
// its end call before the next begin.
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
// The set is going away: the pointer is cleared inside a reset, so rowCount reports 0 and the
// destructor no longer unregisters from it.
void WordSetModel::wordSetDestroyed() {
  beginResetModel();
  set_ = nullptr;
  endResetModel();
}

WordSetView::WordSetView(words::WordSet* set, QWidget* parent)
    : QListView(parent), model_(new WordSetModel(set, this)) {
  readEntriesWhileShown(this);
  setModel(model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every row has the same height, so a long dictionary lays out at once.
  setUniformItemSizes(true);
  setLayoutMode(QListView::Batched);
  setBatchSize(2000);
  // syncing_ marks a visibility change that came from the set, so the overridden setVisible does
  // not write it back into the set.
  connect(model_, &WordSetModel::visibilityRequested, this, [this](bool v) {
    syncing_ = true;
    QListView::setVisible(v);
    syncing_ = false;
  });
  // Shown only when a set is given and that set is visible; a null set leaves the view hidden.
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
  // Any row outside 0..count-1, -1 included, clears the selection instead of selecting.
  if (index < 0 || index >= model_->rowCount()) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex i = model_->index(index);
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  toScrollTo_ = i;
  scrollToChosen();
}

void WordSetView::scrollToChosen() {
  // visualRect stays invalid until the row's batch is laid out; the index is kept and tried again
  // on each timer event.
  if (!toScrollTo_.isValid() || !visualRect(toScrollTo_).isValid()) return;
  scrollTo(toScrollTo_);
  toScrollTo_ = QPersistentModelIndex();
}

void WordSetView::timerEvent(QTimerEvent* event) {
  QListView::timerEvent(event);
  scrollToChosen();
}

void WordSetView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (hasFocus())
    QListView::currentChanged(current, previous);
  else
    QAbstractItemView::currentChanged(current, previous);  // the same, without the reader's focus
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
  // With no entry chosen Down chooses the entry the focus stands on, the first when there is
  // none. The list box itself would step on from the entry it made current unseen when it got
  // the focus, passing over the first.
  if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && ListIndex() < 0 &&
      model_->rowCount() > 0) {
    // For example, 5 rows, nothing selected and current row 3: Down selects row 3 rather than
    // stepping on to row 4.
    setListIndex(currentIndex().isValid() ? currentIndex().row() : 0);
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

}  // namespace kv
