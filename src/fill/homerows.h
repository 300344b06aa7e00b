#pragma once
// The home places of the two affix rows: where the start-up laid the first 20 prefixes (top
// row) and suffixes (bottom row), and with which texts. Filled once at start-up and never
// changed afterwards; the refills put the rows back from here. The fill host keeps them.
#include <QList>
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

  void clear() { *this = HomeRows{}; }
};

// The x places of the rows, and the y of the suffix row for a window inner height.
int homePrefixX(int place);  // place 0..19
int homeSuffixX(int place);
// d of the suffix row per screen-resolution code (1 to 5; any other code counts as 1).
int suffixRowOffset(int screenResolutionCode);

}  // namespace kv
