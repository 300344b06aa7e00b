#pragma once
// The home places of the two affix rows: where the start-up laid the first 20 prefixes (top
// row) and suffixes (bottom row), and with which texts, kept as recorded. Where the rows lie in
// the part of the canvas that shows is worked out from these each time, so a canvas that grows
// back gets the recorded places back. The fill host keeps them.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kv {

// The part of the canvas that shows (a small screen or a large scale shows less than the rows
// were laid for) and, inside it, a corner the rows the room moves leave free: where the welcome
// note stands, so it covers none of them. An empty room: the whole canvas shows, and the
// recorded places hold.
struct ShownPart {
  QRect room;
  QRect freeCorner;
  // The welcome note where it shows now; empty once it is closed. The spreads keep clear of it.
  QRect note;
  // The width of the window the layout was made for (a 1024 x 768 screen at its own scale).
  static constexpr int DesignedWidth = 1024;
  // The window is as large as the layout was made for: the designed places hold where they show.
  // A narrower one (a small screen, a large scale) keeps what is dealt and spread whole in the
  // room, clear of the note's corner.
  bool designed() const { return room.isEmpty() || room.width() >= DesignedWidth; }
  bool operator==(const ShownPart&) const = default;
};

struct HomeRows {
  static constexpr int Places = 20;
  // Entry i (0-based here) is home place i + 1 of its row.
  QList<int> PrefixLeftColl, PrefixTopColl;
  QStringList PrefixTextColl;
  QList<int> SuffixLeftColl, SuffixTopColl;
  QStringList SuffixTextColl;
  // What showed when the rows' tiles were last laid or moved: they lie at the places it gives.
  ShownPart laidIn;

  // The recorded places and the texts of one row (kind 1 prefixes, 2 suffixes).
  QList<QPoint> recorded(int kind) const;
  const QStringList& texts(int kind) const { return kind == 1 ? PrefixTextColl : SuffixTextColl; }
  void clear() { *this = HomeRows{}; }
};

// Where the tiles of a home row lie in `shown`, from its recorded places; `sizes` holds each
// place's tile size. A row that fits keeps its places, whatever lies over them. Otherwise the
// row breaks before its first tile that would cross the right edge and goes on at the room's
// left edge on a new line below, with the gaps it has; a row whose lines then reach below the
// room moves up as a whole, a line's gap above the room's bottom and no higher than its top; and
// a row so moved that meets the free corner is laid again in the room left of it, where its
// widest tile fits there and all its lines fit in the room.
QList<QPoint> homeRowPlacesIn(const QList<QPoint>& recorded, const QList<QSize>& sizes, const ShownPart& shown);

// The x places of the rows, and the y of the suffix row for a window inner height.
int homePrefixX(int place);  // place 0..19
int homeSuffixX(int place);
// d of the suffix row per screen-resolution code (1 to 5; any other code counts as 1).
int suffixRowOffset(int screenResolutionCode);

}  // namespace kv
