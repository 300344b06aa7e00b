#include "stemgame/htmltotext.h"

#include "stemgame/htmlblocks.h"
#include "stemgame/htmlentities.h"
#include "stemgame/htmlhiding.h"
#include "stemgame/htmltags.h"

#include "platform/convert.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/textcodec.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <new>

namespace kv::stemgame {

// Named rather than unnamed: the stepped conversion below keeps a converter as a member.
namespace html_detail {

const QString kCrLf = QStringLiteral("\r\n");

class Converter {
 public:
  Converter(const QString& page, ProgressSink* p) : t_(page), n_(int(page.size())), p_(p) {
    out_.reserve(n_ + n_ / 8 + 16);
  }

  // Scans up to `chars` more characters; true once the scan is over (the page's end, or a
  // tag left open at its end).
  bool scan(int chars) {
    for (int budget = chars; i_ < n_ && budget > 0; --budget) {
      ++steps_;
      if (steps_ % 10 == 0 && p_) p_->setValue(p_->value() + 1);
      const QChar c = t_[i_];
      const bool goOn = (c == u'<' && i_ >= rawUntil_ && startsTag(i_)) ? tag(i_) : character(i_);
      if (!goOn) {
        i_ = n_;
        break;
      }
      ++i_;
    }
    return i_ >= n_;
  }

  QString result() const { return out_; }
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
    blankPending_ = selectEnded_ = false;
    out_ += s;
  }
  void write(QChar c) {
    flushParagraph();
    blankPending_ = selectEnded_ = false;
    out_ += c;
  }
  void textWritten() { blank_ = brk_ = para_ = false; }
  // Text of the page (a reference's characters: possibly none).
  void writeText(const QString& s) {
    if (s.isEmpty()) {
      textWritten();
      return;
    }
    if (selectEnded_ && !paraPending_) lineBreak();
    partWords();
    write(s);
    wroteText_ = true;
    textWritten();
    addColumn(int(s.size()));
  }
  void writeText(QChar c) { writeText(QString(c)); }
  void addColumn(int k) { column_ = qint16(column_ + k); }

  // Whether the "<" at k opens a tag: a letter, "/", "!" or "?" follows it, as browsers read
  // it. Any other "<" is text ("3 < 5", "12 <= 15").
  bool startsTag(int k) const {
    if (k + 1 >= n_) return false;
    const QChar c = t_[k + 1];
    return isAsciiLetter(c) || c == u'/' || c == u'!' || c == u'?';
  }

  // Where the comment (or what browsers read as one) that starts at `from` (behind its "<")
  // ends: its ">", -1 where the page ends first, or kNoComment. Declarations ("<!doctype"),
  // processing instructions ("<?xml") and "</" without a letter ("</ 3>") end at the first
  // ">", and "</>" is nothing.
  static constexpr qsizetype kNoComment = -2;
  qsizetype commentLikeEnd(int from) const {
    const QStringView rest = QStringView(t_).sliced(from);
    if (rest.startsWith(QLatin1String("!--"))) return commentEnd(t_, from + 3);
    if (rest.startsWith(u'/') && rest.size() > 1 && isAsciiLetter(rest[1])) return kNoComment;
    if (rest.startsWith(u'!') || rest.startsWith(u'?') || rest.startsWith(u'/')) return t_.indexOf(u'>', from);
    return kNoComment;
  }

  // Reads the tag at i ("<"), looks at the white space after it and carries out its action.
  // i ends on the tag's ">". False: the conversion ends.
  bool tag(int& i) {
    const int from = i + 1;
    if (const qsizetype end = commentLikeEnd(from); end != kNoComment) {
      // A comment shows nothing and acts on nothing; the white space on either side of it is
      // read as if it were not there. One left open hides the rest of the page.
      if (end < 0) return false;
      i = int(end);
      return true;
    }
    const qsizetype end = tagEnd(t_, from);
    if (end < 0 || end >= n_ - 1) return false;  // a tag not closed before the end
    i = int(end);
    const QString text = text::trimBlanks(t_.mid(from, end - from));
    const TagName name = tagName(text);
    const HiderStep step = hidden_ > 0 ? HiderStep() : hiderStep(text, name);
    if (hidesAfter(step)) {
      // White space in what is hidden shows nothing and leaves the blank flag alone.
      if (!whiteSpaceAfter(i, false, false)) return false;
    } else if (!whiteSpaceAfter(i, !whiteSpaceLiesInside(name, text))) {
      return false;
    }
    return act(text, name, i, step);
  }

  bool hiding() const { return !hiders_.empty() && hiders_.back().hides(); }
  bool hidesAfter(const HiderStep& step) const {
    switch (step.change) {
      case HiderStep::Push:
      case HiderStep::Set:
        return step.hider.hides();
      case HiderStep::Pop:
        return hiders_.size() > 1 && hiders_[hiders_.size() - 2].hides();
      case HiderStep::Keep:
        break;
    }
    return hiding();
  }
  void apply(const HiderStep& step) {
    if (step.change == HiderStep::Pop) hiders_.pop_back();
    if (step.change == HiderStep::Push) hiders_.push_back(step.hider);
    if (step.change == HiderStep::Set) hiders_.back() = step.hider;
  }

  // Where nothing is hidden: whether this start tag hides what follows (`change` puts the
  // new hider on top).
  HiderStep startsHiding(const QString& text, const TagName& name, HiderStep::Change change) const {
    if (name.closing || svgDepth_ > 0 || text.startsWith(u'!') || text.startsWith(u'?')) return {};
    const bool closedDetails = name.is(QLatin1String("DETAILS")) && !hasAttribute(text, QLatin1String("open"));
    const bool hidden = hasAttribute(text, QLatin1String("hidden")) ||
                        (name.is(QLatin1String("DIALOG")) && !hasAttribute(text, QLatin1String("open"))) ||
                        isAnyOf(name, {"VIDEO", "AUDIO", "RP"});
    if (!hidden && !closedDetails) return {};
    if (isVoid(name)) return {HiderStep::Keep, Hider(), false};
    // A closed details lays out as a block and shows its summary; the rest was never laid out.
    return {change, Hider{name.name.toString(), 1, 0, !hidden, false, false}, !hidden};
  }

  // How this tag starts, goes on with or ends what a browser hides.
  HiderStep hiderStep(const QString& text, const TagName& name) const {
    if (hiders_.empty()) return startsHiding(text, name, HiderStep::Push);
    Hider h = hiders_.back();
    if (h.inSummary) {
      if (!name.closing || !name.is(QLatin1String("SUMMARY"))) return startsHiding(text, name, HiderStep::Push);
      h.inSummary = false;
      return {HiderStep::Set, h, true};
    }
    if (endsWithoutEndTag(h, name)) {
      HiderStep next = startsHiding(text, name, HiderStep::Set);
      if (next.change == HiderStep::Keep) next.change = HiderStep::Pop;
      return next;
    }
    if (text::equalsAsciiNoCase(name.name, h.name)) {
      if (!name.closing) {
        ++h.depth;
        return {HiderStep::Set, h, false};
      }
      if (--h.depth > 0) return {HiderStep::Set, h, false};
      // The end of a closed details ends its block; other hidden elements were never laid out.
      return {HiderStep::Pop, Hider(), h.details};
    }
    if (isContainer(name)) {
      h.containers += name.closing ? (h.containers > 0 ? -1 : 0) : 1;
      return {HiderStep::Set, h, false};
    }
    // A closed details shows its first summary.
    if (h.details && h.depth == 1 && h.containers == 0 && !h.summarySeen && !name.closing &&
        name.is(QLatin1String("SUMMARY"))) {
      h.summarySeen = h.inSummary = true;
      return {HiderStep::Set, h, true};
    }
    return {HiderStep::Keep, h, false};
  }

  // White space after this tag belongs to what the tag starts and shows nothing: a script's,
  // a style's or any other raw text's, a template's, or everything inside a template.
  bool whiteSpaceLiesInside(const TagName& name, const QString& text) const {
    if (hidden_ > 0) return !(hidden_ == 1 && name.closing && name.is(QLatin1String("TEMPLATE")));
    if (name.closing) return false;
    return !rawTextElement(name, text).isEmpty() || name.is(QLatin1String("TEMPLATE"));
  }

  // Only sets the blank flag; white space is read again as text by the next passes. White
  // space that the flag leaves out (before a tag, or ending in a line break) still parts two
  // words that come to stand on one line: "<b>fett</b> <i>kursiv</i>", "<a>Start</a>\nText".
  // `setsBlank` false: only whether anything but white space follows.
  bool whiteSpaceAfter(int i, bool partsWords, bool setsBlank = true) {
    int k = i + 1;
    if (k >= n_) return false;
    if (t_[k].unicode() > 32) return true;
    bool lastBlank = false;
    while (k < n_ && t_[k].unicode() <= 32) {
      lastBlank = t_[k] == u' ';
      ++k;
    }
    // Only white space up to the end: nothing more can be written. A last character that is
    // not white space is text and stays.
    if (k >= n_) return false;
    if (!setsBlank) return true;
    blank_ = t_[k] == u'<' ? true : !lastBlank;
    if (blank_ && partsWords) blankPending_ = true;
    return true;
  }

  // Before text: the blank that white space left out between two tags, unless a line break
  // or the paragraph's end comes first or the line already ends in white space.
  void partWords() {
    if (!blankPending_) return;
    blankPending_ = false;
    if (paraPending_ || out_.isEmpty()) return;
    const QChar last = out_.back();
    if (last == u' ' || last == u'\n' || last == u'\t') return;
    write(u' ');
    addColumn(1);
    if (column_ >= 75) {
      write(kCrLf);
      column_ = 0;
    }
  }

  // Inside a template nothing shows and nothing acts; only the templates nested in it and its
  // raw text are followed, so that its end is found where a browser finds it.
  bool actHidden(const QString& text, const TagName& name, int& i) {
    if (name.is(QLatin1String("TEMPLATE"))) {
      if (!name.closing)
        ++hidden_;
      else if (hidden_ > 0)
        --hidden_;
    } else if (const QLatin1String raw = rawTextElement(name, text); !raw.isEmpty()) {
      return skipRawText(raw, i);
    }
    return true;
  }

  // False: the conversion ends (a script or style without its end tag).
  bool act(const QString& text, const TagName& name, int& i, const HiderStep& step) {
    if (hidden_ > 0) return actHidden(text, name, i);
    const bool wasHiding = hiding();
    apply(step);
    // What is hidden is read as a template is: its end is found where a browser finds it.
    if (!step.acts) return wasHiding || hiding() ? actHidden(text, name, i) : true;
    if (!body_ && startsBody(name)) body_ = true;
    if (name.closing) {
      closing(name);
      return true;
    }
    if (name.is(QLatin1String("TITLE")) && svgDepth_ == 0) {
      title(i);
    } else if (name.is(QLatin1String("BODY"))) {
      body_ = true;
    } else if (name.is(QLatin1String("FRAMESET"))) {
      frameset_ = true;
    } else if (name.is(QLatin1String("P"))) {
      endParagraph();
    } else if (name.is(QLatin1String("TR"))) {
      startRow(i);
    } else if (name.is(QLatin1String("TD")) || name.is(QLatin1String("TH"))) {
      startCell();
    } else if (name.is(QLatin1String("BR"))) {
      // "<br/>" and "<br clear=all>" break the line too: pages written as XHTML use them for
      // every line break, and words on both sides must not meet.
      lineBreak();
    } else if (name.is(QLatin1String("OPTION"))) {
      write(kCrLf + u'\t');
      column_ = 0;
    } else if (name.is(QLatin1String("XMP")) || name.is(QLatin1String("PLAINTEXT"))) {
      showRawText(name, i);
    } else if (const QLatin1String raw = rawTextElement(name, text); !raw.isEmpty()) {
      return skipRawText(raw, i);
    } else if (name.is(QLatin1String("TEMPLATE"))) {
      hidden_ = 1;
    } else if (name.is(QLatin1String("OL")) || name.is(QLatin1String("UL"))) {
      lists_.push_back(List{name.is(QLatin1String("OL")), 0});
      write(kCrLf + kCrLf);
      column_ = 0;
    } else if (name.is(QLatin1String("LI"))) {
      startListItem();
    } else if (name.is(QLatin1String("SVG"))) {
      if (!text.endsWith(u'/')) ++svgDepth_;
    } else {
      if (isPre(name)) startPre(i);
      if (isBlock(name)) blockEnd();
    }
    return true;
  }

  // The title on a paragraph of its own; i ends before the tag that ends it. Tags in a title
  // are its text, as browsers read it; a title without its end tag runs to the page's end.
  void title(int& i) {
    int k = i + 1;
    const qsizetype found = rawTextEnd(t_, k, QLatin1String("TITLE"));
    const int end = found < 0 ? n_ : int(found);
    // The title's references decode as the body's do.
    while (k < end) {
      QString decoded;
      const int semi = t_[k] == u'&' ? reference(k, &decoded) : -1;
      if (semi < 0 || semi >= end) {
        write(t_[k++]);
        continue;
      }
      write(decoded);
      k = semi + 1;
    }
    write(kCrLf + kCrLf);
    column_ = 0;
    para_ = true;
    i = k - 1;
  }

  // A short row stands on one line, its cells apart by blanks; a long one gives each cell a
  // line of its own.
  void startRow(int i) {
    shortRow_ = measureRow(i + 1);
    // A row right after a paragraph end (the table's own) begins on the line that end
    // left: its break, and a long row's break before its first cell, would each add an
    // empty line.
    rowAtLineStart_ = para_ || paraPending_;
    if (!rowAtLineStart_) write(kCrLf);
    column_ = 0;
    brk_ = true;
    cell_ = false;
  }
  void startCell() {
    if (shortRow_) {
      if (cell_) write(QStringLiteral("   "));
    } else if (cell_ || !rowAtLineStart_) {
      write(kCrLf);
      brk_ = true;
    }
    cell_ = true;
  }

  void startListItem() {
    write(kCrLf);
    column_ = 0;
    if (lists_.empty()) {
      write(QString(QChar(0x2022)) + u' ');
    } else {
      // Items of UL lists are numbered too, each list counting its own.
      List& list = lists_.back();
      list.count = qint16(list.count + 1);
      write(QString::number(list.count) + QStringLiteral(". "));
    }
    addColumn(2);
  }

  // The element whose raw text, which shows nothing, this start tag opens (a script, a style,
  // a text field, an iframe's fallback, an inline picture's title or description; anything
  // raw inside what is hidden); empty for any other tag.
  QLatin1String rawTextElement(const TagName& name, const QString& text) const {
    if (name.closing) return QLatin1String();
    if (svgDepth_ > 0) {
      if (text.endsWith(u'/')) return QLatin1String();
      if (name.is(QLatin1String("TITLE"))) return QLatin1String("TITLE");
      if (name.is(QLatin1String("DESC"))) return QLatin1String("DESC");
    }
    const QLatin1String raw = rawTextKind(name);
    // A title shows, unless it is hidden.
    if (raw == QLatin1String("TITLE") && hidden_ == 0 && !hiding()) return QLatin1String();
    return raw;
  }

  // Scripts and styles are raw text, as browsers read them: nothing inside is a tag, a
  // comment or a reference ("if (a < b)" opens no tag), and only their own end tag, in any
  // case, ends them. i moves to just before that end tag, which the next pass reads. False:
  // the end tag is missing (or the element is a PLAINTEXT, which has none), and the rest of
  // the page belongs to the element.
  bool skipRawText(QLatin1String element, int& i) const {
    if (element == QLatin1String("PLAINTEXT")) return false;
    const qsizetype at = rawTextEnd(t_, i + 1, element);
    if (at < 0) return false;
    i = int(at) - 1;
    return true;
  }

  // XMP and PLAINTEXT show their text as written, blanks and line breaks kept, tags and
  // references too, in a block of their own; an XMP's up to its end tag, a PLAINTEXT's to the
  // page's end.
  void showRawText(const TagName& name, int i) {
    blockEnd();
    const qsizetype end = name.is(QLatin1String("XMP")) ? rawTextEnd(t_, i + 1, QLatin1String("XMP")) : -1;
    rawUntil_ = end < 0 ? n_ : int(end);
  }

  // A block of preformatted text keeps its line breaks and blanks; a line break right after
  // its start tag is left out, as browsers do.
  void startPre(int& i) {
    ++preDepth_;
    if (i + 1 < n_ && t_[i + 1] == u'\r') ++i;
    if (i + 1 < n_ && t_[i + 1] == u'\n') ++i;
  }
  // White space inside PRE: a line end (CR LF, LF or CR) breaks the line, a blank or a tab
  // stands as it is.
  void preWhiteSpace(int& i) {
    const QChar c = t_[i];
    content_ = true;
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < n_ && t_[i + 1] == u'\n') ++i;
      write(kCrLf);
      column_ = 0;
      textWritten();
      brk_ = blank_ = true;
      return;
    }
    write(c);
    textWritten();
    blank_ = true;
    addColumn(1);
  }

  void lineBreak() {
    if (!content_ || brk_) return;
    write(kCrLf);
    column_ = 0;
    brk_ = true;
  }

  // P, and the end of a list: the paragraph ends here.
  void endParagraph() {
    if (!content_ || para_) return;
    paraPending_ = true;
    flushParagraph();
  }
  // The start or end of a block: the paragraph ends before anything more is written, so a
  // page neither starts nor ends with empty lines for its blocks.
  void blockEnd() {
    if (wroteText_ && !para_) paraPending_ = true;
  }
  void flushParagraph() {
    if (!paraPending_) return;
    paraPending_ = false;
    out_ += kCrLf + kCrLf;
    column_ = 0;
    para_ = true;
  }

  void closing(const TagName& name) {
    const bool ordered = name.is(QLatin1String("OL"));
    if (ordered || name.is(QLatin1String("UL"))) {
      // The innermost open list of that kind ends, with the lists inside it; the list around
      // it counts on where it stood.
      const auto open =
          std::find_if(lists_.rbegin(), lists_.rend(), [&](const List& l) { return l.ordered == ordered; });
      if (open == lists_.rend()) return;
      lists_.erase(std::prev(open.base()), lists_.end());
      endParagraph();
    } else if (name.is(QLatin1String("SVG"))) {
      if (svgDepth_ > 0) --svgDepth_;
    } else if (name.is(QLatin1String("SELECT"))) {
      // Text right after a list box starts a line, as its options do.
      selectEnded_ = true;
    } else if (name.is(QLatin1String("P")) || isBlock(name)) {
      if (isPre(name) && preDepth_ > 0) --preDepth_;
      blockEnd();
    }
  }

  // Whether the row that starts at k goes on one line: its cells hold fewer than 65
  // characters in all and no paragraph or line break. The row ends at the next "<tr",
  // "</tr" or "</table", a cell at the next "<td", "<th" or "<tr" as well as at its "</td":
  // pages that leave the end tags out (as HTML allows) are measured row by row, so every
  // character is read by one measure only. A table left open up to the end of the page is
  // measured up to there (the rest of the page is still converted).
  bool measureRow(int k) const {
    int count = 0;
    bool inCell = false;
    while (k < n_ && count < 65) {
      if (t_[k] != u'<' || !startsTag(k)) {
        if (inCell) ++count;
        ++k;
        continue;
      }
      const int e = int(tagEnd(t_, k + 1));
      if (e < 0) break;
      const TagName tag = tagName(QStringView(t_).mid(k + 1, e - k - 1));
      k = e + 1;
      const bool open = !tag.closing;
      if (tag.is(QLatin1String("TR")) || (tag.closing && tag.is(QLatin1String("TABLE")))) break;
      if (open && (tag.is(QLatin1String("TD")) || tag.is(QLatin1String("TH")))) {
        inCell = true;
        continue;
      }
      if (!inCell) {
        if (open && tag.is(QLatin1String("TABLE"))) return false;
        continue;
      }
      if (tag.closing && tag.is(QLatin1String("TD"))) {
        inCell = false;
      } else if (open && (tag.is(QLatin1String("P")) || tag.is(QLatin1String("BR")))) {
        count = 66;
      }
    }
    return count < 65;
  }

  void whiteAsBlank() {
    if (blank_) return;
    write(u' ');
    blank_ = true;
    addColumn(1);
    if (column_ >= 75) {
      write(kCrLf);
      column_ = 0;
    }
  }

  // A character that does not start a tag. False: the conversion ends.
  bool character(int& i) {
    const QChar c = t_[i];
    if (hidden_ > 0 || hiding()) return true;
    if (!body_) {
      // Text other than white space begins the body, as a tag that does not belong in a
      // head does.
      if (isHtmlSpace(c)) return true;
      body_ = true;
    }
    if (c == u'<') {
      // A "<" that opens no tag.
      content_ = true;
      writeText(c);
      return true;
    }
    const bool raw = i < rawUntil_;
    if ((preDepth_ > 0 || raw) && (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')) {
      preWhiteSpace(i);
      return true;
    }
    if (c == u' ') {
      whiteAsBlank();
      return true;
    }
    if (c == u'-') {
      if (!content_) return true;
      writeText(c);
      return true;
    }
    if (c == u'&' && !raw) {
      entity(i);
      return true;
    }
    content_ = true;
    const ushort code = c.unicode();
    if (code < 31) {
      whiteAsBlank();
    } else if (code > 31) {
      writeText(c);
    }
    return true;
  }

  // The reference that starts at i ("&"): the position of its ";" and its characters, or -1
  // where the text is no reference the page's reader would see as one (it then stands as
  // written). Up to 7 characters after the "&" anything may stand before the ";" ("&#
  // 65;"); beyond, only a name's letters and digits, up to the longest name.
  int reference(int i, QString* decoded) {
    int semi = -1;
    const int last = i + longestEntityName() + 1;
    for (int k = i + 1; k <= last && k < n_; ++k) {
      const QChar d = t_[k];
      if (d == u';') {
        semi = k;
        break;
      }
      if (d == u'&') break;
      if (k > i + 7 && !(d.unicode() < 128 && (d.isLetterOrNumber() || d == u'#'))) break;
    }
    bool outOfRange = false;
    const auto s = semi < 0 ? std::nullopt : DecodeCharacterReference(t_.mid(i + 1, semi - i - 1), &outOfRange);
    if (!s) return withoutSemicolon(i, decoded);
    if (outOfRange) ++outOfRange_;
    *decoded = *s;
    return semi;
  }

  // A reference written without ";", as browsers read one in a page's text: a number, or the
  // longest legacy name that fits ("&copy 2024", "&notit;" is "¬it;"). The position of its
  // last character, or -1.
  int withoutSemicolon(int i, QString* decoded) {
    const QStringView after = QStringView(t_).sliced(i + 1);
    if (!after.startsWith(u'#')) {
      const qsizetype length = legacyReference(after, decoded);
      return length > 0 ? i + int(length) : -1;
    }
    const bool hex = after.size() > 1 && (after[1] == u'x' || after[1] == u'X');
    const auto digit = [hex](QChar d) {
      return (d >= u'0' && d <= u'9') || (hex && ((d >= u'a' && d <= u'f') || (d >= u'A' && d <= u'F')));
    };
    const qsizetype first = hex ? 2 : 1;
    qsizetype end = first;
    // Digits beyond what a character needs only make the number larger: no character.
    while (end < after.size() && end < first + 12 && digit(after[end])) ++end;
    if (end == first) return -1;
    bool outOfRange = false;
    const auto s = DecodeCharacterReference(after.first(end).toString(), &outOfRange);
    if (!s) return -1;
    if (outOfRange) ++outOfRange_;
    *decoded = *s;
    return i + int(end);
  }

  void entity(int& i) {
    QString s;
    const int last = reference(i, &s);
    if (last >= 0) {
      i = last;
      writeText(s);
      return;
    }
    writeText(u'&');
  }

  const QString& t_;
  const int n_;
  ProgressSink* p_;
  int i_ = 0;
  long long steps_ = 0;
  QString out_;
  bool body_ = false, content_ = false, wroteText_ = false, frameset_ = false;
  bool blank_ = false, brk_ = false, para_ = false, paraPending_ = false, blankPending_ = false;
  // A list box ended and nothing was written since: text starts a line.
  bool selectEnded_ = false;
  qint16 column_ = 0;
  // The lists open at this point, the innermost last, each with the number of its last item.
  struct List {
    bool ordered;
    qint16 count;
  };
  std::vector<List> lists_;
  // Open templates (whose contents never show), inline pictures and preformatted blocks.
  int hidden_ = 0, svgDepth_ = 0, preDepth_ = 0;
  // Up to here the page is raw text that shows as written (an XMP's, a PLAINTEXT's).
  int rawUntil_ = 0;
  std::vector<Hider> hiders_;
  bool shortRow_ = false, cell_ = false, rowAtLineStart_ = false;
  long long outOfRange_ = 0;
};

}  // namespace html_detail

using namespace html_detail;

struct PageConversion::Work {
  Work(QString p, ProgressSink* progress) : page(std::move(p)), conv(page, progress) {}
  QString page;
  Converter conv;
};

PageConversion::PageConversion(QString page, ProgressSink* progress) : progress_(progress) {
  if (progress_) {
    progress_->setMax(convert::cint(page.size() / 10.0));
    progress_->setValue(0);
    progress_->setVisible(true);
  }
  try {
    work_ = std::make_unique<Work>(std::move(page), progress);
  } catch (const std::bad_alloc&) {
    outOfMemory();
  }
}

PageConversion::~PageConversion() = default;

void PageConversion::outOfMemory() {
  work_.reset();
  scanned_.clear();
  result_.clear();
  done_ = true;
  standardMessage(QString::fromUtf8("Für diese Webseite reicht der Speicher nicht."), BtnOk, IconWarning,
                  QStringLiteral("Kalvento - Fehler"));
}

bool PageConversion::step(int chars) {
  if (done_) return true;
  try {
    if (!work_->conv.scan(chars)) return false;
    logOutOfRange(work_->conv.outOfRange());
    scanned_ = work_->conv.result();
    content_ = work_->conv.content();
    work_.reset();
    result_ = ApplyReplacementList(scanned_, progress_);
    done_ = true;
  } catch (const std::bad_alloc&) {
    outOfMemory();
  }
  return true;
}

QString PageConversion::finish(const QString& outputFile) {
  if (progress_) progress_->setVisible(false);
  if (!outputFile.isEmpty()) text::writeTextAtomic(outputFile, scanned_ + kCrLf);
  return result_;
}

}  // namespace kv::stemgame
