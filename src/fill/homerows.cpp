#include "fill/homerows.h"

#include <algorithm>

namespace kv {

namespace {
// The gaps after each home tile are uneven on purpose: they leave room for the longer
// affixes of the lists the program ships with.
constexpr int PrefixStep[HomeRows::Places] = {37, 37, 37, 37, 37, 37, 37, 45, 29, 37,
                                              37, 37, 92, 37, 37, 37, 37, 37, 37, 37};
constexpr int SuffixStep[HomeRows::Places] = {33, 33, 42, 30, 33, 33, 77, 35, 35, 35,
                                              35, 35, 77, 40, 40, 40, 44, 35, 35, 35};
int placeX(const int* steps, int place) {
  int x = 0;
  for (int i = 0; i < place && i < HomeRows::Places; ++i) x += steps[i];
  return x;
}
}  // namespace

int homePrefixX(int place) { return placeX(PrefixStep, place); }
int homeSuffixX(int place) { return placeX(SuffixStep, place); }

QList<QPoint> HomeRows::recorded(int kind) const {
  const QList<int>& lefts = kind == 1 ? PrefixLeftColl : SuffixLeftColl;
  const QList<int>& tops = kind == 1 ? PrefixTopColl : SuffixTopColl;
  QList<QPoint> places;
  for (qsizetype i = 0; i < std::min(lefts.size(), tops.size()); ++i) places.append(QPoint(lefts.at(i), tops.at(i)));
  return places;
}

namespace {
// A line of tiles and the gap under it, as between the tiles of a row.
constexpr int LineGap = 5;

QList<QPoint> placesInRoom(const QList<QPoint>& recorded, const QList<QSize>& sizes, const QRect& room) {
  int lineHeight = 0;
  for (const QSize& s : sizes) lineHeight = std::max(lineHeight, s.height());
  lineHeight += LineGap;
  QList<QPoint> places;
  places.reserve(recorded.size());
  int line = 0, shift = 0, top = room.bottom() + 1, bottom = room.top();
  for (qsizetype i = 0; i < recorded.size(); ++i) {
    const QSize size = sizes.value(i);
    int x = recorded.at(i).x() - shift;
    if (i > 0 && x + size.width() > room.right() + 1 && recorded.at(i).x() > room.left()) {
      ++line;
      shift = recorded.at(i).x() - room.left();
      x = room.left();
    }
    const QPoint p(x, recorded.at(i).y() + line * lineHeight);
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y() + size.height());
    places.append(p);
  }
  // A row moved up keeps the gap of a line from the room's bottom, as the top row keeps from
  // its top.
  if (bottom <= room.bottom() + 1) return places;
  const int up = std::min(bottom - (room.bottom() + 1) + LineGap, top - room.top());
  if (up > 0)
    for (QPoint& p : places) p.ry() -= up;
  return places;
}

bool meets(const QList<QPoint>& places, const QList<QSize>& sizes, const QRect& area) {
  for (qsizetype i = 0; i < places.size(); ++i)
    if (QRect(places.at(i), sizes.value(i)).intersects(area)) return true;
  return false;
}
}  // namespace

QList<QPoint> homeRowPlacesIn(const QList<QPoint>& recorded, const QList<QSize>& sizes, const ShownPart& shown) {
  if (shown.room.isEmpty()) return recorded;
  const QList<QPoint> places = placesInRoom(recorded, sizes, shown.room);
  // A row the room shows as recorded lies as designed, the note's corner included.
  if (places == recorded) return places;
  const QRect corner = shown.freeCorner & shown.room;
  if (corner.isEmpty() || !meets(places, sizes, corner)) return places;
  int widest = 0;
  for (const QSize& s : sizes) widest = std::max(widest, s.width());
  QRect left = shown.room;
  left.setRight(corner.left() - 1);
  if (left.width() < widest) return places;
  // Beside the note the row takes more lines; where they do not all fit above the tool bar, the
  // row stays whole in the room, under the note, rather than reach under the tool bar.
  const QList<QPoint> beside = placesInRoom(recorded, sizes, left);
  for (qsizetype i = 0; i < beside.size(); ++i)
    if (!shown.room.contains(QRect(beside.at(i), sizes.value(i)))) return places;
  return beside;
}

int suffixRowOffset(int code) {
  switch (code) {
    case 2:
      return 44;
    case 3:
      return 300;
    case 4:
      return 280;
    case 5:
      return 120;
    default:
      return -120;
  }
}

}  // namespace kv
