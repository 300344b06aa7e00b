// The placers' overlap test written the plain way: the candidate against every tile of the
// target, in order. The cell grid the placers use must agree with it; the tests hold the two
// against each other and the canvas benchmark times them side by side.
#pragma once

#include "fill/placer.h"

namespace kv {

// True when the candidate meets at least one tile of the target.
inline bool checkOverlapInList(const PlaceTarget& t, qint64 x, qint64 y, qint64 x2, qint64 y2) {
  for (int i = 0, n = t.tileCount(); i < n; ++i) {
    const QPoint p = t.tileCorner(i);
    if (candidateMeetsTile(p.x(), p.y(), x, y, x2, y2)) return true;
  }
  return false;
}

}  // namespace kv
