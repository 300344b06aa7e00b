#pragma once
// Marking stems in the stem game's document: a found stem shows white on the mark colour;
// removing the marks takes every highlight away and leaves the text. Positions are character
// positions of the document (its plain text, one character for each paragraph break).
#include "stemgame/stemcheck.h"

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <optional>
#include <vector>

class QPainter;
class QRectF;
class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace kv::stemgame {

struct TextRange {
  int start = 0;
  int length = 0;
  bool operator==(const TextRange& o) const { return start == o.start && length == o.length; }
};

// The marks of the stems found in one document. They are kept here and drawn as extra formats
// of the document's lines, the way a highlighter colours text: setting tens of thousands of
// them changes no character of the document, so it costs a few milliseconds where the same
// marks as formats of the characters take a tenth of a second and more. The marks follow the
// learner's edits: text typed into a mark splits it, text deleted takes its part of the mark
// along, and a new text in the document takes every mark away.
class StemMarks : public QObject {
 public:
  explicit StemMarks(QTextDocument* doc, quint32 mark, QObject* parent = nullptr);

  // Marks the ranges (within the text; anything beyond it is cut off).
  void add(const std::vector<TextRange>& ranges);
  void clear();

  bool isEmpty() const { return marks_.empty(); }
  // Sorted, none overlapping or touching another.
  const std::vector<TextRange>& ranges() const { return marks_; }
  bool covers(int position) const;

  // With a box showing the document: a change of more lines than `kDrawAtOnce` draws no line
  // at once; the box draws the lines it comes to show (`drawLines`), so a change of a whole
  // long text costs no new layout of lines the learner does not look at.
  void setDrawnOnDemand(bool on) { onDemand_ = on; }
  // Draws the lines from `first` to `last` that do not show the marks as kept yet.
  void drawLines(QTextBlock first, QTextBlock last);
  static constexpr int kDrawAtOnce = 200;

  // Without a box drawing on demand, a change spanning more characters than this lays the
  // text out afresh afterwards rather than line by line while it is made.
  static constexpr int kDeferLayoutFrom = 20000;

  // A line holding a run without a place to break longer than this (one long "word") gets no
  // formats: each change of format in such a run makes the box measure the rest of the run
  // again for every line it breaks, so marking every stem of a word of 50,000 letters held the
  // window for seconds, several times what the word's load takes, and the square of its length.
  // Its marks are painted over the lines the box shows (`paintOver`).
  static constexpr int kPaintedRunChars = 2000;
  // So does a paragraph longer than this: the box lays a paragraph out whole at each change of
  // its formats, so marking every stem of one paragraph of 100,000 characters held the window
  // several times as long as marking the same text in lines, which draws only the lines shown.
  static constexpr int kPaintedParagraphChars = 10000;
  // Whether the marks of `block` are painted over it rather than given to its lines (a long run
  // or a long paragraph).
  static bool paintedOver(const QTextBlock& block);
  // Paints the marks of the lines of such blocks from `first` to `last` within `area`: the
  // painter and the area in the document's coordinates, after the box painted its text. The
  // lines with marks are painted anew, their text in `plain` (the box's colours), the box's
  // `selection` in `selected` and, without one, its caret `caretWidth` wide (0: none).
  void paintOver(QPainter& painter, QTextBlock first, QTextBlock last, const QRectF& area, const QTextCharFormat& plain,
                 const QTextCursor& selection, const QTextCharFormat& selected, int caretWidth) const;

 private:
  void follow(int from, int removed, int added);
  void shiftMarks(int from, int removed, int added);
  void redrawBlocks(const std::vector<TextRange>& touched);
  void redrawBlock(QTextBlock block);

  QTextDocument* doc_;
  QTextCharFormat format_;
  std::vector<TextRange> marks_;
  bool redrawing_ = false;
  bool onDemand_ = false;
  // A line shows the marks as kept when its user state is this number; a change of many lines
  // counts it up, so that every line is drawn anew when it is shown.
  int drawn_ = 0;
};

// Holds a document's layout back while a large change is made: afterwards the lines are laid
// out afresh, a screenful at once and the rest while the program waits for input, where
// otherwise every changed line would be laid out before the change returns.
class DeferredLayout {
 public:
  explicit DeferredLayout(QTextDocument* doc, bool active = true);
  ~DeferredLayout();
  DeferredLayout(const DeferredLayout&) = delete;
  DeferredLayout& operator=(const DeferredLayout&) = delete;

 private:
  QTextDocument* doc_ = nullptr;
  QSizeF page_;
};

// White text on `mark` over the ranges, as formats of the characters (a printed copy), as
// one change of the document.
void MarkRanges(QTextDocument* doc, const std::vector<TextRange>& ranges, quint32 mark);
// Whether any character of the document carries a highlight as its format (a highlight a
// loaded file brought along).
bool HasHighlight(const QTextDocument* doc);
// Takes every highlight away; a document without one is not touched.
void RemoveHighlights(QTextDocument* doc);
// Every character in one text colour.
void SetAllTextColour(QTextDocument* doc, quint32 colour);

// The document's text folded for the search: case mapped character by character, so every
// position stays where it is.
QString FoldForSearch(const QString& text);

// The occurrences of each of `stems` in the text, in their order, in one pass over the text:
// case ignored and also inside longer words, as the rich-text box's own find gives them one
// after the other: each next search starts one character after the end of the last match, so
// two occurrences with nothing between them give one match.
std::vector<std::vector<int>> FindAllStems(const QString& text, const QStringList& stems);

// "Suche" over the whole text: every occurrence of the stems checked as if the learner had
// selected it. `ranges` are the occurrences found to be stems, `additions` the new entries of
// the found list (each once with "no duplicates"), `last` the answer of the last occurrence
// found (none when no occurrence is a stem).
struct StemOccurrences {
  std::vector<TextRange> ranges;
  QStringList additions;
  std::optional<StemCheckResult> last;
};
StemOccurrences CheckStemOccurrences(const QString& text, const QStringList& stems, StemLookups lookups,
                                     const StemCheckOptions& options,
                                     const std::function<QString(const QString&)>& hint);

// The ranges sorted, with overlapping and touching ones united.
std::vector<TextRange> UniteRanges(std::vector<TextRange> ranges);

}  // namespace kv::stemgame
