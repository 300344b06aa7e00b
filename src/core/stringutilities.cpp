#include "core/stringutilities.h"

#include "platform/log.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "platform/vb.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace kv {
namespace {
// Position (1-based) of `needle` in `hay` at or after `start`, 0 when none.
int instr(int start, const QString& hay, const QString& needle) {
  if (start < 1) start = 1;
  if (start > hay.size() + 1) return 0;
  int i = hay.indexOf(needle, start - 1, Qt::CaseSensitive);
  return i < 0 ? 0 : i + 1;
}
}  // namespace

int compareText(const QString& a, const QString& b) {
  static const QCollator collator = [] {
    QCollator c{QLocale(QLocale::German, QLocale::Germany)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator.compare(a, b);
}

bool StringUtilities::EndsWith(const QString& t, const QString& test) const {
  if (test.size() > t.size()) return false;
  return text::equalsNoCase(t.right(test.size()), test);
}

bool StringUtilities::StartsWith(const QString& t, const QString& test) const {
  if (test.size() > t.size()) return false;
  return text::equalsNoCase(t.left(test.size()), test);
}

bool StringUtilities::StartsWithExact(const QString& t, const QString& test) const {
  return t.startsWith(test, Qt::CaseSensitive);
}

int StringUtilities::FindNextSeparator(int start, const QString& t, const QString& sep,
                                       bool keepTogether) const {
  const int r = instr(start, t, sep);
  if (!keepTogether) return r;
  const int q = instr(start, t, QStringLiteral("\""));
  if (q == 0 || (r != 0 && q >= r) || r == 0) return r;
  const int c = instr(q + 1, t, QStringLiteral("\""));
  if (c == 0) return r;
  return instr(c, t, sep);
}

int StringUtilities::GetPosNum(const QString& input, const QString& sep, bool keep) const {
  int count = 0;
  int pos = 1;
  const int step = sep.isEmpty() ? 1 : sep.size();
  for (;;) {
    const int p = FindNextSeparator(pos, input, sep, keep);
    ++count;
    if (p == 0) break;
    pos = p + step;
  }
  return count;
}

QString StringUtilities::GetPosSep(const QString& input, const QString& sep, int lngpos,
                                   bool keep) const {
  const int L = sep.isEmpty() ? 1 : sep.size();
  int p = FindNextSeparator(1, input, sep, keep);
  if (lngpos == 1) {
    if (p > 1) return input.left(p - 1);
    if (StartsWith(input, sep)) return QString();
    return input;
  }
  if (lngpos < 1 || p == 0) return QString();
  for (int i = 0; i < lngpos - 2; ++i) {
    p = FindNextSeparator(p + L, input, sep, keep);
    if (p == 0) return QString();
  }
  const int q = FindNextSeparator(p + L, input, sep, keep);
  if (q == 0) return input.mid(p - 1 + L);
  return input.mid(p - 1 + L, q - (p + L));
}

QString StringUtilities::LTrimText(const QString& t, const QString& trim, bool ignoreCase) const {
  if (trim.isEmpty()) return t;
  QString work = ignoreCase ? text::lcase(t) : t;
  const QString tt = ignoreCase ? text::lcase(trim) : trim;
  while (work.size() >= tt.size() && work.startsWith(tt, Qt::CaseSensitive))
    work.remove(0, tt.size());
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

QString StringUtilities::TrimText(const QString& t, const QString& trim) const {
  return LTrimText(RTrimText(t, trim, false), trim, false);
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
      if (keepBreaks && u >= 32) out += c;
      else out += u' ';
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
    int r = vb::cint(rng().next() * m + 1);
    if (r > m) r = m;
    if (r < 1) r = 1;
    result[k] = source[places[r - 1]];
    places.erase(places.begin() + (r - 1));
    --m;
  }
}

void InsertSortStrings(QStringList& list, int first, int last, int direction, bool exact) {
  if (first < 0 || last >= list.size()) {
    log::Scope("InsertSortStrings", "Module MStringSortRoutines").shortError(9, vb::errorDescription(9));
    return;
  }
  auto cmp = [exact](const QString& a, const QString& b) {
    int c = exact ? QString::compare(a, b, Qt::CaseSensitive) : compareText(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  };
  for (int i = first + 1; i <= last; ++i) {
    const QString v = list[i];
    int j = i - 1;
    while (j >= first && cmp(list[j], v) == direction) {
      list[j + 1] = list[j];
      --j;
    }
    list[j + 1] = v;
  }
}

void InsertSortStringsStart(QStringList& list, bool ascending, bool exact) {
  if (list.isEmpty()) {
    log::Scope("InsertSortStringsStart", "Module MStringSortRoutines").shortError(9, vb::errorDescription(9));
    return;
  }
  if (list.size() == 1) return;
  InsertSortStrings(list, 0, static_cast<int>(list.size()) - 1, ascending ? 1 : -1, exact);
}

}  // namespace kv
