#pragma once
// The home places of the two affix rows: where the start-up laid the first 20 prefixes (top
// row) and suffixes (bottom row), and with which texts. Filled once at start-up; afterwards
// only the canvas that shows moves them (`FitHomeRows`); the refills put the rows back from
// here. The fill host keeps them.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kv {

struct HomeRows {
  static constexpr int Places = 20;
  // Entry i (0-based here) is home place i + 1 of its row.
  QList<int> PrefixLeftColl, PrefixTopColl;
  QStringList PrefixTextColl;
  QList<int> SuffixLeftColl, SuffixTopColl;
  QStringList SuffixTextColl;
  // The places as the start-up recorded them, before they were fitted to a canvas that
  // shows less: each fitting starts again from these, so a canvas that grows back gets them.
  QList<QPoint> PrefixDesigned, SuffixDesigned;

  void clear() { *this = HomeRows{}; }
};

// Places that keep every tile of a home row whole inside `room` (the part of the canvas that
// shows). A row that fits keeps its places. Otherwise the row breaks before its first tile
// that would cross the right edge and goes on at the room's left edge on a new line below,
// with the gaps it has; a row whose lines then reach below the room moves up as a whole, a
// line's gap above the room's bottom and no higher than its top. `sizes` holds each place's tile size.
QList<QPoint> fitHomeRow(const QList<QPoint>& designed, const QList<QSize>& sizes, const QRect& room);

// The x places of the rows, and the y of the suffix row for a window inner height.
int homePrefixX(int place);  // place 0..19
int homeSuffixX(int place);
// d of the suffix row per screen-resolution code (1 to 5; any other code counts as 1).
int suffixRowOffset(int screenResolutionCode);

}  // namespace kv
