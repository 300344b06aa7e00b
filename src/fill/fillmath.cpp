/*
 * Holds the small shared formulas of filling and arranging: the colours of each tile kind, caps on
 * setting values, clamping to 16-bit canvas coordinates, random stem places and list indices,
 * line-up grid places, binary text sorting, the duplicate key and a random permutation. The random
 * functions draw from the IRandom they are given, so a scripted source repeats a layout exactly.
 */
#include "fill/fillmath.h"

#include "platform/convert.h"
#include "platform/random.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kv::fill {

quint32 backOfKind(int kind) { return kind == 1 ? PrefixBack : kind == 2 ? SuffixBack : StemBack; }

quint32 foreOfKind(int kind) { return kind == 1 ? PrefixFore : kind == 2 ? SuffixFore : StemFore; }

int clampStemCount(double value) {
  // The sign is dropped, so a count of -5 lays 5 stems.
  double a = std::fabs(value);
  if (!(a < MaxStemCount)) return MaxStemCount;  // also catches NaN
  return static_cast<int>(convert::roundEven(a));
}

int affixCopies(const QString& settingText) {
  if (settingText.isEmpty()) return -1;
  double v = convert::val(settingText);
  // NaN and negative texts give 0, not -1.
  if (!(v > 0)) return 0;
  if (v > MaxAffixCopies) return MaxAffixCopies;
  return static_cast<int>(convert::roundEven(v));
}

int toCanvasCoord(double v) {
  // A NaN fails both tests and ends at -32768.
  if (!(v > -32768)) return -32768;
  if (!(v < 32767)) return 32767;
  return static_cast<int>(convert::roundEven(v));
}

int foldedPlace(double r, int extent, int offset) {
  // Example: r = 0.01, extent 800, offset 100 gives floor(8 - 100) = -92, folded to 92.
  double v = std::floor(r * extent - offset);
  return toCanvasCoord(std::fabs(v));
}

Place randomStemPlace(IRandom& r, int width, int height, StemArea area) {
  Place p;
  double r1 = r.next();
  double r2 = r.next();
  p.x = foldedPlace(r1, width, 100);
  if (area == StemArea::Refill)
    p.y = toCanvasCoord(foldedPlace(r2, height, 200) + 65.0);
  else
    p.y = toCanvasCoord(foldedPlace(r2, height, 300) + 80.0);
  return p;
}

int randomIndex(IRandom& r, int n) {
  double v = std::fabs(std::floor(r.next() * n));
  int i = static_cast<int>(v);
  // An empty or negative list size gives index 0, so callers must check the list first.
  if (n <= 0) return 0;
  return std::clamp(i, 0, n - 1);
}

int LineUpGrid::columnCount() const {
  long long c = convert::roundEven(columns);
  if (c < 1) return 1;
  if (c > 1000000) return 1000000;
  return static_cast<int>(c);
}

Place LineUpGrid::place(long long j) const {
  // columnCount is at least 1, so the modulo and division never divide by zero.
  const long long c = columnCount();
  // Single precision, as the options' text boxes are read.
  const float left = static_cast<float>(j % c) * static_cast<float>(hSpace);
  const float row = static_cast<float>(j / c) * static_cast<float>(vSpace);
  return {toCanvasCoord(left), toCanvasCoord(row + static_cast<float>(top))};
}

void sortBinary(QStringList& texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
}

QString duplicateKey(const QString& text) { return text::lcase(text); }

std::vector<int> RandomArray(IRandom& r, int n) {
  std::vector<int> rest;
  rest.reserve(std::max(n, 0));
  for (int i = 0; i < n; ++i) rest.push_back(i);
  std::vector<int> out;
  out.reserve(rest.size());
  while (!rest.empty()) {
    const int left = static_cast<int>(rest.size());
    // r * left + 1 lies in [1, left + 1); the clamp folds a rounded left + 1 back to left.
    // Example: left = 3, r = 0.9 gives 4, clamped to 3.
    long long pos = convert::roundEven(r.next() * left + 1);
    pos = std::clamp<long long>(pos, 1, left);
    out.push_back(rest[static_cast<size_t>(pos - 1)]);
    rest.erase(rest.begin() + (pos - 1));
  }
  return out;
}

}  // namespace kv::fill
