#pragma once
// Our own reader for the small rich-text files a teacher hands the stem game, in steps
// (`RtfReading`). It shows the text with its paragraphs, bold, italic, underline, capitals,
// font size, text colour and highlight; nothing else of the file is acted on: pictures, the
// data of embedded objects (their text result shows), field instructions (links, included
// pictures), headers, footers and every unknown destination are skipped (one marked "\*" only
// where the reader does not know it), and nothing is ever fetched or run. A field shows its
// result, a drop-down form field without one its item chosen, a MACROBUTTON field (a
// placeholder) its display text. A list item's number or bullet shows as written for readers
// that do not number lists; a note's mark shows its number, footnotes and endnotes each
// counted on their own. Changes tracked show as made: deleted text (a deleted paragraph mark,
// a deleted table row) is left out, inserted text shows as any other. A text written twice
// shows in its Unicode form. Groups nested deeper than kMaxRtfDepth are skipped whole, and
// files larger than kMaxRtfBytes are not read.
#include "platform/progresssink.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QTextDocument>
#include <QtGlobal>
#include <memory>
#include <vector>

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
// between letters costs several times one broken at a blank). The places to break are those
// of Unicode's line-breaking rules, which the box lays out by (QTextBoundaryFinder's lines):
// no place in "1-1-1", "--" or "——", nor at a non-breaking blank. Measured in
// bench/stemgame_bench.cpp; a single run is cut at about 28,000 characters in 12-point type.
constexpr double kUnbrokenRunChars = 250;
constexpr double kUnbrokenLineFactor = 5;
// A character as wide as the type is high (an em dash, Chinese) counts twice in such a run, and
// kWideCharCost times in its own height: the box lays out Chinese at seven times the cost of as
// many Latin letters. Combining marks on one letter cost the square of their number, even with
// blanks between such letters (a letter with 1,000 accents costs 25 times as many plain
// letters): each counts the marks before it divided by kMarkRunChars on top.
constexpr double kWideCharCost = 8;
constexpr double kMarkRunChars = 10;
// A long paragraph costs more than its share as well: the box lays out a paragraph of 1 MB in
// about nine times what the same text takes in short paragraphs (1 MB of ordinary text with
// blanks for its line ends, 2.9 s against 0.32 s). Each character counts the characters of its
// paragraph before it divided by kLongParagraphChars on top of its own height, so such a text
// is cut at about 400,000 characters and opens in about the time of the whole text in paragraphs.
constexpr double kLongParagraphChars = 75000;
// The box lays a long text out a screenful at a time while the program waits for input, but
// each paragraph whole: one paragraph holds the window for all it costs, where the same text
// in many paragraphs holds it for a moment at a time. No paragraph may cost more than this
// (a fifth of a second or so: a paragraph of about 135,000 characters of words, a run of
// about 11,000 characters without a place to break, 10,000 lines ended within a paragraph).
constexpr double kMaxParagraphHeightPoints = 1.5e5;

class LayoutBudget {
 public:
  // `text`: all the text the box is to be given, in its order (a rich text's runs one after
  // another, a paragraph separator where a paragraph ends); `points`: the size of text
  // without a size of its own.
  LayoutBudget(QString text, double points);
  // How many of the text's next `length` characters in `points` type (0: the default size)
  // still fit; the characters that end lines or paragraphs count as such.
  qsizetype fit(qsizetype length, double points);
  // True once something did not fit.
  bool spent() const { return spent_; }

 private:
  double size(double points) const { return points > 0 ? points : default_; }
  bool endLine(double points, bool paragraph);
  // Whether the box may break a line after the character at `at`.
  bool breaksAfter(qsizetype at);
  void findBreaks(qsizetype from);

  QString text_;
  double default_;
  qsizetype next_ = 0;  // the first character not measured yet
  double height_ = 0;
  qsizetype run_ = 0;           // widths of characters since the last place the box may break a line
  qsizetype marks_ = 0;         // combining marks since the last other character
  qsizetype paragraph_ = 0;     // characters since the last paragraph end
  double paragraphHeight_ = 0;  // the height the paragraph counted so far
  int lines_ = 1;               // paragraphs and the lines the text ends within them
  bool spent_ = false;
  // Where the box may break lines, for the characters from pieceStart_ on.
  qsizetype pieceStart_ = 0;
  std::vector<bool> breaks_;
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

namespace rtf_detail {
class Reader;
class RunComposer;
}  // namespace rtf_detail

// A rich-text file read into the box's document in steps, so that a window runs it piece by
// piece from a timer and can stop it between two pieces: the file's bytes into runs of one
// format, then the runs composed (`text::composed`; a letter and its combining mark in runs of
// two formats become the one letter, in the letter's format), measured against what the box
// lays out quickly (see LayoutBudget), and written into the document, whose text stays until
// the first piece is written. Each step's time is bounded by its piece, whatever the file
// holds. The progress shows from the start; the window hides it when the reading is done.
class RtfReading {
 public:
  // `document`: the document the text replaces; its default font's size is the size of text
  // without a size of its own. A document that goes meanwhile is written no more.
  RtfReading(QByteArray rtf, QTextDocument* document, ProgressSink* progress = nullptr);
  ~RtfReading();
  RtfReading(const RtfReading&) = delete;
  RtfReading& operator=(const RtfReading&) = delete;
  // Reads on by a bounded piece; true once the text is written, or the file refused.
  bool step();
  // Why the file is not read (None: it is, or it is not known yet). A file that is not rich
  // text or too large is refused at once, one that holds a paragraph of too many changes of
  // format once it is read, before anything is written: the document stays as it was.
  RtfRefusal refusal() const { return refusal_; }
  // After the last step: the text was cut to what the box lays out quickly.
  bool cut() const { return cut_; }
  // After the last step: groups nested too deep were left out.
  bool incomplete() const;

 private:
  enum class Phase { Parse, Compose, Gather, Measure, Write, Done };
  void endParse();
  void composeSome();
  void gatherSome();
  void measureSome();
  void writeSome();
  void refuse(RtfRefusal why);
  void showProgress(int value);

  const QByteArray rtf_;
  QPointer<QTextDocument> document_;
  ProgressSink* progress_;
  std::unique_ptr<rtf_detail::Reader> reader_;
  std::unique_ptr<rtf_detail::RunComposer> composer_;
  Phase phase_ = Phase::Parse;
  RtfRefusal refusal_ = RtfRefusal::None;
  bool cut_ = false;
  size_t next_ = 0;         // the first run not composed, measured whole or written yet
  qsizetype measured_ = 0;  // the characters of that run measured
  QString all_;             // the text as far as gathered for the budget
  std::unique_ptr<LayoutBudget> budget_;
  size_t shownRuns_ = 0;  // the runs the box shows (the last of them cut where the budget ran out)
};

// The plain text of `rtf` (paragraphs separated by "\n", composed as the box shows it); "" when
// it cannot be read. The reader's own runs without the box and its bound: the fuzz harness
// checks the box against it.
QString RtfToPlainText(const QByteArray& rtf);

}  // namespace kv::stemgame
