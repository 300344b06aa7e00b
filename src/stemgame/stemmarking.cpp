#include "stemgame/stemmarking.h"

#include "controls/syscolor.h"
#include "stemgame/stemcheck.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace kv::stemgame {

namespace {
QTextCharFormat markFormat(quint32 mark) {
  QTextCharFormat f;
  f.setForeground(toQColor(qint32(kWhite)));
  f.setBackground(toQColor(qint32(mark)));
  return f;
}
}  // namespace

void MarkRange(QTextDocument* doc, int start, int length, quint32 mark) {
  MarkRanges(doc, {TextRange{start, length}}, mark);
}

void MarkRanges(QTextDocument* doc, const std::vector<TextRange>& ranges, quint32 mark) {
  if (!doc || ranges.empty()) return;
  const QTextCharFormat f = markFormat(mark);
  const int end = doc->characterCount() - 1;  // the last paragraph break is not text
  QTextCursor c(doc);
  c.beginEditBlock();
  // Touching and overlapping marks look the same as one: each united stretch is one change.
  for (const auto& r : UniteRanges(ranges)) {
    const int a = qBound(0, r.start, end);
    const int b = qBound(0, r.start + r.length, end);
    if (b <= a) continue;
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
  }
  c.endEditBlock();
}

bool HasHighlight(const QTextDocument* doc) {
  if (!doc) return false;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().background().style() != Qt::NoBrush) return true;
  return false;
}

void RemoveHighlights(QTextDocument* doc) {
  if (!HasHighlight(doc)) return;
  // The stretches are gathered first: changing a format splits and joins the fragments a
  // running iteration stands on.
  struct Stretch {
    int start, length;
    QTextCharFormat format;
  };
  std::vector<Stretch> stretches;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      QTextCharFormat f = frag.charFormat();
      if (f.background().style() == Qt::NoBrush) continue;
      f.clearBackground();
      stretches.push_back({frag.position(), frag.length(), f});
    }
  }
  QTextCursor c(doc);
  c.beginEditBlock();
  for (const auto& s : stretches) {
    c.setPosition(s.start);
    c.setPosition(s.start + s.length, QTextCursor::KeepAnchor);
    c.setCharFormat(s.format);
  }
  c.endEditBlock();
}

void SetAllTextColour(QTextDocument* doc, quint32 colour) {
  if (!doc) return;
  QTextCursor c(doc);
  c.select(QTextCursor::Document);
  QTextCharFormat f;
  f.setForeground(toQColor(qint32(colour)));
  c.mergeCharFormat(f);
}

QString FoldForSearch(const QString& text) {
  QString out = text;
  QChar* d = out.data();
  const int n = int(out.size());
  for (int i = 0; i < n; ++i) {
    const char16_t u = d[i].unicode();
    if (u < 128) {
      if (u >= 'A' && u <= 'Z') d[i] = QChar(char16_t(u + 32));
    } else if (!d[i].isSurrogate()) {
      const QChar l = d[i].toLower();
      d[i] = l;
    }
  }
  return out;
}

std::vector<int> FindStemOccurrences(const QString& folded, const QString& stem) {
  std::vector<int> hits;
  if (stem.isEmpty()) return hits;
  const QString needle = FoldForSearch(stem);
  const QStringView hay(folded);
  const int n = int(hay.size());
  const int len = int(needle.size());
  int from = 0;
  while (from + len <= n) {
    const qsizetype at = hay.indexOf(needle, from, Qt::CaseSensitive);
    if (at < 0) break;
    hits.push_back(int(at));
    from = int(at) + len + 1;  // the character right after a match is never searched
  }
  return hits;
}

namespace {
// The greedy rule of the box's find: a match is taken when it starts at least one character
// after the end of the last match taken.
std::vector<int> takeAsFound(const std::vector<int>& starts, int length) {
  std::vector<int> out;
  out.reserve(starts.size());
  long long next = 0;
  for (int s : starts) {
    if (s < next) continue;
    out.push_back(s);
    next = (long long)s + length + 1;
  }
  return out;
}
}  // namespace

std::vector<std::vector<int>> FindAllStems(const QString& text, const QStringList& stems) {
  const QString folded = FoldForSearch(text);
  const int count = int(stems.size());
  auto all = std::vector<std::vector<int>>(size_t(count));
  // One pass over the text for all stems (an Aho-Corasick automaton over the characters the
  // stems use; every other character leads back to the start).
  auto needles = std::vector<QString>(size_t(count));
  std::vector<quint16> alphabet(65536, 0);
  int letters = 1;  // 0: a character no stem holds
  for (int k = 0; k < count; ++k) {
    needles[size_t(k)] = FoldForSearch(stems[k]);
    for (QChar c : needles[size_t(k)])
      if (!alphabet[c.unicode()]) alphabet[c.unicode()] = quint16(letters++);
  }
  const int width = letters;
  std::vector<int> next(size_t(width), -1);  // transitions, width per state
  std::vector<std::vector<int>> out(1);
  for (int k = 0; k < count; ++k) {
    const QString& n = needles[size_t(k)];
    if (n.isEmpty()) continue;
    int st = 0;
    for (QChar c : n) {
      const size_t slot = size_t(st) * size_t(width) + alphabet[c.unicode()];
      if (next[slot] < 0) {
        next[slot] = int(out.size());
        out.emplace_back();
        next.resize(next.size() + size_t(width), -1);
      }
      st = next[slot];
    }
    out[size_t(st)].push_back(k);
  }
  const int states = int(out.size());
  std::vector<int> fail(size_t(states), 0);
  std::vector<int> queue;
  queue.reserve(size_t(states));
  for (int a = 0; a < width; ++a) {
    int& t = next[size_t(a)];
    if (t < 0) t = 0;
    else queue.push_back(t);
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    const int st = queue[head];
    const auto& inherited = out[size_t(fail[size_t(st)])];
    out[size_t(st)].insert(out[size_t(st)].end(), inherited.begin(), inherited.end());
    for (int a = 0; a < width; ++a) {
      const size_t slot = size_t(st) * size_t(width) + size_t(a);
      const int viaFail = next[size_t(fail[size_t(st)]) * size_t(width) + size_t(a)];
      if (next[slot] < 0) {
        next[slot] = viaFail;
      } else {
        fail[size_t(next[slot])] = viaFail;
        queue.push_back(next[slot]);
      }
    }
  }
  auto starts = std::vector<std::vector<int>>(size_t(count));
  int st = 0;
  const QChar* d = folded.constData();
  const int n = int(folded.size());
  for (int i = 0; i < n; ++i) {
    st = next[size_t(st) * size_t(width) + alphabet[d[i].unicode()]];
    for (int k : out[size_t(st)]) starts[size_t(k)].push_back(i - int(needles[size_t(k)].size()) + 1);
  }
  for (int k = 0; k < count; ++k) all[size_t(k)] = takeAsFound(starts[size_t(k)], int(needles[size_t(k)].size()));
  return all;
}

std::vector<TextRange> UniteRanges(std::vector<TextRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const TextRange& a, const TextRange& b) { return a.start < b.start; });
  std::vector<TextRange> out;
  for (const auto& r : ranges) {
    if (r.length <= 0) continue;
    if (!out.empty() && r.start <= out.back().start + out.back().length) {
      TextRange& last = out.back();
      last.length = qMax(last.length, r.start + r.length - last.start);
    } else {
      out.push_back(r);
    }
  }
  return out;
}

}  // namespace kv::stemgame
