#include "canvas/tilekeys.h"

#include "canvas/canvasstate.h"
#include "canvas/drag.h"
#include "canvas/mousehandler.h"
#include "canvas/tilefocus.h"
#include "core/buttonkeys.h"

#include <QKeyEvent>
#include <algorithm>
#include <optional>

namespace kv {

namespace {

// A carried tile goes this far for one arrow press; with Shift one pixel, to lay it flush.
constexpr int CarryPixels = 10;

std::optional<KeyDirection> directionOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return KeyDirection::Left;
    case Qt::Key_Right:
      return KeyDirection::Right;
    case Qt::Key_Up:
      return KeyDirection::Up;
    case Qt::Key_Down:
      return KeyDirection::Down;
    default:
      return std::nullopt;
  }
}

bool pickUp(CanvasState& s) {
  const TileRef tile = FocusedTile(s);
  if (!tile || !s.CanvasInputEnabled) return false;
  s.keyFocus.carrying = true;
  s.keyFocus.origin = QPoint(tile->xLeft(), tile->yTop());
  s.MorphemeGrabbed = true;
  GrabTile(s, tile);
  // Keys carry a tile to the word box at once: picked up in the word-check mode, the tile is
  // over the word box, which lights up, and putting it down drops it there.
  CarryProxyOverWordBox(s);
  return true;
}

void carry(CanvasState& s, KeyDirection d, int step) {
  const TileRef tile = s.keyFocus.tile.lock();
  if (!tile || s.drag.toWordBox) return;
  QPoint to = CarryStep(QPoint(tile->xLeft(), tile->yTop()), d, step);
  // Down stops where the tile's lower edge meets the tool bar, which lies over the canvas's
  // lower part: a tile carried by keys stays where it shows. One already lower goes no lower.
  if (const int lowest = canvasShown(s).height() - MorphemeTile::Height; d == KeyDirection::Down && to.y() > lowest)
    to.setY(std::max(tile->yTop(), lowest));
  double x = to.x(), y = to.y();
  moveOnCanvas(s, 1, 0, x, y);
}

void putDown(CanvasState& s) {
  s.keyFocus.carrying = false;
  const TileRef tile = s.keyFocus.tile.lock();
  releaseOnCanvas(s, 1, 0, tile ? tile->xLeft() : 0, tile ? tile->yTop() : 0);
}

}  // namespace

void PutBackCarriedTile(CanvasState& s) {
  if (!s.keyFocus.carrying) return;
  if (const TileRef tile = s.keyFocus.tile.lock()) {
    try {
      tile->setXLeft(s.keyFocus.origin.x());
      tile->setYTop(s.keyFocus.origin.y());
    } catch (const std::exception&) {
      // It was there a moment ago: the place is in range.
    }
  }
  // Nothing changed, so nothing is dropped and no backup is wanted.
  HideProxy(s);
  s.MorphemeGrabbed = false;
  putDown(s);
}

bool CanvasTileKey(CanvasState& s, const QKeyEvent& k) {
  auto& f = s.keyFocus;
  if (f.carrying && !FocusedTile(s)) {
    // The carried tile went (an undo, a refill): nothing is carried any more.
    f.carrying = false;
    HideProxy(s);
  }
  if (const std::optional<KeyDirection> d = directionOf(k.key())) {
    if (f.carrying)
      carry(s, *d, k.modifiers() & Qt::ShiftModifier ? 1 : CarryPixels);
    else
      return MoveTileFocus(s, *d) != nullptr;
    return true;
  }
  if (isMenuKey(&k)) {
    const TileRef tile = FocusedTile(s);
    if (!tile || f.carrying) return false;
    ShowTileMenu(s, tile);
    return true;
  }
  switch (k.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
      // A held key picks the tile up once, as a mouse button pressed once.
      if (k.isAutoRepeat()) return f.carrying || FocusedTile(s);
      if (f.carrying) {
        putDown(s);
        return true;
      }
      return pickUp(s);
    case Qt::Key_Escape:
      // A ringed tile lets the ring go, so the menu key opens the canvas's own menu again.
      if (!f.carrying) return TakeTileFocusAway(s);
      PutBackCarriedTile(s);
      return true;
    default:
      return false;
  }
}

}  // namespace kv
