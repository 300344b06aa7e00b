#pragma once
// Text and array helpers shared by the whole program. Positions count from 1 as the callers
// expect. "Exact" comparison compares UTF-16 code units; "text" comparison ignores case
// (character-wise mapping, so "ß" stays one character) and orders with the German collator.
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

class StringUtilities {
 public:
  // Cuts `trim` off the front (back) as often as it repeats; the kept part keeps its case.
  QString LTrimText(const QString& strText, const QString& strTrimText, bool blnIgnoreCase) const;
  QString RTrimText(const QString& strText, const QString& strTrimText, bool blnIgnoreCase) const;
};

// Ordering by the German collator without regard to case (<0, 0, >0).
int compareText(const QString& a, const QString& b);

// First character upper case, the rest lower case (character-wise mapping).
QString InitCap(const QString& s);
// One line: tabs and line ends (a CR LF pair, a lone CR or LF, form feed, vertical tab,
// U+0085, U+2028, U+2029) become blanks; other control characters go. With keepBreaks a lone
// CR or LF and the Unicode separators stay.
QString StripControlChars(const QString& s, bool keepBreaks = false);

// Draws n elements of source[1..m] in random order without repetition into result[1..n]
// (index 0 is never drawn and is left as 0 in the result). Nothing happens when m < n.
void RandomArray(const std::vector<int>& source, int n, std::vector<int>& result);

}  // namespace kv
