#pragma once
// The small formulas the filling and arranging operations share: where a random stem lands,
// where a grid place is, how stem texts sort, and the bounds that keep a hand-edited setting
// from building an absurd number of tiles.
#include "canvas/tilekind.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace kv {
class IRandom;

namespace fill {

// Tile colours: the canvas's (canvas/tilekind.h), under the names the filling code uses.
using ::kv::PrefixBack;
using ::kv::StemBack;
using ::kv::SuffixBack;
constexpr quint32 StemFore = StemText;
constexpr quint32 PrefixFore = PrefixText;
constexpr quint32 SuffixFore = SuffixText;

// Kind index of a back colour (0 stem, 1 prefix, 2 suffix), -1 for any other colour.
inline int kindOfBack(quint32 back) { return kindOfColor(back); }
quint32 backOfKind(int kind);
quint32 foreOfKind(int kind);

// The count box takes three digits, the copies box of the options two: values beyond them
// only come from hand-edited settings and are cut back.
constexpr int MaxStemCount = 999;
constexpr int MaxAffixCopies = 99;
int clampStemCount(double value);
// Copies per home tile from the setting's text; -1 when the text is empty (no copies laid,
// and the counter rule does not apply).
int affixCopies(const QString& settingText);

// Coordinates are 16-bit on the canvas.
int toCanvasCoord(double v);

// |floor(r * extent - offset)|: negative values fold back, so places near the low edge come
// up twice as often.
int foldedPlace(double r, int extent, int offset);

// Where a random stem goes, drawn as x then y from the random source.
enum class StemArea {
  Refill,  // y from 65: the stem loop of a refill and of the start-up fill
  Spread,  // y from 80: RefillWithSpecNum, AddRandomTilvex, the one random stem of the menu
};
struct Place {
  int x = 0;
  int y = 0;
};
Place randomStemPlace(IRandom& r, int width, int height, StemArea area);
// |floor(r * n)| for a list of n entries, kept inside the list.
int randomIndex(IRandom& r, int n);

// The line-up grid. Settings as read from the options (leading numbers of their texts).
struct LineUpGrid {
  double columns = 5;  // rounded half to even; 0 or less counts as one column
  double hSpace = 100;
  double vSpace = 100;
  double top = 100;
  int columnCount() const;
  Place place(long long j) const;
};

// Ascending by character code: capitals before small letters, umlauts and ß after z, a text
// that begins another before it. Stable for equal texts.
void sortBinary(QStringList& texts);
// Key of the scratch collection in which repeated texts clash: equal ignoring case.
QString duplicateKey(const QString& text);

// A random permutation of 1..n (returned 0-based as indices 0..n-1): each draw takes
// position CLng(Rnd * r + 1), capped at r, among the r entries not yet drawn.
std::vector<int> RandomArray(IRandom& r, int n);

}  // namespace fill
}  // namespace kv
