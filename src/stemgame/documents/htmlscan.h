#pragma once
// The web-page converter's scan: its state as it reads a page (what is open: lists, tables,
// hidden parts, raw text; what the text asks for next: a blank, a line end, a paragraph end,
// an item's number; the text so far). Its work is spread by what it does: reading tags and
// characters (htmlscan.cpp), lines, paragraphs and lists (htmllayout.cpp), tables
// (htmltables.cpp), what a browser hides (htmlhiding.cpp), character references
// (htmlreferences.cpp). `WebPageText` (webpagetext.h) runs it.
#include "stemgame/documents/htmlentities.h"
#include "stemgame/documents/htmlhiding.h"
#include "stemgame/documents/htmltags.h"
#include "stemgame/documents/webpagetext.h"

#include "platform/progresssink.h"

#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kv::stemgame::html_detail {

inline const QString kCrLf = QStringLiteral("\r\n");

class Converter {
 public:
  Converter(const QString& page, ProgressSink* p, PageRules rules)
      : t_(page), n_(int(page.size())), p_(p), fosterBudget_(n_), xml_(rules == PageRules::Xml) {
    out_.reserve(n_ + n_ / 8 + 16);
  }

  // Scans up to `chars` more characters; true once the scan is over (the page's end, or a
  // tag left open at its end).
  bool scan(int chars);

  QString result() const { return out_; }
  const std::vector<TextSpan>& asWritten() const { return asWritten_; }
  // What the body showed (a title alone is no text).
  PageContent content() const {
    if (wroteText_) return PageContent::Text;
    return frameset_ ? PageContent::Frameset : PageContent::Nothing;
  }
  // Numeric entities above 255 met in the body (each gives nothing).
  long long outOfRange() const { return outOfRange_; }

 private:
  // Whatever is written goes after the paragraph end a block left pending, and takes the
  // place of a blank left pending (text asks for that blank first: `partWords`).
  void write(const QString& s) {
    flushParagraph();
    blankPending_ = false;
    out_ += s;
  }
  void write(QChar c) {
    flushParagraph();
    blankPending_ = false;
    out_ += c;
  }
  void textWritten() { blank_ = para_ = false; }
  // Text of the page (a reference's characters: possibly none).
  void writeText(const QString& s);
  void writeText(QChar c) { writeText(QString(c)); }
  void addColumn(int k) { column_ = qint16(column_ + k); }

  // Carries out the markup `markup` that begins at i ("<"): a tag's action, after a look at
  // the white space after it; a comment shows nothing. i ends on its ">". False: the
  // conversion ends.
  bool tag(int& i, const Token& markup);

  bool hiding() const { return !hiders_.empty() && hiders_.back().hides(); }
  bool hidesAfter(const HiderStep& step) const;
  void apply(const HiderStep& step);

  // Where nothing is hidden: whether this start tag hides what follows (`change` puts the
  // new hider on top).
  HiderStep startsHiding(const QString& text, const TagName& name, HiderStep::Change change) const;

  // How this tag starts, goes on with or ends what a browser hides.
  HiderStep hiderStep(const QString& text, const TagName& name) const;

  // White space after this tag belongs to what the tag starts and shows nothing: the raw text
  // it opens (`raw`: a script's, a style's, any but a title's that shows), a template's, or
  // everything inside a template.
  bool whiteSpaceLiesInside(const TagName& name, const std::optional<Token>& raw) const;

  // Whether this raw text is a title that shows (on a paragraph of its own): not one of an
  // inline picture, nor one in a template or in what a browser hides.
  bool titleShows(const Token& raw) const;

  // Only sets the blank flag; white space is read again as text by the next passes. White
  // space that the flag leaves out (before a tag, or ending in a line break) still parts two
  // words that come to stand on one line: "<b>fett</b> <i>kursiv</i>", "<a>Start</a>\nText".
  // `setsBlank` false: only whether anything but white space follows.
  bool whiteSpaceAfter(int i, bool partsWords, bool setsBlank = true);

  // Before text: the blank that white space left out between two tags, unless a line break
  // or the paragraph's end comes first or the line already ends in white space.
  void partWords();

  // Inside a template nothing shows and nothing acts; only the templates nested in it and its
  // raw text are followed, so that its end is found where a browser finds it.
  bool actHidden(const TagName& name, int& i, const std::optional<Token>& raw);

  // What the tag does; `raw`: the raw text it opens, as the tokenizer reads it. False: the
  // conversion ends (a script or style without its end tag).
  bool act(const QString& text, const TagName& name, int& i, const HiderStep& step, const std::optional<Token>& raw);

  // Any other start tag: a block's, a preformatted block's, a table's, or one that ends the
  // line; an inline element's does nothing.
  void startBlock(const TagName& name, int& i);

  // The title on a paragraph of its own, read character by character in the scan's steps up
  // to the tag that ends it (`titleUntil_`). Tags in a title are its text, as browsers read
  // it; a title without its end tag runs to the page's end. An empty one shows nothing.
  void title(int& i, const Token& raw);
  void titleCharacter(int& i);
  void endTitle();

  // A short row stands on one line, its cells apart by blanks; a long one gives each cell a
  // line of its own.
  void startRow(int i);
  void startCell();

  // A list counts from its `start`, or down from its number of items when `reversed`, as a
  // browser numbers it.
  void startList(const TagName& name, const QString& text);

  // An item starts a line; its number or bullet goes before its first text, after the
  // paragraph ends its first block asks for ("<li><p>Text" is "1. Text").
  void startListItem(const QString& text);

  // A reversed list without `start` counts down from the number of its own items, which its
  // end tells: until then its items' numbers wait (`waiting_`), and once the whole text is
  // scanned they are written in one pass (`numberWaitingItems`). So a list's items are those the
  // converter itself finds in it, by the one rule that opens, ends and hides lists and items.
  void numberWaitingItems();

  // Raw text that shows nothing (a script's, a style's, an iframe's fallback, an inline
  // picture's title; any raw text inside what is hidden) is passed over: i moves to just before
  // its end tag, which the next pass reads. False: the end tag is missing (or the element is a
  // PLAINTEXT, which has none), and the rest of the page belongs to the element.
  bool skipRawText(const Token& raw, int& i) const;

  // XMP and PLAINTEXT show their text as written, blanks and line breaks kept, tags and
  // references too, in a block of their own; an XMP's up to its end tag, a PLAINTEXT's to the
  // page's end. A text field shows its text on lines of its own, its references decoded and a
  // line break right after its start tag left out, as a browser fills the field.
  void showRawText(const TagName& name, int& i, const Token& raw);

  // A block of preformatted text keeps its line breaks and blanks; a line break right after
  // its start tag is left out, as browsers do.
  void startPre(int& i);
  // White space inside PRE: a line end (CR LF, LF or CR) breaks the line, a blank or a tab
  // stands as it is.
  void preWhiteSpace(int& i);

  // A line break: each one breaks the line, two in a row give an empty line, as a browser
  // shows them; none before anything of the page was read.
  void lineBreak();

  // The line and paragraph ends that blocks ask for wait until something more is written,
  // and there the largest of them is written, counting the line ends already written (as a
  // browser's text counts the line breaks blocks require): "<li><p>" items stand one empty
  // line apart, not two, and a page neither starts nor ends with them.
  // P, a list's start and end: the paragraph ends here (not before anything is written: white
  // space at the page's start asks for nothing).
  void endParagraph();
  // The start or end of a block.
  void blockEnd();
  // The start or end of a block that takes a line of its own.
  void lineEnd();
  void flushParagraph();
  // The line ends the text ends in, up to two.
  int trailingBreaks() const;
  // Where text stands in the innermost table: text after a cell's end, up to the next cell,
  // stands outside the cells.
  void beginTable();
  void enterCell() {
    if (!tables_.empty()) tables_.back().place = InCell;
  }
  void leaveCell() {
    if (!tables_.empty() && tables_.back().place == InCell) tables_.back().place = AfterCell;
  }
  // Text standing in a table outside its cells goes before the table, as a browser moves it:
  // before the first row it joins the text before the table as it comes, later it is kept
  // apart and put there when the table ends.
  bool fostering() const {
    return !tables_.empty() && (tables_.back().place == NoCell || tables_.back().place == AfterCell);
  }
  void foster(const QString& s);
  // The table ends: its text kept apart goes before it, after the line ends asked for before
  // the table. The characters moved so count against a budget of the page's size, so that
  // tables nested deep, each with such text, still convert in linear time; beyond it the text
  // stands after the table, on a line of its own.
  void endTable();
  // Headings end one another.
  static QString blockKey(const TagName& name);
  // The end tag of a block ends it only where that block is open: a browser passes over a
  // stray "</div>" or "</h2>".
  bool closesOpenBlock(const TagName& name);

  void closing(const TagName& name);

  // Whether the row that starts at k goes on one line: its cells hold fewer than 65
  // characters in all and no paragraph or line break. The row ends at the next "<tr",
  // "</tr" or "</table", a cell at the next "<td", "<th" or "<tr" as well as at its "</td":
  // pages that leave the end tags out (as HTML allows) are measured row by row, so every
  // character is read by one measure only. A table left open up to the end of the page is
  // measured up to there (the rest of the page is still converted). A row of more than a
  // megabyte goes on lines of its own.
  bool measureRow(int k) const;

  void whiteAsBlank();

  // A character that does not start a tag. False: the conversion ends.
  bool character(int& i);

  // A character of raw text that shows (an XMP's, a PLAINTEXT's, a text field's): blanks and
  // line breaks as written. What it gives is final, as a browser shows it: the replacement list
  // runs around it.
  void rawCharacter(int& i);

  // The reference that starts at i ("&"): the position of its ";" and its characters, or -1
  // where the text is no reference the page's reader would see as one (it then stands as
  // written). Up to 7 characters after the "&" anything may stand before the ";" ("&#
  // 65;"); beyond, only a name's letters and digits, up to the longest name.
  int reference(int i, QString* decoded);

  // A reference written without ";", as browsers read one in a page's text: a number, or the
  // longest legacy name that fits ("&copy 2024", "&notit;" is "¬it;"). The position of its
  // last character, or -1.
  int withoutSemicolon(int i, QString* decoded);

  // A reference that would reach `end` or beyond (a raw text's end tag) is none.
  void entity(int& i, int end);

  const QString& t_;
  const int n_;
  ProgressSink* p_;
  int i_ = 0;
  long long steps_ = 0;
  QString out_;
  bool body_ = false, content_ = false, wroteText_ = false, frameset_ = false;
  bool blank_ = false, para_ = false, paraPending_ = false, blankPending_ = false;
  bool linePending_ = false;
  // A P is open: a table's start ends it.
  bool pOpen_ = false;
  // The number or bullet of the item begun, written before its first text.
  QString marker_;
  qint16 column_ = 0;
  // The lists open at this point, the innermost last, each with the number of its last item
  // and the step to the next.
  struct List {
    QString name;
    bool ordered, itemOpen;
    qint64 count;
    int step;
    // How its items are numbered: its `type` ("1", "a", "A", "i" or "I").
    char16_t type = u'1';
    // A reversed list without `start`: where its number of items goes in `totals_` (-1: none),
    // how many it has so far, and whether its items still wait for that number (an item's
    // `value` numbers the items from there on).
    int total = -1;
    qint64 items = 0;
    bool waits = false;
  };
  std::vector<List> lists_;
  // An item's number that waits for its list's end: where its marker stands in the text, its
  // list's place in `totals_`, its place among the list's items, and how it is numbered.
  struct WaitingNumber {
    qsizetype at;
    int total;
    qint64 item;
    char16_t type;
  };
  // The number of the item begun, where it waits (written with its marker).
  std::optional<WaitingNumber> waitingMarker_;
  std::vector<WaitingNumber> waiting_;
  // The number of items of each reversed list without `start`, once it has ended.
  std::vector<qint64> totals_;
  // Open blocks by name (headings as one), so that a stray end tag ends nothing.
  QHash<QString, int> openBlocks_;
  // The open tables, the innermost last, each with where the text stands.
  enum TablePlace : char { NotBegun, NoCell, InCell, AfterCell };
  struct Table {
    TablePlace place = NotBegun;
    qsizetype at = 0;      // where the text before its first row ends
    int breaksBefore = 0;  // the line ends asked for before it then
    QString foster;        // its text outside the cells, which goes before it
  };
  std::vector<Table> tables_;
  // How many more characters of the text moving a table's foster text may move.
  qsizetype fosterBudget_;
  // The page is read by XML's rules: nothing is moved out of a table (`writeText`).
  bool xml_;
  // Open templates (whose contents never show), inline pictures, formulas and preformatted
  // blocks.
  int hidden_ = 0, svgDepth_ = 0, mathDepth_ = 0, preDepth_ = 0;
  // Up to here the page is raw text that shows as written (an XMP's, a PLAINTEXT's).
  int rawUntil_ = 0;
  // A title is being written, up to here.
  bool titleOpen_ = false;
  int titleUntil_ = 0;
  // The raw text decodes its references (a text field's).
  bool rawDecodes_ = false;
  // Where the text shows raw text, which stays as written.
  std::vector<TextSpan> asWritten_;
  std::vector<Hider> hiders_;
  bool shortRow_ = false, cell_ = false, rowAtLineStart_ = false;
  long long outOfRange_ = 0;
};

}  // namespace kv::stemgame::html_detail
