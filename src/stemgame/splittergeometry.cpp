/*
 * Computes where the splitter bar sits and the two panel rectangles from plain numbers, apart from
 * any window. resize recomputes the position from the stored proportion and then clampPosition
 * applies the limits, so position, proportion and limits all live in this one struct.
 */
#include "stemgame/splittergeometry.h"

#include "platform/convert.h"

namespace kv::stemgame {

void SplitterGeometry::clampPosition(int extent) {
  const int max2 = maximumSize[1], max1 = maximumSize[0];
  const int min2 = minimumSize[1], min1 = minimumSize[0];
  // Example: extent 200, bar 4, maximum 2 of 50 and position 100: panel 2 would be 96 pixels, so
  // position becomes 200 - 50 - 4 = 146.
  if (max2 >= 1 && extent - position - splitterSize > max2) position = extent - max2 - splitterSize;
  if (max1 >= 1 && position > max1) position = max1;
  if (min2 >= 1 && extent - position - splitterSize < min2) position = extent - min2 - splitterSize;
  if (min1 >= 1 && position < min1) position = min1;
}

void SplitterGeometry::updateProportion(int extent) {
  // A container without extent would divide by zero, so the old proportion is kept.
  if (extent <= 0) return;
  proportion = float(position) / float(extent);
}

void SplitterGeometry::resize(int extent) {
  if (!keepProportion) return;
  position = convert::cint(double(proportion) * extent);
  clampPosition(extent);
}

std::array<QRect, 2> SplitterGeometry::panels(int w, int h) const {
  const int p = position, s = splitterSize;
  if (orientation == 1) return {QRect(0, 0, w, p), QRect(0, p + s, w, h - (p + s))};
  return {QRect(0, 0, p, h), QRect(p + s, 0, w - (p + s), h)};
}

}  // namespace kv::stemgame
