#include "fill/spread.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "fill/fillhost.h"
#include "fill/fillmath.h"
#include "platform/log.h"

#include <exception>
#include <unordered_set>

namespace kv {

QString SpreadView::caption() const {
  if (placed < 0) return QStringLiteral("Bitte warten...");
  return QStringLiteral("%1 von %2 Morphemen platziert").arg(placed).arg(total);
}

Spread::Spread(FillHost& host, bool removeDuplicates)
    : h_(host), board_(host.board()), removeDuplicates_(removeDuplicates) {
  h_.fillState().running = true;
}

Spread::~Spread() {
  // Dropped before it finished (the program ends): the tiles not placed go back all the same.
  if (state_ == State::Placing) {
    for (; next_ < tiles_.size(); ++next_) board_.MorphemeColl.Add(std::move(tiles_[next_]));
  }
  if (state_ != State::Finished) h_.fillState().running = false;
}

void Spread::show() { h_.render(view_); }

bool Spread::asKnown() const { return board_.MorphemeColl.Count() == known_ && tileLayoutVersion() == layout_; }

bool Spread::step() {
  switch (state_) {
    case State::Starting:
      log::Scope("SpreadAllMorpheme").enter();
      filterKind_ = h_.filterKind();
      h_.lockCanvas(true);
      view_.busy = true;
      view_.progressVisible = true;
      show();
      state_ = State::Preparing;
      return false;
    case State::Preparing:
      if (!h_.alive()) {
        finish();
        return true;
      }
      prepare();
      return false;
    case State::Placing:
      // "X", Esc and a closed window take effect between two tiles.
      if (next_ >= tiles_.size() || h_.cancelRequested() || !h_.alive()) {
        finish();
        return true;
      }
      placeNext();
      if (state_ == State::Finished) return true;
      return false;
    case State::Finished:
      return true;
  }
  return true;
}

void Spread::prepare() {
  MorphemeColl& coll = board_.MorphemeColl;
  // The spread holds the only references the canvas had: a tile someone else holds as well
  // shows by its count below, and moving references costs no count changes.
  tiles_ = coll.takeAll();
  if (removeDuplicates_) {
    std::unordered_set<QString> keys;
    std::erase_if(tiles_, [&keys](const TileRef& t) { return !keys.insert(fill::duplicateKey(t->txt())).second; });
  }
  // A stop asked for before the spread began belongs to an earlier one.
  h_.setCancelRequested(false);
  search_ = std::make_unique<MorphemeSearch>(h_);
  known_ = coll.Count();
  layout_ = tileLayoutVersion();
  view_.total = int(tiles_.size());
  view_.cancelVisible = true;
  view_.controlsEnabled = false;
  show();
  state_ = State::Placing;
}

void Spread::placeNext() {
  MorphemeColl& coll = board_.MorphemeColl;
  // The tiles lie scattered on the heap: fetching the one a few steps ahead now spares the
  // wait for memory, which otherwise cost as much as the search.
  if (next_ + 8 < tiles_.size()) __builtin_prefetch(tiles_[next_ + 8].get());
  TileRef& old = tiles_[next_];
  const int kind = old->kind();
  // A tile the learner laid between two steps is in the way; the search learns of it. Checked
  // here first, as the search's own check asks the host, which cost a tenth of a spread.
  if (!asKnown()) {
    alone_ = false;
    search_->sync();
  }
  if (kind < 0 || h_.placerState().IsBusy) {
    // A tile of no kind has no place to search for, and while the placers are held (the backup
    // is being written) none is searched: the tile stays where it is.
    const QPoint at(old->xLeft(), old->yTop());
    if (kind >= 0) ++kept_[size_t(kind)];
    coll.Add(std::move(old));
    search_->placed(at);
  } else {
    const quint32 back = fill::backOfKind(kind);
    const int placed = laid_[0] + laid_[1] + laid_[2];
    const std::optional<QPoint> p = search_->find(
        morphemeBoxWidth(back, old->txt()), placed, view_.total,
        [this, placed](bool asking) {
          KindCounters& counters = board_.counters;
          if (asking) {
            // The learner sees what lies placed so far, and its count.
            for (int k = 0; k < 3; ++k) counters.setNumber(k, laid_[size_t(k)]);
            counters.setNumber(3, placed);
            h_.redrawAll();
            h_.lockCanvas(false);
          } else {
            h_.lockCanvas(true);
            h_.setCancelRequested(false);
          }
        },
        old->Extent());
    if (!p) {
      finish();
      return;
    }
    // The question lets events run: what they changed shows now, before the tile is laid.
    if (!asKnown()) alone_ = false;
    // The tile moves to its new place. One that someone else holds as well (the undo ring keeps
    // the tiles of each step) is copied instead, so that holder keeps it where it was; the
    // spread lets go of it now, while its count is at hand.
    TileRef t = old.use_count() > 1 ? std::make_shared<MorphemeTile>(*old) : std::move(old);
    old.reset();
    try {
      t->setSelected(false);
      t->setXLeft(p->x());
      t->setYTop(p->y());
      t->setBGColor(back);
      t->setTxtColor(fill::foreOfKind(kind));
      if (!t->Canvas()) t->setCanvas(&board_.surface);
    } catch (const std::exception& e) {
      log::Scope("SpreadAllMorpheme").error(5, QString::fromUtf8(e.what()), 0);
    }
    const QPoint at(t->xLeft(), t->yTop());
    coll.Add(std::move(t));
    search_->placed(at);
    ++laid_[size_t(kind)];
  }
  known_ = board_.MorphemeColl.Count();
  layout_ = tileLayoutVersion();
  ++next_;
  view_.placed = int(next_);
  show();
}

void Spread::finish() {
  CanvasState& board = board_;
  // Tiles not placed again go back where they were: a stop loses nothing.
  if (state_ != State::Placing || !asKnown()) alone_ = false;
  for (; next_ < tiles_.size(); ++next_) {
    if (const int kind = tiles_[next_]->kind(); kind >= 0) ++kept_[size_t(kind)];
    board.MorphemeColl.Add(std::move(tiles_[next_]));
  }
  known_ = board.MorphemeColl.Count();
  tiles_.clear();
  search_.reset();
  view_.cancelVisible = false;
  show();
  h_.redrawAll();
  h_.lockCanvas(false);
  h_.recallFilter(filterKind_);
  view_.controlsEnabled = true;
  view_.progressVisible = false;
  view_.busy = false;
  show();
  if (alone_ && asKnown()) {
    std::array<int, 3> n{};
    for (size_t k = 0; k < n.size(); ++k) n[k] = laid_[k] + kept_[k];
    board.counters.setCounts(n);
  } else {
    board.counters.recount(board.MorphemeColl);
  }
  state_ = State::Finished;
  h_.fillState().running = false;
}

}  // namespace kv
