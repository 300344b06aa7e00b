#include "core/stringutilities.h"

#include "platform/convert.h"
#include "platform/random.h"
#include "platform/textcodec.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace kv {

int compareText(const QString& a, const QString& b) {
  static const QCollator collator = [] {
    QCollator c{QLocale(QLocale::German, QLocale::Germany)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator.compare(a, b);
}

QString StringUtilities::LTrimText(const QString& t, const QString& trim, bool ignoreCase) const {
  if (trim.isEmpty()) return t;
  QString work = ignoreCase ? text::lcase(t) : t;
  const QString tt = ignoreCase ? text::lcase(trim) : trim;
  while (work.size() >= tt.size() && work.startsWith(tt, Qt::CaseSensitive)) work.remove(0, tt.size());
  return t.right(work.size());
}

QString StringUtilities::RTrimText(const QString& t, const QString& trim, bool ignoreCase) const {
  if (trim.isEmpty()) return t;
  QString work = ignoreCase ? text::lcase(t) : t;
  const QString tt = ignoreCase ? text::lcase(trim) : trim;
  while (!work.isEmpty()) {
    const int from = std::max(static_cast<int>(work.size()) - static_cast<int>(tt.size()) + 1, 1);
    const int len = std::min(static_cast<int>(tt.size()), static_cast<int>(work.size()));
    if (work.mid(from - 1, len) != tt) break;
    work.chop(tt.size());
  }
  return t.left(work.size());
}

QString InitCap(const QString& s) {
  if (s.isEmpty()) return s;
  return text::ucase(s.left(1)) + text::lcase(s.mid(1));
}

QString StripControlChars(const QString& s, bool keepBreaks) {
  // Every line end counts as a blank, in whatever form the text holds it: a file's CR LF, CR
  // or LF, the box's paragraph and line separators (its plain text gives a bare LF), a form
  // feed, a next-line character. Removed instead, a line end would glue the last word of a
  // line to the first of the next ("Hund" / "Katze" read as "HundKatze").
  QString out;
  out.reserve(s.size());
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s[i];
    const char16_t u = c.unicode();
    if (u == u'\t') {
      out += u' ';
      continue;
    }
    if (u == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
      out += u' ';
      ++i;
      continue;
    }
    if (keepBreaks && (u == u'\r' || u == u'\n')) {
      out += c;
      continue;
    }
    if (u == u'\r' || u == u'\n' || u == 0x0B || u == 0x0C || u == 0x85 || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      if (keepBreaks && u >= 32)
        out += c;
      else
        out += u' ';
      continue;
    }
    if (u < 32) continue;
    out += c;
  }
  return out;
}

void RandomArray(const std::vector<int>& source, int n, std::vector<int>& result) {
  int m = static_cast<int>(source.size()) - 1;  // upper bound; element 0 is never drawn
  if (m < n || n < 0) return;
  result.assign(static_cast<size_t>(n) + 1, 0);
  std::vector<int> places;
  places.reserve(m);
  for (int i = 1; i <= m; ++i) places.push_back(i);
  for (int k = 1; k <= n; ++k) {
    int r = convert::cint(rng().next() * m + 1);
    if (r > m) r = m;
    if (r < 1) r = 1;
    result[k] = source[places[r - 1]];
    places.erase(places.begin() + (r - 1));
    --m;
  }
}

}  // namespace kv
