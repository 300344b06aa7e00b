#include "fill/placer.h"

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
// is built anew. The grid depends on nothing but the corners, so this check is exact. A
// target that tells its layout version spares the check while the version stays: comparing
// every corner on each call would make a spread's cost grow with the square of its tiles.
struct PlacerGridCache {
  std::vector<QPoint> corners;
  std::optional<quint64> version;  // of the target when the corners were last known right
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

// Clears IsBusy on every way out.
struct BusyGuard {
  PlacerState& s;
  explicit BusyGuard(PlacerState& st) : s(st) { s.IsBusy = true; }
  ~BusyGuard() { s.IsBusy = false; }
};

// Keeps the cached grid in step with the canvas: the placers append to it as they make tiles,
// and check it against the tiles at the start of a call, after an event pass and whenever the
// tile count shows an outside change.
class GridView {
 public:
  explicit GridView(const PlaceTarget& t) : t_(t), c_(t.placerGrid()) { sync(); }
  void sync() {
    const int n = t_.tileCount();
    const size_t kept = c_.corners.size();
    const std::optional<quint64> version = t_.layoutVersion();
    bool same = kept <= size_t(std::max(n, 0));
    if (same && !(version && version == c_.version))
      for (size_t i = 0; same && i < kept; ++i) same = t_.tileCorner(int(i)) == c_.corners[i];
    if (!same) {
      c_.corners.clear();
      c_.grid.clear();
    }
    c_.version = version;
    for (int i = int(c_.corners.size()); i < n; ++i) add(t_.tileCorner(i));
  }
  bool meets(qint64 x, qint64 y, qint64 x2, qint64 y2) {
    if (c_.corners.size() != size_t(t_.tileCount())) sync();
    return c_.grid.meets(x, y, x2, y2);
  }
  void placed(int x, int y) {
    // Only when the target took the tile where it was asked to: the count and the last
    // corner tell.
    const int n = t_.tileCount();
    if (size_t(n) == c_.corners.size() + 1 && t_.tileCorner(n - 1) == QPoint(x, y)) add(QPoint(x, y));
    else sync();
  }

 private:
  void add(QPoint p) {
    c_.corners.push_back(p);
    c_.grid.add(p.x(), p.y());
  }
  const PlaceTarget& t_;
  PlacerGridCache& c_;
};

int sumOfKinds(const PlaceTarget& t) { return t.counter(0) + t.counter(1) + t.counter(2); }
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

void OverlapGrid::clear() {
  cells_.clear();
  count_ = 0;
}

void OverlapGrid::add(int left, int top) {
  ++count_;
  auto& v = cells_[key(cellOf(left), cellOf(top))];
  const QPoint p(left, top);
  for (const QPoint& q : v)
    if (q == p) return;
  v.push_back(p);
}

bool OverlapGrid::meets(qint64 x, qint64 y, qint64 x2, qint64 y2) const {
  if (cells_.empty()) return false;
  // A tile meets the candidate exactly when its corner lies in this rectangle.
  const qint64 lx = x - TileBoxRight, ly = y - TileBoxBottom;
  for (qint64 cy = cellOf(ly), cy2 = cellOf(y2); cy <= cy2; ++cy) {
    for (qint64 cx = cellOf(lx), cx2 = cellOf(x2); cx <= cx2; ++cx) {
      auto it = cells_.find(key(cx, cy));
      if (it == cells_.end()) continue;
      for (const QPoint& p : it->second)
        if (candidateMeetsTile(p.x(), p.y(), x, y, x2, y2)) return true;
    }
  }
  return false;
}

bool checkOverlapInList(const PlaceTarget& t, qint64 x, qint64 y, qint64 x2, qint64 y2) {
  for (int i = 0, n = t.tileCount(); i < n; ++i) {
    const QPoint p = t.tileCorner(i);
    if (candidateMeetsTile(p.x(), p.y(), x, y, x2, y2)) return true;
  }
  return false;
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

void NoTilvexCollision2(PlaceTarget& t, int count, const QString& text) {
  PlacerState& st = t.placerState();
  if (st.IsBusy) return;
  BusyGuard busy(st);
  const qint32 limit = effectivePlaceTries(st);
  GridView grid(t);
  for (int i = 0; i < count; ++i) {
    qint64 x = 0, y = 0;
    for (qint32 tries = 0; tries < limit; ++tries) {
      const QSize a = t.area();
      x = foldedDraw(a.width(), 100);
      y = foldedDraw(a.height(), 155) + 35;
      if (!grid.meets(x, y, x + TileBoxRight, y + TileBoxBottom)) break;
    }
    t.makeTile(static_cast<int>(x), static_cast<int>(y), text, StemBack, StemFore);
    grid.placed(static_cast<int>(x), static_cast<int>(y));
  }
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

bool MorphemeCollision(PlaceTarget& t, int count, const QString& text, quint32 back, quint32 fore,
                       int total) {
  PlacerState& st = t.placerState();
  if (st.IsBusy) return false;
  st.IsBusy = true;
  t.setCancelRequested(false);
  const qint32 limit = effectivePlaceTries(st);
  const int w = morphemeBoxWidth(back, text);
  GridView grid(t);

  auto stop = [&]() {
    t.setCounter(3, sumOfKinds(t));
    st.IsBusy = false;
    t.showCancelLabel(false);
    return true;
  };

  for (int i = 0; i < count; ++i) {
    if (t.cancelRequested()) return stop();
    qint32 attempts = 0;
    bool asked = false;
    qint64 x = 0, y = 0;
    bool free = false;
    do {
      if (t.cancelRequested()) return stop();
      const QSize a = t.area();
      x = foldedDraw(a.width(), 40);
      y = foldedDraw(a.height(), 100) - 2;
      free = !grid.meets(x, y, x + w, y + TileBoxBottom);
      if (++attempts == limit) {
        t.redrawAll();
        t.lockCanvas(false);
        t.setCounter(3, sumOfKinds(t));
        const int placed = t.counter(3);
        const QString q = placeQuestionText(asked, placed, total - placed);
        asked = true;
        const int answer = standardMessage(q, BtnYesNoCancel, IconNone, QStringLiteral("Kalvento"));
        t.pumpEvents();
        grid.sync();
        if (answer != AnsYes) {
          t.setCounter(3, sumOfKinds(t));
          t.showCancelLabel(false);
          t.setCancelRequested(false);
          st.IsBusy = false;
          return true;
        }
        t.lockCanvas(true);
        t.showCancelLabel(true);
        t.setCancelRequested(false);
        attempts = 0;
      }
      if (t.inputPending()) {
        t.pumpEvents();
        grid.sync();
      }
    } while (!free);
    t.makeTile(static_cast<int>(x), static_cast<int>(y), text, back, fore);
    grid.placed(static_cast<int>(x), static_cast<int>(y));
    t.setCounter(3, sumOfKinds(t) + 1);
  }
  st.IsBusy = false;
  return false;
}

}  // namespace kv
