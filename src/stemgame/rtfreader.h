#pragma once
// Our own reader for the small rich-text files a teacher hands the stem game. It shows the
// text with its paragraphs, bold, italic, underline, font size, text colour and highlight;
// nothing else of the file is acted on: pictures, embedded objects, field instructions
// (links, included pictures), headers, footers and every unknown destination are skipped,
// and nothing is ever fetched or run. A list item's number or bullet shows as written for
// readers that do not number lists. Groups nested deeper than kMaxRtfDepth are skipped
// whole, and files larger than kMaxRtfBytes are not read.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

class QTextDocument;

namespace kv::stemgame {

constexpr int kMaxRtfDepth = 64;
constexpr int kMaxRtfBytes = 16 * 1024 * 1024;
// The box lays a paragraph out in a time that grows with the square of its changes of
// format (32,000 in one paragraph hold the window for several seconds, and nothing can stop
// it): a file with a paragraph of more changes than this is not read.
constexpr int kMaxRtfFormatChangesPerParagraph = 5000;

// Larger type than this fills the box with a letter or two a line: sizes above it show at it.
constexpr double kMaxRtfPointSize = 72;

// How much text the box lays out in a few seconds. Its layout takes about 20 µs a paragraph
// and grows with the height of the text; beyond some millions of pixels it stops being linear
// and holds the window for minutes (a file of 8,000 paragraphs in 1,638-point type, or a
// million empty paragraphs, did). A text is measured in the points it would be high in a box
// about 150 points wide: a paragraph or line at least one line high (1.2 times its size), a
// character half its size wide, a tab as wide as the box's tab stops lie apart. Every
// character the box ends a paragraph or a line at counts as such (a line that the text
// itself ends within a paragraph costs as much as a paragraph, and each change of that
// paragraph lays all its lines out again), so the paragraphs and lines together are bounded.
// A text beyond either bound is cut at the bound.
constexpr int kMaxDocumentParagraphs = 50000;
constexpr double kMaxDocumentHeightPoints = 1.0e6;
// A word longer than a line costs more: the box breaks it between letters, and lays out each
// of its lines by measuring the whole rest of the word again, so a run of text without a
// place to break costs the square of its length (one "word" of 220,000 letters held the window
// for 10 s, 14 times a text of that size with blanks). Each character of such a run counts
// the characters of the run before it divided by kUnbrokenRunChars on top of its own height,
// and kUnbrokenLineFactor times its height once the run fills more than a line (a line broken
// between letters costs several times one broken at a blank). Measured in
// bench/stemgame_bench.cpp; a single run is cut at about 40,000 characters in 12-point type.
constexpr double kUnbrokenRunChars = 500;
constexpr double kUnbrokenLineFactor = 5;

// Whether the box may break a line after `c` without breaking a word: blanks of every width
// but the non-breaking ones, tab, line and paragraph ends, the zero-width space, the soft
// hyphen, hyphens and dashes. Every other character continues a run, so a run is never
// counted shorter than the box lays it out.
bool IsLineBreakOpportunity(QChar c);

class LayoutBudget {
 public:
  // `points`: the size of text without a size of its own.
  explicit LayoutBudget(double points) : default_(points > 0 ? points : 12) {}
  // How many characters from the start of `text` in `points` type (0: the default size)
  // still fit; the characters of `text` that end lines or paragraphs count as such.
  qsizetype fit(QStringView text, double points);
  // Ends a paragraph (or a line within one) whose last text had `points`; false when it does
  // not fit (the text ends before it).
  bool endParagraph(double points);
  // True once something did not fit.
  bool spent() const { return spent_; }

 private:
  double size(double points) const { return points > 0 ? points : default_; }
  double default_;
  double height_ = 0;
  qsizetype run_ = 0;  // characters since the last place the box may break a line
  int lines_ = 1;      // paragraphs and the lines the text ends within them
  bool spent_ = false;
};

// The part of a plain text the box lays out in a few seconds (see LayoutBudget): the whole
// text, or its beginning up to the line end or the character where the budget runs out.
qsizetype FittingLength(const QString& text, double points);

// The box draws VT, FF and NEL within the line (as a missing letter, or not at all, joining
// the words beside them), though the budget counts them as line ends: the text the box is
// given holds a line separator in their place, so it breaks the line there.
void BreakLinesAtLineEnds(QString& text);

// Why a file was not read.
enum class RtfRefusal { None, NotRtf, TooLarge, TooManyFormatChanges };

// True for data that begins (after white space) with "{\rtf".
bool LooksLikeRtf(const QByteArray& data);

// Replaces the document's content by the text of `rtf`. False (document untouched) when the
// data is not rich text, too large, or holds a paragraph of too many changes of format;
// `why` tells which. A text longer than the box lays out quickly is cut (see LayoutBudget);
// `cut` tells. `incomplete` tells that groups nested too deep were left out.
bool ReadRtf(const QByteArray& rtf, QTextDocument* document, RtfRefusal* why = nullptr, bool* cut = nullptr,
             bool* incomplete = nullptr);

// The plain text of `rtf` (paragraphs separated by "\n"); "" when it cannot be read. The
// reader's own runs without the box and its bound: the fuzz harness checks the box against it.
QString RtfToPlainText(const QByteArray& rtf);

}  // namespace kv::stemgame
