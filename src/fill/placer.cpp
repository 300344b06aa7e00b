#include "fill/placer.h"

#include "canvas/morphemetile.h"
#include "canvas/tilesurface.h"
#include "fill/fillmath.h"

#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kv {

// The grid outlives a call: a spread calls a placer once per tile, and rebuilding it from every
// tile each time cost far more than the searches. Each target keeps its own, with the corners
// it was built from, and reuses it while those are still the canvas's first tiles, in order
// and in place; the newer tiles are added on top. A tile moved, removed or reordered, and it
// is built anew. The grid depends on nothing but the corners and the tiles' widths, so this
// check is exact. A target that tells its layout version spares the check while the version
// stays: comparing every corner on each call would make a spread's cost grow with the square of
// its tiles.
struct PlacerGridCache {
  std::vector<QPoint> corners;
  std::vector<int> widths;
  std::optional<quint64> version;  // of the target when the corners were last known right
  QSize room{-1, -1};              // the target's area the grid's cells were laid over
  OverlapGrid grid;
};

PlaceTarget::PlaceTarget() = default;
PlaceTarget::~PlaceTarget() = default;
PlaceTarget::PlaceTarget(const PlaceTarget& other) : placer_(other.placer_) {}
PlaceTarget& PlaceTarget::operator=(const PlaceTarget& other) {
  if (this != &other) {
    grid_.reset();
    placer_ = other.placer_;
  }
  return *this;
}

PlacerGridCache& PlaceTarget::placerGrid() const {
  if (!grid_) grid_ = std::make_unique<PlacerGridCache>();
  return *grid_;
}

namespace {
using fill::PrefixBack;
using fill::StemBack;
using fill::StemFore;
using fill::SuffixBack;

// The folded random place of fill/fillmath.h, drawn from the program's random source.
qint64 foldedDraw(int extent, int shift) { return fill::foldedPlace(rng().next(), extent, shift); }

// A placer's formula over the window's inner size W x H: x = |floor(r * W - xShift)|,
// y = |floor(r * H - yShift)| + yMove.
struct Formula {
  int xShift, yShift, yMove;
};
constexpr Formula FreeFormula{100, 155, 35};   // one stem spread again, a tile made by key
constexpr Formula SearchFormula{40, 100, -2};  // the spread of every tile

// The fixed box, as a size.
constexpr QSize TileBox(TileBoxRight + 1, TileBoxBottom + 1);

// Where the candidates for a box of `box` are drawn: nowhere in particular (an empty room) where
// the formula holds, that is the window is the designed one and the part of the canvas that
// shows holds the formula's lowest and rightmost boxes (the formula's two pixels above the top
// are its own); else the part that shows.
QRect drawRoom(const PlaceTarget& t, const Formula& f, QSize box) {
  const ShownPart shown = t.shownPart();
  if (shown.room.isEmpty()) return {};
  const QSize a = t.area();
  const qint64 right = std::max(f.xShift, a.width() - f.xShift - 1) + qint64(box.width()) - 1;
  const qint64 bottom = std::max(f.yShift, a.height() - f.yShift - 1) + qint64(f.yMove) + box.height() - 1;
  if (shown.designed() && right <= shown.room.right() && bottom <= shown.room.bottom()) return {};
  return shown.room;
}

// A random place where a box of `size` lies whole in `room`; a room too small for it holds its
// top-left corner.
QPoint drawIn(const QRect& room, QSize size) {
  const int spanX = std::max(0, room.width() - size.width()), spanY = std::max(0, room.height() - size.height());
  const int dx = std::min(int(rng().next() * (spanX + 1)), spanX);
  const int dy = std::min(int(rng().next() * (spanY + 1)), spanY);
  return room.topLeft() + QPoint(dx, dy);
}

// A candidate by the formula over the window of size `area`, or, where `room` is given, for a
// tile of `size` in it.
QPoint drawPlace(const Formula& f, QSize area, const QRect& room, QSize size) {
  if (!room.isEmpty()) return drawIn(room, size);
  const qint64 x = foldedDraw(area.width(), f.xShift);
  return {int(x), int(foldedDraw(area.height(), f.yShift) + f.yMove)};
}

// Clears IsBusy on every way out.
struct BusyGuard {
  PlacerState& s;
  explicit BusyGuard(PlacerState& st) : s(st) { s.IsBusy = true; }
  ~BusyGuard() { s.IsBusy = false; }
};

}  // namespace

namespace placer_detail {
// Keeps the cached grid in step with the canvas: the placers append to it as they make tiles,
// and check it against the tiles at the start of a call and whenever the tile count shows an
// outside change. Outside the unnamed namespace: the spread's search derives from it.
class GridView {
 public:
  explicit GridView(const PlaceTarget& t) : t_(t), c_(t.placerGrid()) { sync(); }
  void sync() {
    const int n = t_.tileCount();
    const size_t kept = c_.corners.size();
    const std::optional<quint64> version = t_.layoutVersion();
    // Nothing moved and nothing came: the usual case between two tiles of a spread.
    if (version && version == c_.version && size_t(std::max(n, 0)) == kept && t_.area() == c_.room) return;
    bool same = kept <= size_t(std::max(n, 0));
    if (same && !(version && version == c_.version))
      for (size_t i = 0; same && i < kept; ++i)
        same = t_.tileCorner(int(i)) == c_.corners[i] && t_.tileExtent(int(i)) == c_.widths[i];
    // The cells cover the room the placers draw in, with a tile's margin round it; a window of
    // another size gets its cells laid anew.
    const QSize room = t_.area();
    if (!same || room != c_.room) {
      c_.corners.clear();
      c_.widths.clear();
      c_.room = room;
      c_.grid.clear(-TileBoxRight - 64, -TileBoxBottom - 64, room.width() + 200, room.height() + 300);
    }
    c_.version = version;
    for (int i = int(c_.corners.size()); i < n; ++i) add(t_.tileCorner(i), t_.tileExtent(i));
  }
  bool meets(qint64 x, qint64 y, qint64 x2, qint64 y2) const { return c_.grid.meets(x, y, x2, y2); }
  bool meetsWhole(const QRect& box) const {
    return c_.grid.meetsWhole(box.left(), box.top(), box.right(), box.bottom());
  }
  void placed(int x, int y) {
    // Only when the target took the tile where it was asked to: the count and the last
    // corner tell.
    const int n = t_.tileCount();
    if (size_t(n) == c_.corners.size() + 1 && t_.tileCorner(n - 1) == QPoint(x, y))
      add(QPoint(x, y), t_.tileExtent(n - 1));
    else
      sync();
  }

 private:
  void add(QPoint p, int width) {
    c_.corners.push_back(p);
    c_.widths.push_back(width);
    c_.grid.add(p.x(), p.y(), width);
  }
  const PlaceTarget& t_;
  PlacerGridCache& c_;
};
}  // namespace placer_detail

namespace {
using placer_detail::GridView;

// Where a candidate is drawn in the part of the canvas that shows, a box is free where it
// meets no tile as wide as that is drawn, and lies clear of the welcome note while the note
// shows: there every tile laid is read whole.
bool freeInRoom(const GridView& grid, const QRect& note, const QRect& box) {
  return !grid.meetsWhole(box) && !note.intersects(box);
}
}  // namespace

qint32 effectivePlaceTries(const PlacerState& state) {
  qint32 v = state.MaxPlaceTries;
  return v > 0 ? v : DefaultPlaceTries;
}

int morphemeBoxWidth(quint32 backColor, const QString& text) {
  const auto len = text.size();
  if (backColor == PrefixBack && len <= 2) return 30;
  if (backColor == SuffixBack && len <= 2) return 29;
  if (backColor == StemBack && len >= 7) return 39;
  return 37;
}

void OverlapGrid::clear(int left, int top, int right, int bottom) {
  // Only the cells that hold a corner are reset: a large room's heads stay untouched.
  for (const QPoint& p : corners_) heads_[size_t(cellOf(p))] = -1;
  corners_.clear();
  links_.clear();
  widths_.clear();
  widest_ = TileBoxRight + 1;
  left_ = left;
  top_ = top;
  // A room beyond any screen gets no more cells than this; the border cells take the rest.
  constexpr qint64 MaxCells = 1024;
  columns_ = int(std::clamp<qint64>((qint64(right) - left) / Cell + 1, 1, MaxCells));
  rows_ = int(std::clamp<qint64>((qint64(bottom) - top) / Cell + 1, 1, MaxCells));
  heads_.resize(size_t(columns_) * size_t(rows_), -1);
  count_ = 0;
}

void OverlapGrid::add(int left, int top, int width) {
  if (heads_.empty()) clear();
  ++count_;
  width = std::max(width, 1);
  widest_ = std::max(widest_, width);
  const QPoint p(left, top);
  int& head = heads_[size_t(cellOf(p))];
  for (int i = head; i >= 0; i = links_[size_t(i)])
    if (corners_[size_t(i)] == p) {
      widths_[size_t(i)] = std::max(widths_[size_t(i)], width);
      return;
    }
  links_.push_back(head);
  head = int(corners_.size());
  corners_.push_back(p);
  widths_.push_back(width);
}

void NoTilvexCollision(PlaceTarget& t, int count) {
  PlacerState& st = t.placerState();
  if (st.IsBusy) return;
  BusyGuard busy(st);
  const qint32 limit = effectivePlaceTries(st);
  GridView grid(t);
  int listPos = 0;
  qint64 attempts = 0;
  for (int i = 0; i < count; ++i) {
    qint64 x = 0, y = 0;
    for (;;) {
      // A deal keeps its formula: the stems the canvas does not show go where it shows them
      // afterwards, between the home rows (KeepTilesInView).
      const QSize a = t.area();
      x = foldedDraw(a.width(), 100);
      y = foldedDraw(a.height(), 185) + 35;
      const bool free = !grid.meets(x, y, x + TileBoxRight, y + TileBoxBottom);
      // The limit counts over the whole call; the attempt that reaches it makes no tile,
      // free or not.
      if (++attempts == limit) return;
      if (free) break;
    }
    const int n = t.stemCount();
    QString text;
    if (!t.allInOrder()) {
      if (n <= 0) return;  // nothing to place from
      text = t.stem(rng().below(n));
    } else {
      if (listPos >= n) return;
      text = t.stem(listPos++);
    }
    t.setCounter(0, t.counter(0) + 1);
    t.makeTile(static_cast<int>(x), static_cast<int>(y), text, StemBack, StemFore);
    grid.placed(static_cast<int>(x), static_cast<int>(y));
  }
}

namespace {
// A random place where a tile of `size` covers none of the grid's and stays out of `covered`,
// at the attempt limit the last one drawn.
QPoint freePlaceOn(const GridView& grid, const PlaceTarget& t, QSize size, const QRect& covered = QRect()) {
  const qint32 limit = effectivePlaceTries(t.placerState());
  const QRect room = drawRoom(t, FreeFormula, TileBox);
  const QRect note = room.isEmpty() ? QRect() : t.shownPart().note;
  qint64 x = 0, y = 0;
  for (qint32 tries = 0; tries < limit; ++tries) {
    const QPoint p = drawPlace(FreeFormula, t.area(), room, size.expandedTo(TileBox));
    x = p.x();
    y = p.y();
    const bool hidden = covered.isValid() && x <= covered.right() && covered.left() <= x + TileBoxRight &&
                        y <= covered.bottom() && covered.top() <= y + TileBoxBottom;
    if (hidden) continue;
    if (room.isEmpty() ? !grid.meets(x, y, x + TileBoxRight, y + TileBoxBottom)
                       : freeInRoom(grid, note, QRect(p, size.expandedTo(TileBox))))
      break;
  }
  return QPoint(static_cast<int>(x), static_cast<int>(y));
}
}  // namespace

void NoTilvexCollision2(PlaceTarget& t, int count, const QString& text) {
  PlacerState& st = t.placerState();
  if (st.IsBusy) return;
  BusyGuard busy(st);
  GridView grid(t);
  const QSize size(TileExtent(text), MorphemeTile::Height);
  for (int i = 0; i < count; ++i) {
    const QPoint p = freePlaceOn(grid, t, size);
    t.makeTile(p.x(), p.y(), text, StemBack, StemFore);
    grid.placed(p.x(), p.y());
  }
}

QPoint FreeTilePlace(const PlaceTarget& t) {
  const GridView grid(t);
  return freePlaceOn(grid, t, TileBox, t.coveredPart());
}

QPoint FreePlaceIn(const PlaceTarget& t, const QRect& room, QSize size, const QRect& clearOf, bool* found) {
  const GridView grid(t);
  const qint32 limit = effectivePlaceTries(t.placerState());
  QPoint p = room.topLeft();
  std::optional<QPoint> offClear;
  bool free = false;
  for (qint32 tries = 0; tries < limit && !free; ++tries) {
    p = drawIn(room, size);
    if (clearOf.isValid() && clearOf.intersects(QRect(p, size))) continue;
    offClear = p;
    free = !grid.meetsWhole(QRect(p, size));
  }
  if (found) *found = free;
  return offClear.value_or(p);
}

QString placeQuestionText(bool again, int placed, int rest) {
  const QString br = QStringLiteral("\r\n\r\n");
  auto morphemes = [](int n) { return text::counted(n, QStringLiteral("Morphem"), QStringLiteral("Morpheme")); };
  QString head = again ? QStringLiteral("Ich habe es noch einmal probiert.") + br +
                             QStringLiteral("Ich habe jetzt %1 ohne Überdeckung platziert.").arg(morphemes(placed))
                       : QStringLiteral("Ich habe %1 ohne Überdeckung platziert.").arg(morphemes(placed));
  return head + br +
         QStringLiteral("Es ist schwierig, ausreichend freien Platz für das Anordnen der übrigen Morpheme zu finden.") +
         br + QStringLiteral("Soll ich noch einmal versuchen, die restlichen Morpheme (%1) anzuordnen?").arg(rest);
}

struct MorphemeSearch::Grid : GridView {
  using GridView::GridView;
};

MorphemeSearch::MorphemeSearch(PlaceTarget& t) : t_(t), grid_(std::make_unique<Grid>(t)) {}
MorphemeSearch::~MorphemeSearch() = default;

void MorphemeSearch::sync() { grid_->sync(); }
void MorphemeSearch::placed(QPoint p) { grid_->placed(p.x(), p.y()); }

std::optional<QPoint> MorphemeSearch::find(int boxWidth, int placed, int total, const AroundQuestion& around,
                                           int extent) {
  const qint32 limit = effectivePlaceTries(t_.placerState());
  // The room is read once: nothing resizes the window during a search but the question.
  const QSize box(boxWidth + 1, TileBoxBottom + 1), tile = box.expandedTo(QSize(extent, MorphemeTile::Height));
  QSize a = t_.area();
  QRect room = drawRoom(t_, SearchFormula, box);
  QRect note = room.isEmpty() ? QRect() : t_.shownPart().note;
  qint32 attempts = 0;
  bool asked = false;
  for (;;) {
    const QPoint p = drawPlace(SearchFormula, a, room, tile);
    const qint64 x = p.x(), y = p.y();
    const bool free = room.isEmpty() ? !grid_->meets(x, y, x + boxWidth, y + TileBoxBottom)
                                     : freeInRoom(*grid_, note, QRect(p, tile));
    // The attempt that reaches the limit asks, free or not; after a Yes a free place is taken.
    if (++attempts == limit) {
      if (around) around(true);
      const int answer = standardMessage(placeQuestionText(asked, placed, total - placed), BtnYesNoCancel, IconNone,
                                         QStringLiteral("Kalvento"));
      asked = true;
      // The question's own event loop may have changed the canvas or the window.
      grid_->sync();
      a = t_.area();
      room = drawRoom(t_, SearchFormula, box);
      note = room.isEmpty() ? QRect() : t_.shownPart().note;
      if (answer != AnsYes) return std::nullopt;
      if (around) around(false);
      attempts = 0;
    }
    if (free) return QPoint(int(x), int(y));
  }
}

}  // namespace kv
