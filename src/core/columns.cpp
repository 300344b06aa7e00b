/*
 * Reads a word list whole and trims each line. It then deals the words into at most four columns
 * of a Layout and writes every row padded to its column's longest word plus five blanks, in one
 * atomic write. Columnize deals the words in turn, and ColumnizeInBlocks deals them in runs of b.
 */
#include "core/columns.h"

#include "platform/convert.h"
#include "platform/log.h"
#include "platform/textcodec.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace kv {
namespace {
using text::trimBlanks;
constexpr int kMaxColumns = 4;

struct Layout {
  std::array<QStringList, kMaxColumns> cols;
  std::array<int, kMaxColumns> longest{};
  // Tracks each column's longest word as words arrive, so writeLayout needs no second pass to find
  // widths.
  void add(int c, const QString& word) {
    cols[c] << word;
    longest[c] = std::max(longest[c], static_cast<int>(word.size()));
  }
};

bool readWords(const QString& file, const QString& procedure, QStringList& words) {
  bool ok = false;
  words = text::readLines(file, &ok);
  if (!ok) {
    log::Scope(procedure, QStringLiteral("modMain")).error(convert::ErrFileNotFound, 1);
    return false;
  }
  for (QString& w : words) w = trimBlanks(w);
  return true;
}

bool writeLayout(const Layout& l, const QString& file) {
  std::array<int, kMaxColumns> width{};
  for (int c = 0; c < kMaxColumns; ++c) width[c] = l.longest[c] + 5;
  QString out;
  // Rows follow column 0, which is dealt first and so never holds fewer words than another column;
  // shorter columns simply end early.
  for (int r = 0; r < l.cols[0].size(); ++r) {
    for (int c = 0; c < kMaxColumns; ++c) {
      if (r >= l.cols[c].size()) continue;
      const QString& w = l.cols[c][r];
      // With a longest word of 6 the width is 11, so "Haus" is followed by 7 blanks, the last
      // column included.
      out += w + QString(width[c] - w.size(), u' ');
    }
    out += QStringLiteral("\r\n");
  }
  return text::writeTextAtomic(file, out);
}

int clampColumns(int n) { return std::clamp(n, 1, kMaxColumns); }
}  // namespace

bool Columnize(const QString& inputFile, const QString& outputFile, int n) {
  QStringList words;
  if (!readWords(inputFile, QStringLiteral("Columnize"), words)) return false;
  n = clampColumns(n);
  Layout l;
  for (int k = 0; k < words.size(); ++k) l.add(k % n, words[k]);
  return writeLayout(l, outputFile);
}

bool ColumnizeInBlocks(const QString& inputFile, const QString& outputFile, int n, int b) {
  QStringList words;
  if (!readWords(inputFile, QStringLiteral("ColumnizeInBlocks"), words)) return false;
  n = clampColumns(n);
  // A block size below 1 is raised to 1, which avoids dividing by zero and gives the same layout
  // as Columnize.
  b = std::max(b, 1);
  Layout l;
  // With n 2 and b 3, words 0 to 2 go to column 0, words 3 to 5 to column 1, and words 6 to 8 back
  // to column 0.
  for (int k = 0; k < words.size(); ++k) l.add((k / b) % n, words[k]);
  return writeLayout(l, outputFile);
}

}  // namespace kv
