#include "fill/sourcelists.h"
#include "core/buttonkeys.h"
#include "core/settingsstore.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/menucommands.h"
#include "canvas/menus.h"
#include "canvas/tilefocus.h"
#include "fill/fillcommands.h"
#include "fill/fillmath.h"
#include "fill/fillops.h"
#include "fill/placer.h"
#include "platform/log.h"
#include "platform/ownedchild.h"
#include "platform/sound.h"
#include "words/wordsstate.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QStringListModel>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <map>

namespace kv {

namespace {

const char* const kClickProcedures[3] = {"TilvexList_Click", "PrefixList_Click", "SuffixList_Click"};
// Offsets of each list's left edge from its kind button's left edge.
constexpr int kListOffset[3] = {-11, -20, 8};

// What the lists of one window work with: its controls, the board their choices are laid on
// and the word sets they show. A child of its window, so it goes with it; a window without
// one has no source lists.
class InstalledSourceLists : public QObject {
 public:
  InstalledSourceLists(QWidget& w, const SourceListControls& c)
      : QObject(&w), toolBar(c.toolBar), board(*c.board), words(*c.words), places(c.places) {
    for (int k = 0; k < 3; ++k) lists[k] = c.sourceLists[k];
    for (int k = 0; k < 4; ++k) kindButtons[k] = c.kinds[k];
  }
  // Lists installed again get their handlers anew: the old ones must not choose twice.
  ~InstalledSourceLists() override {
    for (auto& [list, slot] : attached) QObject::disconnect(slot.second);
  }
  QPointer<QListView> lists[3];
  QPointer<QWidget> kindButtons[4];
  QPointer<QWidget> toolBar;
  CanvasState& board;
  WordsState& words;
  PlaceTarget* places;
  // The list whose viewport the left mouse button is down on: its new selections are choices.
  QPointer<QListView> pressed;
  // The selection model each list's choice handler is connected to.
  std::map<QListView*, std::pair<QItemSelectionModel*, QMetaObject::Connection>> attached;
};

InstalledSourceLists* installedOn(QWidget& w) { return ownedChild<InstalledSourceLists>(w); }

QListView* listOf(QWidget& w, int kind) {
  InstalledSourceLists* in = installedOn(w);
  return in ? in->lists[kind] : nullptr;
}

words::WordSet& setOf(InstalledSourceLists& in, int kind) {
  WordsState& st = in.words;
  return kind == 0 ? st.TilvexList : kind == 1 ? st.PrefixList : st.SuffixList;
}

void listCurrentChanged(QWidget& w, QListView* list, int kind, const QModelIndex& current);

// The list shows its word set through the model the word lists give it; a list still without
// one gets the set's words. A new choice in it puts a tile on the canvas.
void attach(QWidget& w, InstalledSourceLists& in, QListView* list, int kind) {
  words::WordSet& set = setOf(in, kind);
  if (!list->model()) {
    auto* model = new QStringListModel(set.toStringList(), list);
    list->setModel(model);
  } else if (auto* own = qobject_cast<QStringListModel*>(list->model());
             own && own->parent() == list && own->rowCount() != set.count()) {
    own->setStringList(set.toStringList());
  }
  auto& slot = in.attached[list];
  if (slot.first == list->selectionModel()) return;
  QObject::disconnect(slot.second);
  slot.first = list->selectionModel();
  QPointer<QWidget> pw(&w);
  QPointer<QListView> pl(list);
  QPointer<InstalledSourceLists> pin(&in);
  // A choice is a new selection under the mouse; the arrow keys only move the highlight.
  slot.second = QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                                 [pw, pl, pin, kind](const QItemSelection& selected, const QItemSelection&) {
                                   if (pw && pl && pin && pin->pressed == pl && !selected.isEmpty())
                                     listCurrentChanged(*pw, pl, kind, selected.indexes().first());
                                 });
}

// The list is at least as wide as its widest entry beside the scroll bar, so no entry is
// cut off; never narrower than the window's design gives it.
void fitToWidestEntry(QListView* list) {
  if (!list->property("kvDesignWidth").isValid()) list->setProperty("kvDesignWidth", list->width());
  const int design = list->property("kvDesignWidth").toInt();
  const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  const int widest = list->model() && list->model()->rowCount() > 0 ? list->sizeHintForColumn(0) : 0;
  const int needed = widest + scrollBar + 2 * list->frameWidth() + 2 * list->spacing() + 4;
  list->resize(std::max(design, needed), list->height());
}

void setListVisible(QWidget& w, int kind, bool visible) {
  InstalledSourceLists* in = installedOn(w);
  QListView* list = in ? in->lists[kind] : nullptr;
  if (!list) return;
  if (visible) {
    attach(w, *in, list, kind);
    fitToWidestEntry(list);
    list->raise();
  }
  list->setVisible(visible);
  setOf(*in, kind).setVisible(visible);
}

bool listVisible(QWidget& w, int kind) {
  QListView* list = listOf(w, kind);
  return list && list->isVisible();
}

void playListSound() {
  if (settings().soundOnActions()) PlayResSound(121);
}

}  // namespace

void PlaceSourceList(QWidget& w, int kind) {
  const InstalledSourceLists* in = installedOn(w);
  QListView* list = in ? in->lists[kind] : nullptr;
  if (!list) return;
  QWidget* button = in->kindButtons[kind];
  QWidget* bar = in->toolBar;
  if (!button || !bar) return;
  // The tool bar spans the window from its left edge: a button's left edge in the tool bar is
  // its left edge in the window.
  const QPoint barTop = bar->mapTo(list->parentWidget(), QPoint(0, 0));
  const int left = button->x() + kListOffset[kind];
  list->move(left, barTop.y() - list->height());
}

void toggleSourceList(QWidget& w, int index) {
  if (index >= 0 && index <= 2) {
    PlaceSourceList(w, index);
    const bool show = !listVisible(w, index);
    setListVisible(w, index, show);
    if (show) playListSound();
  } else if (index == 3) {
    ToggleAllMorphemeLists(w);
    if (listVisible(w, 0) && listVisible(w, 1) && listVisible(w, 2)) playListSound();
  }
}

void hideSourceListsAndRestoreMenus(QWidget& w) {
  for (int kind : {1, 0, 2}) setListVisible(w, kind, false);
  if (InstalledSourceLists* in = installedOn(w)) CreateMenus(in->board);
  WriteLog(QStringLiteral("Event: User requested a menu-restore"));
}

namespace {
// A list opened by key takes the focus, on its current entry (the first when it has none), so
// the keys that browse it reach it at once.
void focusOpenedList(QWidget& w, int index) {
  QListView* list = listOf(w, index == 3 ? 0 : index);
  if (!list || !list->isVisible()) return;
  if (!list->currentIndex().isValid() && list->model() && list->model()->rowCount() > 0)
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
  list->setFocus(Qt::OtherFocusReason);
}

// A press on the kind button `index` (0..3). Button: 1 left, 2 right, 4 middle.
void kindButtonPressed(QWidget& w, int index, int button, bool byKey) {  // OptType_MouseDown
  log::Scope("OptType_MouseDown").enter();
  if (button == 2) {
    toggleSourceList(w, index);
    if (byKey) focusOpenedList(w, index);
  } else if (button == 1) {
    hideSourceListsAndRestoreMenus(w);
  }
}
}  // namespace

void ToggleAllMorphemeLists(QWidget& w) {
  log::Scope("ToggleAllMorphemeLists").enter();
  for (int kind : {1, 0, 2}) PlaceSourceList(w, kind);
  const bool anyShown = listVisible(w, 0) || listVisible(w, 1) || listVisible(w, 2);
  for (int kind : {1, 0, 2}) setListVisible(w, kind, !anyShown);
}

namespace {
// A choice in the source list of kind k (0 stems, 1 prefixes, 2 suffixes): a tile of the
// chosen entry's text, by the list for a click (`byKey` false), on a free place for a key.
void chooseSourceEntry(QWidget& w, int kind, bool byKey = false) {  // SourceList_Click
  log::Scope(kClickProcedures[kind]).enter();
  InstalledSourceLists* in = installedOn(w);
  QListView* list = in ? in->lists[kind] : nullptr;
  if (!list) return;
  const QModelIndexList chosen = list->selectionModel() ? list->selectionModel()->selectedIndexes() : QModelIndexList();
  const QModelIndex at = byKey || chosen.isEmpty() ? list->currentIndex() : chosen.first();
  if (!at.isValid()) return;
  const QString text = at.data().toString();
  // The list and the canvas share the window's top-left corner. Entries chosen one after
  // another by key would stack there, unseen: they go to free places.
  QPoint place(fill::toCanvasCoord(list->x()), fill::toCanvasCoord(list->y() - 40));
  if (byKey && in->places) place = FreeTilePlace(*in->places);
  CanvasState& board = in->board;
  LayKindTile(board, place, text, kind, byKey);
  // As after a drop: every tile redrawn, the kind filter applied again.
  if (board.MorphemeColl.Count() > 0) {
    const int k = PressedKind(board);
    CanvasRedrawAll(board);
    PressKindButton(board, KindAll);
    PressKindButton(board, k);
  }
  board.counters.updateTotal();
}

void listCurrentChanged(QWidget& w, QListView* list, int kind, const QModelIndex& current) {
  if (current.isValid() && list->isVisible()) chooseSourceEntry(w, kind);
}
}  // namespace

namespace {

// Right and left presses on the kind buttons (and the keys typed on them that stand for
// presses); the left press's filter is the canvas's.
class KindButtonFilter : public QObject {
 public:
  KindButtonFilter(QWidget& w, int index, QObject* parent) : QObject(parent), w_(&w), index_(index) {}
  bool eventFilter(QObject*, QEvent* e) override {
    const std::optional<ButtonKeyPress> key = buttonPressOfKey(e);
    if ((e->type() != QEvent::MouseButtonPress && !key) || !w_) return false;
    const int button = key ? key->button : buttonCode(static_cast<QMouseEvent*>(e)->button());
    kindButtonPressed(*w_, index_, button, key.has_value());
    return button != 1;  // the left press goes on to choose the filter
  }

 private:
  QPointer<QWidget> w_;
  int index_;
};

// A source list's keys and presses: the left button down on its entries makes its selections
// choices until it goes up; Return or Space chooses the highlighted entry.
class SourceListInput : public QObject {
 public:
  SourceListInput(QWidget& w, InstalledSourceLists& in, QListView* list, int kind)
      : QObject(&in), w_(&w), in_(&in), list_(list), viewport_(list->viewport()), kind_(kind) {}
  // The list and its viewport are known as objects only: events still come while they are
  // being destroyed, when they are no longer list widgets.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!w_) return false;
    if (o == viewport_) {
      if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        in_->pressed = static_cast<QListView*>(list_.data());
      else if (e->type() == QEvent::MouseButtonRelease)
        in_->pressed = nullptr;
      return false;
    }
    if (o != list_ || e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    if (key == Qt::Key_Escape && !k->modifiers()) {
      // Closed by key, the list hands the focus back to the button that opened it.
      setListVisible(*w_, kind_, false);
      if (QWidget* button = in_->kindButtons[kind_]) button->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (!k->isAutoRepeat()) chooseSourceEntry(*w_, kind_, true);
    return true;
  }

 private:
  QPointer<QWidget> w_;
  InstalledSourceLists* in_;  // the filter's parent
  QPointer<QObject> list_, viewport_;
  int kind_;
};

}  // namespace

void installSourceLists(QWidget& w, const SourceListControls& c) {
  // Installed again (a window loaded anew), the lists follow the controls handed last.
  delete installedOn(w);
  auto* in = new InstalledSourceLists(w, c);
  // The filters go with what they were installed with, so a second install presses once.
  for (int k = 0; k <= 3; ++k)
    if (QWidget* b = c.kinds[k]) b->installEventFilter(new KindButtonFilter(w, k, in));
  for (int kind = 0; kind < 3; ++kind)
    if (QListView* list = in->lists[kind]) {
      list->setFocusPolicy(Qt::StrongFocus);
      // The lists keep their narrow design width; a long entry is cut at the edge.
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setTextElideMode(Qt::ElideNone);
      auto* input = new SourceListInput(w, *in, list, kind);
      list->installEventFilter(input);
      list->viewport()->installEventFilter(input);
    }
}

}  // namespace kv
