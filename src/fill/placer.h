#pragma once
// Random placement of tiles where they cover no tile already on the canvas.
//
// Every tile counts as a fixed box of 39 x 26 pixels from its top-left corner, whatever the
// width of its text, so a long stem can have a later tile placed over its right end. Two boxes
// meet when they share at least one pixel; touching at an edge pixel counts.
//
// The spreads and a tile made by key draw their candidates by their formulas over the window's
// inner size, as designed, where the window is the designed one and the part of the canvas that
// shows holds every box the formula gives. Elsewhere (a small screen, a large scale: the tool
// bar lies over more of the canvas) a candidate is drawn anywhere in the part that shows, where
// the tile lies whole, and there every tile counts as wide as it is drawn and the welcome note
// counts as taken while it shows: no tile laid there lies on another or under the note. A deal
// keeps its formula everywhere: what it lays beyond the part that shows, under the note or on
// another stem it dealt is dealt again there (fill/fillops.h, KeepTilesInView).
#include "fill/homerows.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

// Kept with the target the placers work on; the backup writer holds IsBusy through the
// window's target while it writes.
struct PlacerState {
  bool IsBusy = false;
  // Attempts before a placer gives up or asks; set from the setting MaxTriesToPlace x 1000.
  qint32 MaxPlaceTries = 1000;
  // The learner asked to stop a long preparation ("X" label, Esc); the loops that poll it
  // clear it.
  bool CancelRequested = false;
};
// The attempt limit in force: a limit of 0 or less would never be reached, so a full canvas
// would freeze the program; it means the default of 1000 tries instead.
qint32 effectivePlaceTries(const PlacerState& state);
constexpr qint32 DefaultPlaceTries = 1000;

constexpr int TileBoxRight = 38;   // a box covers xLeft .. xLeft + 38
constexpr int TileBoxBottom = 25;  // and yTop .. yTop + 25

// Does the candidate (inclusive pixels x..x2, y..y2) meet the box of a tile at (left, top)?
inline bool candidateMeetsTile(qint64 left, qint64 top, qint64 x, qint64 y, qint64 x2, qint64 y2) {
  return x <= left + TileBoxRight && left <= x2 && y <= top + TileBoxBottom && top <= y2;
}

// Width of the candidate box the morpheme search tests for a tile of this kind and text.
int morphemeBoxWidth(quint32 backColor, const QString& text);

// Answers the same question as walking every tile, from a flat grid of cells that hold the
// tiles' top-left corners: a query looks at a handful of cells whatever the number of tiles.
// The cells cover the bounds given at the last clear; a corner outside them goes to the nearest
// border cell and a query is held to the same cells, so the answer stays exact anywhere and only
// slows where many corners lie outside.
class OverlapGrid {
 public:
  // Empties the grid and lays its cells over x in [left, right], y in [top, bottom].
  void clear(int left = 0, int top = 0, int right = 1024, int bottom = 768);
  // A tile at (left, top) `width` pixels wide; the fixed box counts for `meets` whatever it is.
  void add(int left, int top, int width = TileBoxRight + 1);
  // Does the candidate meet a tile's fixed box?
  bool meets(qint64 x, qint64 y, qint64 x2, qint64 y2) const {
    if (count_ == 0) return false;
    // A tile meets the candidate exactly when its corner lies in this rectangle.
    const int c1 = column(x - TileBoxRight), c2 = column(x2);
    for (int r = row(y - TileBoxBottom), r2 = row(y2); r <= r2; ++r) {
      const int* line = heads_.data() + size_t(r) * size_t(columns_);
      for (int c = c1; c <= c2; ++c)
        for (int i = line[c]; i >= 0; i = links_[size_t(i)]) {
          const QPoint p = corners_[size_t(i)];
          if (candidateMeetsTile(p.x(), p.y(), x, y, x2, y2)) return true;
        }
    }
    return false;
  }
  // Does the candidate meet a tile as wide as it is drawn (of tiles stacked on one corner, the
  // widest)?
  bool meetsWhole(qint64 x, qint64 y, qint64 x2, qint64 y2) const {
    if (count_ == 0) return false;
    const int c1 = column(x - widest_ + 1), c2 = column(x2);
    for (int r = row(y - TileBoxBottom), r2 = row(y2); r <= r2; ++r) {
      const int* line = heads_.data() + size_t(r) * size_t(columns_);
      for (int c = c1; c <= c2; ++c)
        for (int i = line[c]; i >= 0; i = links_[size_t(i)]) {
          const QPoint p = corners_[size_t(i)];
          if (x < p.x() + widths_[size_t(i)] && p.x() <= x2 && y <= p.y() + TileBoxBottom && p.y() <= y2) return true;
        }
    }
    return false;
  }
  int size() const { return count_; }

 private:
  static constexpr int Cell = 64;
  int column(qint64 x) const {
    const qint64 c = x < left_ ? 0 : (x - left_) / Cell;
    return int(c < columns_ - 1 ? c : columns_ - 1);
  }
  int row(qint64 y) const {
    const qint64 r = y < top_ ? 0 : (y - top_) / Cell;
    return int(r < rows_ - 1 ? r : rows_ - 1);
  }
  int cellOf(QPoint p) const { return row(p.y()) * columns_ + column(p.x()); }
  // Each cell heads a chain of its distinct corners (tiles stacked on one place cost one
  // entry), linked through `links_`: three flat arrays, so a query reads little memory and a
  // grid built again keeps their room and allocates next to nothing.
  std::vector<int> heads_;       // per cell: the corner added last, -1 for none
  std::vector<QPoint> corners_;  // the distinct corners, in the order added
  std::vector<int> links_;       // per corner: the one added before it in its cell, -1 for none
  std::vector<int> widths_;      // per corner: the widest tile on it
  int widest_ = TileBoxRight + 1;
  qint64 left_ = 0, top_ = 0;
  int columns_ = 0, rows_ = 0;
  int count_ = 0;
};

struct PlacerGridCache;  // placer.cpp

// What the placers need of the window that holds the canvas.
class PlaceTarget {
 public:
  PlaceTarget();
  virtual ~PlaceTarget();
  // A copy, or a target given other tiles wholesale, builds its grid afresh; the placer
  // state goes with it.
  PlaceTarget(const PlaceTarget&);
  PlaceTarget& operator=(const PlaceTarget&);
  // The tiles now on the canvas, in order (their top-left corners).
  virtual int tileCount() const = 0;
  virtual QPoint tileCorner(int index) const = 0;
  // Its width as drawn, which the placers keep clear of where they draw in the part of the
  // canvas that shows (the fixed box's where a target does not tell).
  virtual int tileExtent(int) const { return TileBoxRight + 1; }
  // A number that changes whenever a tile already on the canvas may have moved, gone or
  // changed places with another; appending tiles leaves it. Unknown (nullopt): the placers
  // compare every corner they know of with the canvas before they use it.
  virtual std::optional<quint64> layoutVersion() const { return std::nullopt; }
  // Inner size of the main window (W, H), read for every candidate.
  virtual QSize area() const = 0;
  // A part of the canvas that lies under something else for now (the spelling tip): a tile
  // made from a key is not put there, where neither it nor its ring would be seen. Empty when
  // nothing covers the canvas.
  virtual QRect coveredPart() const { return {}; }
  // The part of the canvas that shows and the welcome note's corner in it; empty while the
  // whole canvas shows (or the window has not been laid out).
  virtual ShownPart shownPart() const { return {}; }
  // Makes, draws and appends one tile.
  virtual void makeTile(int x, int y, const QString& text, quint32 back, quint32 fore) = 0;
  // Kind counters 0 stems, 1 prefixes, 2 suffixes, 3 total.
  virtual int counter(int kind) const = 0;
  virtual void setCounter(int kind, int value) = 0;
  // "Alle": stems are taken in list order rather than at random.
  virtual bool allInOrder() const = 0;
  virtual int stemCount() const = 0;
  virtual QString stem(int index) const = 0;
  virtual void redrawAll() = 0;
  // Suspends (true) or resumes (false) the painting of the canvas.
  virtual void lockCanvas(bool lock) = 0;
  virtual bool cancelRequested() const = 0;
  virtual void setCancelRequested(bool on) = 0;

  // The placers' overlap grid of this target's tiles, kept from one call to the next.
  PlacerGridCache& placerGrid() const;
  // The busy flag, the attempt limit and the stop request of the placers on this target.
  PlacerState& placerState() { return placer_; }
  const PlacerState& placerState() const { return placer_; }

 private:
  mutable std::unique_ptr<PlacerGridCache> grid_;
  PlacerState placer_;
};

// Places up to `count` stems from the stem list; ends silently at the attempt limit (counted
// over the whole call).
void NoTilvexCollision(PlaceTarget& t, int count);
// Places `count` stems with one text. Bounded by the attempt limit per stem: at the limit the
// stem goes to its last candidate place, so a stem handed in by a spread is never lost.
void NoTilvexCollision2(PlaceTarget& t, int count, const QString& text);
// A free place for one more tile, drawn as NoTilvexCollision2 draws a stem's (at the attempt
// limit, the last place drawn), outside the target's covered part: where a tile made from the
// keyboard goes, which has no pointer to stand by.
QPoint FreeTilePlace(const PlaceTarget& t);
// A random place for a box of `size` whole inside `room`, on no tile of the target (as wide as
// each is drawn) and off `clearOf` where one is found within the attempt limit (else the last
// one drawn off `clearOf`, else the last one drawn; `found` tells which); a room too small for
// the box holds its top-left corner.
QPoint FreePlaceIn(const PlaceTarget& t, const QRect& room, QSize size, const QRect& clearOf = QRect(),
                   bool* found = nullptr);
// The search for free places of tiles of any kind, one tile at a time, on the target's grid:
// candidates are drawn until one is free, and at the attempt limit the learner is asked whether
// to go on. Nothing runs between two searches unless the caller lets it: after events ran, the
// caller syncs before the next search.
class MorphemeSearch {
 public:
  // Around the question: called with true before it is asked and with false after a Yes.
  using AroundQuestion = std::function<void(bool asking)>;
  explicit MorphemeSearch(PlaceTarget& t);
  ~MorphemeSearch();
  // Learns the tiles the canvas gained, lost or moved since the last search.
  void sync();
  // A free place for a box `boxWidth` wide; `placed` of `total` tiles are placed so far (the
  // question says so). Nothing when the learner declined to go on. Drawn in the part of the
  // canvas that shows, the tile lies whole there at its own width `extent` (at least the box's).
  std::optional<QPoint> find(int boxWidth, int placed, int total, const AroundQuestion& around, int extent = 0);
  // The target took a tile at `p` (appended last).
  void placed(QPoint p);

 private:
  PlaceTarget& t_;
  struct Grid;
  std::unique_ptr<Grid> grid_;
};

// The question the search asks at its attempt limit.
QString placeQuestionText(bool again, int placed, int rest);

}  // namespace kv
