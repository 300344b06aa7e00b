#include "stemgame/documents/htmltotext.h"

#include "stemgame/documents/htmlblocks.h"
#include "stemgame/documents/htmlentities.h"
#include "stemgame/documents/htmlhiding.h"
#include "stemgame/documents/htmltags.h"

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
  Converter(const QString& page, ProgressSink* p) : t_(page), n_(int(page.size())), p_(p), fosterBudget_(n_) {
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
    if (i_ < n_) return false;
    while (!tables_.empty()) endTable();
    return true;
  }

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
  void textWritten() { blank_ = brk_ = para_ = false; }
  // Text of the page (a reference's characters: possibly none).
  void writeText(const QString& s) {
    if (s.isEmpty()) {
      textWritten();
      return;
    }
    if (fostering()) {
      foster(s);
      return;
    }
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
    // A formula's annotations (its TeX source, its content markup) are for programs: a browser
    // shows a formula's first child alone.
    const bool annotation = mathDepth_ > 0 && isAnyOf(name, {"ANNOTATION", "ANNOTATION-XML"});
    const bool hidden = hasAttribute(text, QLatin1String("hidden")) ||
                        (name.is(QLatin1String("DIALOG")) && !hasAttribute(text, QLatin1String("open"))) ||
                        isAnyOf(name, {"VIDEO", "AUDIO", "RP"}) || annotation;
    if (!hidden && !closedDetails) return {};
    if (isVoid(name) || (annotation && text.endsWith(u'/'))) return {HiderStep::Keep, Hider(), false};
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
    if (paraPending_ || linePending_ || !marker_.isEmpty() || out_.isEmpty()) return;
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
    // Outside a table a browser passes over the tags of its parts.
    if (tables_.empty() && isAnyOf(name, {"TR", "TD", "TH", "CAPTION"})) return true;
    // Every block that opens here counts, whatever else its tag does (a raw text's, a title's).
    if ((isBlock(name) && !isVoid(name)) || isLineBlock(name)) ++openBlocks_[blockKey(name)];
    if (name.is(QLatin1String("TITLE")) && svgDepth_ == 0) {
      // A title inside the body stands on a paragraph of its own.
      blockEnd();
      title(i);
    } else if (name.is(QLatin1String("BODY"))) {
      body_ = true;
    } else if (name.is(QLatin1String("FRAMESET"))) {
      frameset_ = true;
    } else if (name.is(QLatin1String("P"))) {
      endParagraph();
      pOpen_ = true;
    } else if (name.is(QLatin1String("TR"))) {
      beginTable();
      leaveCell();
      startRow(i);
    } else if (name.is(QLatin1String("TD")) || name.is(QLatin1String("TH"))) {
      beginTable();
      enterCell();
      startCell();
    } else if (name.is(QLatin1String("BR"))) {
      // "<br/>" and "<br clear=all>" break the line too: pages written as XHTML use them for
      // every line break, and words on both sides must not meet.
      lineBreak();
    } else if (name.is(QLatin1String("OPTION"))) {
      // On a line of its own, after what ended before it (a group's line, a paragraph) with
      // no line more.
      flushParagraph();
      if (trailingBreaks() == 0) write(kCrLf);
      write(u'\t');
      column_ = 0;
    } else if (isAnyOf(name, {"XMP", "PLAINTEXT", "TEXTAREA"})) {
      showRawText(name, i);
    } else if (const QLatin1String raw = rawTextElement(name, text); !raw.isEmpty()) {
      return skipRawText(raw, i);
    } else if (name.is(QLatin1String("TEMPLATE"))) {
      hidden_ = 1;
    } else if (isList(name)) {
      startList(name, text, i);
    } else if (name.is(QLatin1String("LI"))) {
      startListItem(text);
    } else if (name.is(QLatin1String("SVG"))) {
      if (!text.endsWith(u'/')) ++svgDepth_;
    } else if (name.is(QLatin1String("MATH"))) {
      if (!text.endsWith(u'/')) ++mathDepth_;
    } else if (svgDepth_ > 0 && name.is(QLatin1String("TEXT"))) {
      // Each text of an inline picture stands on a line of its own.
      lineEnd();
    } else {
      if (isPre(name)) startPre(i);
      if (isBlock(name)) {
        // A table ends the paragraph at its first row, cell or caption (an open P at once: the
        // text before its first row goes after the P).
        if (name.is(QLatin1String("TABLE"))) {
          if (pOpen_) blockEnd();
          tables_.push_back(Table());
        } else {
          blockEnd();
        }
        pOpen_ = false;
      } else if (isLineBlock(name)) {
        if (name.is(QLatin1String("CAPTION"))) {
          beginTable();
          enterCell();
        }
        lineEnd();
      }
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
    rowAtLineStart_ = para_ || paraPending_ || linePending_;
    if (!rowAtLineStart_) write(kCrLf);
    column_ = 0;
    brk_ = true;
    cell_ = false;
  }
  void startCell() {
    if (shortRow_) {
      if (cell_ && !linePending_) write(QStringLiteral("   "));
    } else if (cell_ || !rowAtLineStart_) {
      write(kCrLf);
      brk_ = true;
    }
    cell_ = true;
  }

  // A list counts from its `start`, or down from its number of items when `reversed`, as a
  // browser numbers it.
  void startList(const TagName& name, const QString& text, int i) {
    endParagraph();
    pOpen_ = false;
    List list{name.name.toString().toUpper(), name.is(QLatin1String("OL")), false, 0, 1};
    if (list.ordered) {
      const bool reversed = hasAttribute(text, QLatin1String("reversed"));
      list.step = reversed ? -1 : 1;
      const std::optional<int> start = integerAttribute(text, QLatin1String("start"));
      list.count = qint64(start ? *start : reversed ? ownedItems(i + 1) : 1) - list.step;
    }
    ++openBlocks_[list.name];
    lists_.push_back(list);
  }

  // An item starts a line; its number or bullet goes before its first text, after the
  // paragraph ends its first block asks for ("<li><p>Text" is "1. Text").
  void startListItem(const QString& text) {
    if (!marker_.isEmpty()) flushParagraph();  // an item without text still shows its number
    lineEnd();
    if (lists_.empty()) {
      marker_ = QString(QChar(0x2022)) + u' ';
      return;
    }
    // Items of UL lists are numbered too, each list counting its own; an item's `value`
    // gives its number, and the items after it count on from there.
    List& list = lists_.back();
    list.itemOpen = true;
    const std::optional<int> value = list.ordered ? integerAttribute(text, QLatin1String("value")) : std::nullopt;
    list.count = value ? *value : list.count + list.step;
    marker_ = QString::number(list.count) + QStringLiteral(". ");
  }

  // The items a reversed list without `start` holds: its own, not those of the lists inside
  // it. Read ahead from `from` (behind its start tag) to its end tag; the lists met on the way
  // are counted in the same pass and kept, so that each part of the page is read ahead once.
  qint64 ownedItems(int from) {
    if (const auto known = ownedItems_.constFind(from); known != ownedItems_.cend()) return *known;
    std::vector<std::pair<int, qint64>> open{{from, 0}};
    int k = from;
    while (k < n_ && !open.empty()) {
      const int lt = int(t_.indexOf(u'<', k));
      if (lt < 0) break;
      if (const qsizetype end = commentLikeEnd(lt + 1); end != kNoComment) {
        if (end < 0) break;
        k = int(end) + 1;
        continue;
      }
      const int e = startsTag(lt) ? int(tagEnd(t_, lt + 1)) : -1;
      if (e < 0) {
        k = lt + 1;
        continue;
      }
      const QString text = t_.mid(lt + 1, e - lt - 1);
      const TagName tag = tagName(text);
      k = e + 1;
      if (const QLatin1String raw = rawTextKind(tag); !raw.isEmpty()) {
        int at = e;
        if (!skipRawText(raw, at)) break;
        k = at + 1;
      } else if (isList(tag)) {
        if (!tag.closing) {
          open.emplace_back(k, 0);
        } else {
          ownedItems_.insert(open.back().first, open.back().second);
          open.pop_back();
        }
      } else if (!tag.closing && tag.is(QLatin1String("LI"))) {
        ++open.back().second;
      }
    }
    for (const auto& [at, count] : open) ownedItems_.insert(at, count);
    return ownedItems_.value(from);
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
  // page's end. A text field shows its text on lines of its own, its references decoded and a
  // line break right after its start tag left out, as a browser fills the field.
  void showRawText(const TagName& name, int& i) {
    const bool field = name.is(QLatin1String("TEXTAREA"));
    if (field) {
      lineEnd();
      if (i + 1 < n_ && t_[i + 1] == u'\r') ++i;
      if (i + 1 < n_ && t_[i + 1] == u'\n') ++i;
    } else {
      blockEnd();
      pOpen_ = false;
    }
    const qsizetype end = name.is(QLatin1String("PLAINTEXT")) ? -1 : rawTextEnd(t_, i + 1, rawTextKind(name));
    rawUntil_ = end < 0 ? n_ : int(end);
    rawDecodes_ = field;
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

  // The line and paragraph ends that blocks ask for wait until something more is written,
  // and there the largest of them is written, counting the line ends already written (as a
  // browser's text counts the line breaks blocks require): "<li><p>" items stand one empty
  // line apart, not two, and a page neither starts nor ends with them.
  // P, a list's start and end: the paragraph ends here.
  void endParagraph() {
    if (content_ && !para_) paraPending_ = true;
  }
  // The start or end of a block.
  void blockEnd() {
    if (wroteText_ && !para_) paraPending_ = true;
  }
  // The start or end of a block that takes a line of its own.
  void lineEnd() {
    if (!out_.isEmpty()) linePending_ = true;
  }
  void flushParagraph() {
    if (paraPending_ || linePending_) {
      const int wanted = paraPending_ ? 2 : 1;
      paraPending_ = linePending_ = false;
      for (int k = trailingBreaks(); k < wanted; ++k) out_ += kCrLf;
      column_ = 0;
      (wanted == 2 ? para_ : brk_) = true;
    }
    if (!marker_.isEmpty()) {
      out_ += marker_;
      marker_.clear();
      column_ = 2;
    }
  }
  // The line ends the text ends in, up to two.
  int trailingBreaks() const {
    int k = 0;
    for (qsizetype e = out_.size(); k < 2 && e >= 2 && out_[e - 1] == u'\n' && out_[e - 2] == u'\r'; e -= 2) ++k;
    return k;
  }
  // Where text stands in the innermost table: text after a cell's end, up to the next cell,
  // stands outside the cells.
  void beginTable() {
    if (tables_.empty() || tables_.back().place != NotBegun) return;
    Table& table = tables_.back();
    table.at = out_.size();
    table.breaksBefore = paraPending_ ? 2 : linePending_ ? 1 : 0;
    blockEnd();
    table.place = NoCell;
  }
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
  void foster(const QString& s) {
    QString& kept = tables_.back().foster;
    if (blankPending_ && !kept.isEmpty() && !kept.endsWith(u' ')) kept += u' ';
    blankPending_ = false;
    kept += s;
    wroteText_ = true;
    textWritten();
  }
  // The table ends: its text kept apart goes before it, after the line ends asked for before
  // the table. The characters moved so count against a budget of the page's size, so that
  // tables nested deep, each with such text, still convert in linear time; beyond it the text
  // stands after the table, on a line of its own.
  void endTable() {
    const Table table = std::move(tables_.back());
    tables_.pop_back();
    if (table.foster.isEmpty()) return;
    const qsizetype moved = out_.size() - table.at;
    if (moved > fosterBudget_) {
      lineEnd();
      write(table.foster);
      textWritten();
      return;
    }
    fosterBudget_ -= moved;
    int written = 0;
    for (qsizetype e = table.at; written < 2 && e >= 2 && out_[e - 1] == u'\n' && out_[e - 2] == u'\r'; e -= 2)
      ++written;
    QString before, after;
    if (table.at > 0)
      for (int k = written; k < table.breaksBefore; ++k) before += kCrLf;
    // The table's paragraph end, where nothing before the table asked for it (a title).
    if (table.at < out_.size() && out_[table.at] != u'\r') after = kCrLf + kCrLf;
    const QString moving = before + table.foster + after;
    out_.insert(table.at, moving);
    // The raw text written after the table's start moves with it (no more of it than was moved).
    for (auto span = asWritten_.rbegin(); span != asWritten_.rend() && span->begin >= table.at; ++span) {
      span->begin += moving.size();
      span->end += moving.size();
    }
  }
  // Headings end one another.
  static QString blockKey(const TagName& name) {
    return isAnyOf(name, {"H1", "H2", "H3", "H4", "H5", "H6"}) ? QStringLiteral("H") : name.name.toString().toUpper();
  }
  // The end tag of a block ends it only where that block is open: a browser passes over a
  // stray "</div>" or "</h2>".
  bool closesOpenBlock(const TagName& name) {
    const auto open = openBlocks_.find(blockKey(name));
    if (open == openBlocks_.end() || *open == 0) return false;
    --*open;
    return true;
  }

  void closing(const TagName& name) {
    if (isAnyOf(name, {"TD", "TH", "CAPTION", "TR"})) leaveCell();
    if (isList(name)) {
      // The innermost open list of that name ends, with the lists inside it; the list around
      // it counts on where it stood. Where none is open, the lists are not searched: a page of
      // thousands of open lists and as many stray end tags converts in linear time.
      if (openBlocks_.value(blockKey(name)) == 0) return;
      // An item without text keeps its number, on its own line.
      if (!marker_.isEmpty()) flushParagraph();
      for (;;) {
        const List inner = std::move(lists_.back());
        lists_.pop_back();
        --openBlocks_[inner.name];
        if (text::equalsAsciiNoCase(name.name, inner.name)) break;
      }
      endParagraph();
    } else if (name.is(QLatin1String("SVG"))) {
      if (svgDepth_ > 0) --svgDepth_;
    } else if (name.is(QLatin1String("MATH"))) {
      if (mathDepth_ > 0) --mathDepth_;
    } else if (name.is(QLatin1String("SELECT"))) {
      // Text after a list box starts a line, as its options do; a blank before it as well.
      lineEnd();
    } else if (name.is(QLatin1String("BR"))) {
      // "</br>" is read as "<br>", as browsers read it.
      lineBreak();
    } else if (name.is(QLatin1String("P"))) {
      blockEnd();
      pOpen_ = false;
    } else if (isBlock(name)) {
      if (!closesOpenBlock(name)) return;
      pOpen_ = false;
      if (isPre(name) && preDepth_ > 0) --preDepth_;
      if (name.is(QLatin1String("TABLE")) && !tables_.empty()) endTable();
      blockEnd();
    } else if (name.is(QLatin1String("LI"))) {
      // An item's end ends its line, where the item is open.
      if (!lists_.empty() && lists_.back().itemOpen) {
        lists_.back().itemOpen = false;
        if (!marker_.isEmpty()) flushParagraph();
        lineEnd();
      }
    } else if (isLineBlock(name) && closesOpenBlock(name)) {
      lineEnd();
    } else if (svgDepth_ > 0 && name.is(QLatin1String("TEXT"))) {
      lineEnd();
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
    if (fostering()) {
      QString& kept = tables_.back().foster;
      if (!kept.endsWith(u' ')) kept += u' ';
      blank_ = true;
      return;
    }
    if (!marker_.isEmpty()) {
      // The marker ends in the blank.
      flushParagraph();
      blank_ = true;
      return;
    }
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
    // A browser drops a NUL in the text.
    if (c.unicode() == 0) return true;
    if (!body_) {
      // Text other than white space begins the body, as a tag that does not belong in a
      // head does.
      if (isHtmlSpace(c)) return true;
      body_ = true;
    }
    if (i < rawUntil_) {
      rawCharacter(i);
      return true;
    }
    if (c == u'<') {
      // A "<" that opens no tag.
      content_ = true;
      writeText(c);
      return true;
    }
    if (preDepth_ > 0 && (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')) {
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
    if (c == u'&') {
      entity(i, n_);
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

  // A character of raw text that shows (an XMP's, a PLAINTEXT's, a text field's): blanks and
  // line breaks as written. What it gives is final, as a browser shows it: the replacement list
  // runs around it.
  void rawCharacter(int& i) {
    const qsizetype at = out_.size();
    const QChar c = t_[i];
    content_ = true;
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      preWhiteSpace(i);
    } else if (c == u'&' && rawDecodes_) {
      entity(i, rawUntil_);
    } else if (c.unicode() < 31) {
      whiteAsBlank();
    } else if (c.unicode() > 31) {
      writeText(c);
    }
    if (out_.size() == at) return;
    if (!asWritten_.empty() && asWritten_.back().end == at)
      asWritten_.back().end = out_.size();
    else
      asWritten_.push_back({at, out_.size()});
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

  // A reference that would reach `end` or beyond (a raw text's end tag) is none.
  void entity(int& i, int end) {
    QString s;
    const int last = reference(i, &s);
    if (last >= 0 && last < end) {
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
  };
  std::vector<List> lists_;
  // The items of reversed lists read ahead, by the position behind each list's start tag.
  QHash<int, qint64> ownedItems_;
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
  // Open templates (whose contents never show), inline pictures, formulas and preformatted
  // blocks.
  int hidden_ = 0, svgDepth_ = 0, mathDepth_ = 0, preDepth_ = 0;
  // Up to here the page is raw text that shows as written (an XMP's, a PLAINTEXT's).
  int rawUntil_ = 0;
  // The raw text decodes its references (a text field's).
  bool rawDecodes_ = false;
  // Where the text shows raw text, which stays as written.
  std::vector<TextSpan> asWritten_;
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
    const std::vector<TextSpan> asWritten = work_->conv.asWritten();
    work_.reset();
    result_ = ApplyReplacementList(scanned_, progress_, asWritten);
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
