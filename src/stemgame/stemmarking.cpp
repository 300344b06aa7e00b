#include "stemgame/stemmarking.h"

#include "controls/syscolor.h"
#include "stemgame/stemcheck.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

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
  for (const auto& r : ranges) {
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
  QTextCursor c(doc);
  c.beginEditBlock();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      QTextCharFormat f = frag.charFormat();
      if (f.background().style() == Qt::NoBrush) continue;
      f.clearBackground();
      c.setPosition(frag.position());
      c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
      c.setCharFormat(f);
    }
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

std::vector<std::vector<int>> FindAllStems(const QString& text, const QStringList& stems) {
  const QString folded = FoldForSearch(text);
  std::vector<std::vector<int>> all;
  all.reserve(size_t(stems.size()));
  for (const auto& s : stems) all.push_back(FindStemOccurrences(folded, s));
  return all;
}

}  // namespace kv::stemgame
