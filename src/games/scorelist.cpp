/*
 * Turns the ten-place best lists into text and back and keeps their order. parse replaces
 * unreadable lines with defaults. serialize writes scores through scoreText, so a written list
 * reads back the same. placeFor and insert put new points in.
 */
#include "games/scorelist.h"

#include "platform/convert.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <cmath>

namespace kv::games {

ScoreList ScoreList::defaults() {
  ScoreList l;
  // Place 1 gets 10 points, place 10 gets 1.
  for (int i = 0; i < Places; ++i) l.entries_[size_t(i)] = {QStringLiteral("Tilvex"), double(Places - i)};
  return l;
}

ScoreList ScoreList::parse(const QString& text, int* damaged) {
  const ScoreList fallback = defaults();
  ScoreList l;
  const QStringList lines = text::splitLines(text);
  int bad = 0;
  for (int i = 0; i < Places; ++i) {
    // A missing line or one without a colon counts as damaged. Otherwise the name runs up to the
    // first colon and the rest is read as the score.
    const int colon = i < lines.size() ? lines[i].indexOf(QLatin1Char(':')) : -1;
    if (colon < 0) {
      l.entries_[size_t(i)] = fallback.entries_[size_t(i)];
      ++bad;
      continue;
    }
    l.entries_[size_t(i)] = {lines[i].left(colon), convert::val(lines[i].mid(colon + 1))};
  }
  // Only a repaired list is sorted again; an intact file keeps its order as read.
  if (bad > 0)
    std::stable_sort(l.entries_.begin(), l.entries_.end(),
                     [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  if (damaged) *damaged = bad;
  return l;
}

QString ScoreList::scoreText(double score) {
  // Within the range a reading gives (a file may hold any number), so that the whole-number
  // conversion is defined and the list reads back as it was written.
  const double v = convert::clampNumber(score);
  // Whole values have no point: 57.0 gives "57".
  if (v == std::trunc(v)) return QString::number(qint64(v));
  // Plain decimals with 15 significant digits and never an exponent: the reading takes
  // digits and one point only, so "1e-05" would come back as 1.
  const int whole = std::fabs(v) < 1 ? 1 : int(std::floor(std::log10(std::fabs(v)))) + 1;
  QString t = QString::number(v, 'f', std::max(0, 15 - whole));
  // Trailing zeros go only after a point, so "12.500…" becomes "12.5" while "100" keeps its zeros.
  if (t.contains(u'.')) {
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
  }
  return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString ScoreList::serialize() const {
  QString out;
  for (const ScoreEntry& e : entries_) out += e.name + QLatin1Char(':') + scoreText(e.score) + QStringLiteral("\r\n");
  return out;
}

int ScoreList::placeFor(double points) const {
  for (int i = 0; i < Places; ++i)
    if (entries_[size_t(i)].score <= points) return i + 1;
  return 0;
}

void ScoreList::insert(int place, const QString& name, double points) {
  if (place < 1 || place > Places) return;
  // Copies from the bottom up so that no entry is overwritten before it moves. A place outside
  // 1..10 changes nothing.
  for (int i = Places - 1; i >= place; --i) entries_[size_t(i)] = entries_[size_t(i - 1)];
  entries_[size_t(place - 1)] = {name, points};
}

bool ScoreList::operator==(const ScoreList& o) const {
  for (int i = 0; i < Places; ++i)
    if (entries_[size_t(i)].name != o.entries_[size_t(i)].name ||
        entries_[size_t(i)].score != o.entries_[size_t(i)].score)
      return false;
  return true;
}

QString SanitizeBestListName(const QString& name) {
  QString out = name;
  for (QChar& c : out)
    if (c == QLatin1Char(':') || c == QLatin1Char('~') || c == QLatin1Char(',') ||
        c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      c = QLatin1Char(' ');
  // A blank result becomes "Sieger"; any other name comes back untrimmed.
  if (out.trimmed().isEmpty()) return QStringLiteral("Sieger");
  return out;
}

}  // namespace kv::games
