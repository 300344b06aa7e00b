#include "canvas/tilefocus.h"

#include "canvas/canvashost.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kv {

namespace {

// Whether `over` covers the whole of `under`.
bool covers(const MorphemeTile& over, const MorphemeTile& under) {
  return over.xLeft() <= under.xLeft() && over.yTop() <= under.yTop() && over.right() >= under.right() &&
         over.bottom() >= under.bottom();
}

// Twice the centre, so no half pixel is lost.
QPoint centre2(const MorphemeTile& t) { return QPoint(t.xLeft() + t.right(), t.yTop() + t.bottom()); }

// The gap between the spans [a1, a2] and [b1, b2]; 0 where they overlap.
qint64 gap(qint64 a1, qint64 a2, qint64 b1, qint64 b2) { return std::max<qint64>({0, b1 - a2, a1 - b2}); }

// The tiles of the kind the filter shows (or all), in drawing order, those under others too.
std::vector<TileRef> drawnTiles(const CanvasState& board) {
  std::vector<TileRef> drawn;
  const int filter = PressedKind(board);
  for (const TileRef& t : board.MorphemeColl) {
    const int kind = kindOfColor(t->BGColor());
    if (kind < 0) continue;
    if (filter == KindAll || filter < 0 || kind == filter) drawn.push_back(t);
  }
  return drawn;
}

}  // namespace

std::vector<TileRef> ShownTiles(const CanvasState& board) {
  const std::vector<TileRef> drawn = drawnTiles(board);
  // Each tile is filed under the cells of a coarse grid that its box touches: a tile covering
  // another touches the cell of the other's top-left corner, so only that cell's tiles are
  // compared (a spread holds thousands of tiles).
  constexpr qint64 Cell = 64;
  auto cell = [](int v) { return v >= 0 ? v / Cell : -((Cell - 1 - v) / Cell); };
  auto key = [](qint64 cx, qint64 cy) { return (quint64(quint32(qint32(cx))) << 32) | quint32(qint32(cy)); };
  QHash<quint64, std::vector<size_t>> cells;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const MorphemeTile& t = *drawn[i];
    for (qint64 cy = cell(t.yTop()); cy <= cell(t.bottom()); ++cy)
      for (qint64 cx = cell(t.xLeft()); cx <= cell(t.right()); ++cx) cells[key(cx, cy)].push_back(i);
  }
  // The tile the keys carry shows over all others in the proxy that carries it.
  const TileRef carried = board.keyFocus.carrying ? board.keyFocus.tile.lock() : nullptr;
  std::vector<TileRef> out;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const std::vector<size_t>& here = cells[key(cell(drawn[i]->xLeft()), cell(drawn[i]->yTop()))];
    const bool hidden = drawn[i] != carried && std::any_of(here.begin(), here.end(), [&](size_t j) {
                          return j > i && covers(*drawn[j], *drawn[i]);
                        });
    if (!hidden) out.push_back(drawn[i]);
  }
  return out;
}

TileRef NearestTileToward(const std::vector<TileRef>& tiles, const MorphemeTile& from, KeyDirection d) {
  const bool across = d == KeyDirection::Left || d == KeyDirection::Right;
  const bool forward = d == KeyDirection::Right || d == KeyDirection::Down;
  const QPoint c0 = centre2(from);
  TileRef best;
  qint64 bestScore = std::numeric_limits<qint64>::max(), bestDistance = 0;
  for (const TileRef& t : tiles) {
    if (t.get() == &from) continue;
    const QPoint c = centre2(*t);
    const qint64 ahead = across ? c.x() - c0.x() : c.y() - c0.y();
    if (forward ? ahead <= 0 : ahead >= 0) continue;
    const qint64 along = across ? gap(from.xLeft(), from.right(), t->xLeft(), t->right())
                                : gap(from.yTop(), from.bottom(), t->yTop(), t->bottom());
    const qint64 side = across ? gap(from.yTop(), from.bottom(), t->yTop(), t->bottom())
                               : gap(from.xLeft(), from.right(), t->xLeft(), t->right());
    const qint64 dx = c.x() - c0.x(), dy = c.y() - c0.y();
    // A tile far to the side is no step in this direction, however far ahead it lies: only
    // the row (or column) itself and what lies within 45 degrees of the arrow count.
    const qint64 aside = across ? dy : dx;
    if (side > 0 && std::abs(aside) > std::abs(ahead)) continue;
    const qint64 score = along + 3 * side;
    const qint64 distance = dx * dx + dy * dy;
    if (score < bestScore || (score == bestScore && distance < bestDistance)) {
      best = t;
      bestScore = score;
      bestDistance = distance;
    }
  }
  return best;
}

TileRef FocusedTile(const CanvasState& board) {
  const TileRef t = board.keyFocus.tile.lock();
  if (!t) return nullptr;
  const std::vector<TileRef> shown = ShownTiles(board);
  return std::find(shown.begin(), shown.end(), t) != shown.end() ? t : nullptr;
}

TileRef MoveTileFocus(CanvasState& board, KeyDirection d) {
  const std::vector<TileRef> shown = ShownTiles(board);
  TileRef now = board.keyFocus.tile.lock();
  if (now && std::find(shown.begin(), shown.end(), now) == shown.end()) now = nullptr;
  if (board.keyFocus.carrying) return now;
  TileRef next;
  if (now) {
    next = NearestTileToward(shown, *now, d);
    if (!next) next = now;
  } else if (!shown.empty() && board.keyFocus.left) {
    const QPoint was = *board.keyFocus.left;
    next = *std::min_element(shown.begin(), shown.end(), [&](const TileRef& a, const TileRef& b) {
      const auto distance = [&](const TileRef& t) {
        const QPoint d = centre2(*t) - was;
        return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
      };
      return distance(a) < distance(b);
    });
  } else if (!shown.empty()) {
    next = *std::min_element(shown.begin(), shown.end(), [](const TileRef& a, const TileRef& b) {
      return std::pair(a->yTop(), a->xLeft()) < std::pair(b->yTop(), b->xLeft());
    });
  }
  board.keyFocus.tile = next;
  if (next) board.keyFocus.left.reset();
  return next;
}

bool TakeTileFocusAway(CanvasState& board) {
  const TileRef now = FocusedTile(board);
  if (!now || board.keyFocus.carrying) return false;
  board.keyFocus.left = centre2(*now);
  board.keyFocus.tile.reset();
  return true;
}

QPoint CarryStep(QPoint at, KeyDirection d, int step) {
  switch (d) {
    case KeyDirection::Left:
      return at - QPoint(step, 0);
    case KeyDirection::Right:
      return at + QPoint(step, 0);
    case KeyDirection::Up:
      return at - QPoint(0, step);
    case KeyDirection::Down:
      return at + QPoint(0, step);
  }
  return at;
}

QString PlaceInWords(const MorphemeTile& tile, QSize area) {
  const QPoint c = centre2(tile);
  // Thirds of the area; a centre outside it counts to the nearest third.
  const auto third = [](qint64 twice, int length) {
    if (length <= 0) return 1;
    return int(std::clamp<qint64>(twice * 3 / (2 * qint64(length)), 0, 2));
  };
  static const char* const places[3][3] = {{"oben links", "oben in der Mitte", "oben rechts"},
                                           {"in der Mitte links", "in der Mitte", "in der Mitte rechts"},
                                           {"unten links", "unten in der Mitte", "unten rechts"}};
  return QString::fromLatin1(places[third(c.y(), area.height())][third(c.x(), area.width())]);
}

QString CarriedPlaceInWords(const CanvasState& board) {
  const TileRef carried = board.keyFocus.tile.lock();
  if (!board.keyFocus.carrying || !carried) return {};
  if (board.drag.toWordBox) return QStringLiteral("über dem Wortfeld");
  QString said = PlaceInWords(*carried, clientSize(board));
  // The tile it would cover if put down: the topmost under its centre, also one that it hides
  // now and that no arrow key reaches.
  const QPoint c = centre2(*carried) / 2;
  const std::vector<TileRef> drawn = drawnTiles(board);
  const auto under = std::find_if(drawn.rbegin(), drawn.rend(),
                                  [&](const TileRef& t) { return t != carried && t->Inside(c.x(), c.y()); });
  if (under != drawn.rend()) said += QStringLiteral(", über ") + (*under)->txt();
  return said;
}

void RingLaidTile(CanvasState& board, const TileRef& tile) {
  if (!tile) return;
  CanvasHost* host = board.host;
  if (!board.keyFocus.carrying) {
    board.keyFocus.tile = tile;
    board.keyFocus.left.reset();
    if (host) host->tileFocusMoved();
  }
  if (host) host->tellReader(tile->txt() + QStringLiteral(" liegt jetzt ") + PlaceInWords(*tile, clientSize(board)));
}

}  // namespace kv
