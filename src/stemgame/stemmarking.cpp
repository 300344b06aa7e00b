#include "stemgame/stemmarking.h"

#include "stemgame/documents/textsources.h"

#include "controls/syscolor.h"
#include "platform/textcodec.h"
#include "stemgame/stemcheck.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace kv::stemgame {

namespace {
QTextCharFormat markFormat(quint32 mark) {
  QTextCharFormat f;
  f.setForeground(toQColor(qint32(kWhite)));
  f.setBackground(toQColor(qint32(mark)));
  return f;
}

// The mark of a block whose marks are painted over it.
class PaintedMarks : public QTextBlockUserData {};

// Whether the marks of a line are painted over it: a long paragraph, or one that holds a
// long run without a place to break.
bool paintsOver(const QTextBlock& block) {
  if (block.length() > StemMarks::kPaintedParagraphChars) return true;
  const QString text = block.text();
  if (text.size() <= StemMarks::kPaintedRunChars) return false;
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
  for (qsizetype last = 0, b = lines.toNextBoundary(); b >= 0; last = b, b = lines.toNextBoundary())
    if (b - last > StemMarks::kPaintedRunChars) return true;
  return false;
}

// The first mark that ends after `position`.
auto firstMarkAfter(const std::vector<TextRange>& marks, int position) {
  return std::upper_bound(marks.begin(), marks.end(), position,
                          [](int p, const TextRange& r) { return p < r.start + r.length; });
}
}  // namespace

// --- marks drawn over the text ---------------------------------------------------------------------

StemMarks::StemMarks(QTextDocument* doc, quint32 mark, QObject* parent)
    : QObject(parent), doc_(doc), format_(markFormat(mark)) {
  doc_->documentLayout();  // a document reports its changes only once it has a layout
  connect(doc_, &QTextDocument::contentsChange, this, &StemMarks::follow);
}

bool StemMarks::covers(int position) const {
  auto it = firstMarkAfter(marks_, position);
  return it != marks_.end() && it->start <= position;
}

void StemMarks::add(const std::vector<TextRange>& ranges) {
  const int end = doc_->characterCount() - 1;  // the last paragraph break is not text
  std::vector<TextRange> fresh;
  fresh.reserve(ranges.size());
  for (const auto& r : ranges) {
    const int a = qBound(0, r.start, end), b = qBound(0, r.start + r.length, end);
    if (b > a) fresh.push_back({a, b - a});
  }
  fresh = UniteRanges(std::move(fresh));
  if (fresh.empty()) return;
  std::vector<TextRange> all;
  all.reserve(marks_.size() + fresh.size());
  std::merge(marks_.begin(), marks_.end(), fresh.begin(), fresh.end(), std::back_inserter(all),
             [](const TextRange& x, const TextRange& y) { return x.start < y.start; });
  marks_ = UniteRanges(std::move(all));
  redrawBlocks(fresh);
}

void StemMarks::clear() {
  if (marks_.empty()) return;
  const std::vector<TextRange> old = std::move(marks_);
  marks_.clear();
  redrawBlocks(old);
}

void StemMarks::follow(int from, int removed, int added) {
  // Without marks nothing is drawn, and our own drawing changes no text.
  if (marks_.empty() || redrawing_) return;
  // A change that keeps the length changed formats or replaced text by as many characters:
  // the marks stay where they are, as formats of the characters would (a line break typed
  // over a blank still splits the line, so its lines are drawn anew below).
  if (removed != added) shiftMarks(from, removed, added);
  // The lines the change touched draw their marks anew; the others keep theirs, which count
  // from the start of their line.
  for (QTextBlock b = doc_->findBlock(from); b.isValid(); b = b.next()) {
    redrawBlock(b);
    if (b.position() + b.length() > from + added) break;
  }
}

void StemMarks::shiftMarks(int from, int removed, int added) {
  const int cut = from + removed, shift = added - removed;
  std::vector<TextRange> out;
  out.reserve(marks_.size() + 1);
  for (const auto& r : marks_) {
    const int s = r.start, e = r.start + r.length;
    if (e <= from) {
      out.push_back(r);
    } else if (s >= cut) {
      out.push_back({s + shift, r.length});
    } else {
      if (from > s) out.push_back({s, from - s});  // the part before the change
      const int after = qMax(s, cut);              // and the part after it
      if (e > after) out.push_back({after + shift, e - after});
    }
  }
  marks_ = UniteRanges(std::move(out));
}

bool StemMarks::paintedOver(const QTextBlock& block) { return dynamic_cast<PaintedMarks*>(block.userData()); }

void StemMarks::redrawBlock(QTextBlock block) {
  block.setUserState(drawn_);
  const int b0 = block.position(), b1 = b0 + block.length() - 1;
  QList<QTextLayout::FormatRange> formats;
  if (paintsOver(block)) {
    if (!paintedOver(block)) block.setUserData(new PaintedMarks);
    // Each line painted over is drawn a second time: without the glyphs kept, both draws shape
    // the line's stretch of the paragraph anew (thousands of characters each).
    block.layout()->setCacheEnabled(true);
  } else {
    if (paintedOver(block)) block.setUserData(nullptr);
    for (auto it = firstMarkAfter(marks_, b0); it != marks_.end() && it->start < b1; ++it) {
      const int s = qMax(it->start, b0), e = qMin(it->start + it->length, b1);
      if (e > s) formats.append({s - b0, e - s, format_});
    }
  }
  QTextLayout* layout = block.layout();
  if (formats == layout->formats()) return;
  // Recorded as a change of the line: the edit block around it, or the change being reported,
  // hands it to the layout.
  layout->setFormats(formats);
}

void StemMarks::redrawBlocks(const std::vector<TextRange>& touched) {
  if (touched.empty()) return;
  const auto& last = touched.back();
  const int lines = doc_->findBlock(last.start + last.length - 1).blockNumber() -
                    doc_->findBlock(touched.front().start).blockNumber() + 1;
  if (onDemand_ && lines > kDrawAtOnce) {
    ++drawn_;
    return;
  }
  // Within one line there is nothing to hold back: holding the layout back would lay out
  // the whole text afresh, a long word with it.
  DeferredLayout deferred(doc_, lines > 1 && last.start + last.length - touched.front().start > kDeferLayoutFrom);
  const QScopedValueRollback<bool> guard(redrawing_, true);
  QTextCursor c(doc_);
  c.beginEditBlock();
  int done = -1;  // the end of the last line drawn anew
  for (const auto& r : touched) {
    for (int p = qMax(r.start, done); p < r.start + r.length;) {
      const QTextBlock b = doc_->findBlock(p);
      if (!b.isValid()) break;
      redrawBlock(b);
      p = done = b.position() + b.length();
    }
  }
  c.endEditBlock();
}

void StemMarks::drawLines(QTextBlock first, QTextBlock last) {
  if (!first.isValid()) return;
  if (last.isValid() && last.blockNumber() < first.blockNumber()) std::swap(first, last);
  std::vector<QTextBlock> stale;
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    if (b.userState() != drawn_) stale.push_back(b);
    if (b == last) break;
  }
  if (stale.empty()) return;
  const QScopedValueRollback<bool> guard(redrawing_, true);
  QTextCursor c(doc_);
  c.beginEditBlock();
  for (const QTextBlock& b : stale) redrawBlock(b);
  c.endEditBlock();
}

void StemMarks::paintOver(QPainter& painter, QTextBlock first, QTextBlock last, const QRectF& area,
                          const QTextCharFormat& plain, const QTextCursor& selection, const QTextCharFormat& selected,
                          int caretWidth) const {
  if (!first.isValid() || marks_.empty()) return;
  if (last.isValid() && last.blockNumber() < first.blockNumber()) std::swap(first, last);
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    if (paintedOver(b)) {
      const QTextLayout* layout = b.layout();
      const QPointF origin = doc_->documentLayout()->blockBoundingRect(b).topLeft();
      const int b0 = b.position();
      // The lines within the area, the first found by halving: a long run fills thousands.
      int lo = 0, hi = layout->lineCount();
      while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const QTextLine l = layout->lineAt(mid);
        if (origin.y() + l.y() + l.height() <= area.top())
          lo = mid + 1;
        else
          hi = mid;
      }
      // A line with marks is painted anew whole, line by line (given all the marks at once
      // the layout unites their places at the square of their number): the text between the
      // marks as the box shows it, the marks, the learner's selection over both.
      for (int i = lo; i < layout->lineCount(); ++i) {
        const QTextLine l = layout->lineAt(i);
        if (origin.y() + l.y() >= area.bottom()) break;
        const int s0 = b0 + l.textStart(), s1 = s0 + l.textLength();
        QList<QTextLayout::FormatRange> formats;
        int at = s0;
        for (auto it = firstMarkAfter(marks_, s0); it != marks_.end() && it->start < s1; ++it) {
          const int s = qMax(it->start, s0), e = qMin(it->start + it->length, s1);
          if (s > at) formats.append({at - b0, s - at, plain});
          formats.append({s - b0, e - s, format_});
          at = e;
        }
        if (formats.isEmpty()) continue;
        if (s1 > at) formats.append({at - b0, s1 - at, plain});
        const int c0 = qMax(selection.selectionStart(), s0), c1 = qMin(selection.selectionEnd(), s1);
        if (c1 > c0) formats.append({c0 - b0, c1 - c0, selected});
        const QRectF line(area.left(), origin.y() + l.y(), area.width(), l.height());
        layout->draw(&painter, origin - layout->position(), formats, line);  // the layout adds its place
        // The caret the box drew in the line is painted over with it: drawn again, steady.
        if (caretWidth > 0 && !selection.hasSelection() && selection.block() == b &&
            layout->lineForTextPosition(selection.positionInBlock()).lineNumber() == i)
          layout->drawCursor(&painter, origin - layout->position(), selection.positionInBlock(), caretWidth);
      }
    }
    if (b == last) break;
  }
}

DeferredLayout::DeferredLayout(QTextDocument* doc, bool active) {
  if (!active || !doc || doc->pageSize().isNull()) return;
  doc_ = doc;
  page_ = doc->pageSize();
  doc_->setPageSize(QSizeF(0, 0));  // without a page the layout places no line
}

DeferredLayout::~DeferredLayout() {
  if (doc_) doc_->setPageSize(page_);  // a new page size starts a fresh layout
}

// --- marks as formats of the characters -------------------------------------------------------------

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
    if (t < 0)
      t = 0;
    else
      queue.push_back(t);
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

StemOccurrences CheckStemOccurrences(const QString& text, const QStringList& stems, StemLookups l,
                                     const StemCheckOptions& opt, const std::function<QString(const QString&)>& hint) {
  StemOccurrences out;
  // A ligature counts as its letters ("Schiﬀ" holds the stem "schiff"); an occurrence is marked
  // where it begins and ends with whole characters of the text.
  std::vector<qsizetype> starts;
  const QString letters = WithLigaturesAsLetters(text, &starts);
  const auto occurrences = FindAllStems(letters, stems);
  const auto whole = [&](int p, int len) {
    const auto n = qsizetype(starts.size());
    return (p == 0 || starts[size_t(p)] != starts[size_t(p - 1)]) &&
           (p + len >= n || starts[size_t(p + len)] != starts[size_t(p + len - 1)]);
  };
  // Every occurrence counts as a stem the learner checked. Occurrences spelled alike get the
  // same answer, so each spelling is checked once; the found list takes its new entries in
  // one go, and the answer box shows the answer of the last occurrence.
  QSet<QString> pending;
  const auto alreadyFound = l.alreadyFound;
  l.alreadyFound = [&](const QString& s) { return alreadyFound(s) || pending.contains(text::lcase(s)); };
  // The spellings met of each stem (mostly one or two), each with its answer and whether its
  // first occurrence has been counted: with "no duplicates" only that one can add an entry.
  struct Spelling {
    QString text;
    StemCheckResult verdict;
    bool counted = false;
  };
  // Stems alike but for case meet the same spellings.
  std::vector<std::vector<Spelling>> spellings;
  spellings.reserve(size_t(stems.size()));
  QHash<QString, size_t> spellingsOf;
  const QStringView all(letters);
  for (int k = 0; k < stems.size(); ++k) {
    const int len = int(stems[k].size());
    auto group = spellingsOf.constFind(FoldForSearch(stems[k]));
    if (group == spellingsOf.cend()) {
      group = spellingsOf.insert(FoldForSearch(stems[k]), spellings.size());
      spellings.emplace_back();
    }
    auto& met = spellings[*group];
    for (int p : occurrences[size_t(k)]) {
      if (!whole(p, len)) continue;
      const QStringView spelling = all.mid(p, len);
      size_t i = 0;
      while (i < met.size() && met[i].text != spelling) ++i;
      if (i == met.size()) {
        const QString s = spelling.toString();
        met.push_back({s, CheckStem(s, l, opt, hint)});
      }
      Spelling& m = met[i];
      if (!m.verdict.found()) continue;
      const int start = int(starts[size_t(p)]);
      out.ranges.push_back({start, int(starts[size_t(p + len - 1)]) + 1 - start});
      const bool add = opt.showNoDup ? !m.counted && !l.alreadyFound(m.verdict.sel) : true;
      m.counted = true;
      if (add) {
        out.additions << m.verdict.sel;
        pending.insert(text::lcase(m.verdict.sel));
      }
      out.last = m.verdict;
    }
  }
  return out;
}

}  // namespace kv::stemgame
