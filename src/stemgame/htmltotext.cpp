#include "stemgame/htmltotext.h"

#include "stemgame/htmlentities.h"

#include "platform/convert.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/steppedwork.h"
#include "platform/textcodec.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <new>
#include <optional>

namespace kv::stemgame {

// Named rather than unnamed: the stepped conversion below keeps a converter as a member.
namespace html_detail {

const QString kCrLf = QStringLiteral("\r\n");

// White space as HTML knows it: what ends a tag's name.
bool isHtmlSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; }

// A tag's text (what stands between "<" and ">") read as browsers read it: an end tag's "/"
// (blanks before and after it ignored), then the name, up to white space, "/" or ">". The one
// way every tag of the converter is told by its name, so "<li\n>" is an LI as "<li >" is.
struct TagName {
  bool closing = false;
  QStringView name;
  bool is(QLatin1String n) const { return text::equalsAsciiNoCase(name, n); }
};

TagName tagName(QStringView tag) {
  TagName t;
  qsizetype i = 0;
  while (i < tag.size() && tag[i] == u' ') ++i;
  if (i < tag.size() && tag[i] == u'/') {
    t.closing = true;
    ++i;
    while (i < tag.size() && tag[i] == u' ') ++i;
  }
  qsizetype e = i;
  while (e < tag.size() && !isHtmlSpace(tag[e]) && tag[e] != u'/') ++e;
  t.name = tag.sliced(i, e - i);
  return t;
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Walks a tag's text (what follows its "<") as browsers read it: the name, then attributes
// whose values stand unquoted or in single or double quotes; `attribute` receives each
// attribute's name. Gives the position of the ">" that ends the tag (the first outside a
// quoted value), or -1 where none comes. Declarations and the like ("<!", "<?") end at the
// first ">".
template <typename Attribute>
qsizetype walkTag(QStringView t, Attribute&& attribute) {
  const qsizetype n = t.size();
  if (n > 0 && (t[0] == u'!' || t[0] == u'?')) return t.indexOf(u'>');
  qsizetype i = n > 0 && t[0] == u'/' ? 1 : 0;
  while (i < n && !isHtmlSpace(t[i]) && t[i] != u'/' && t[i] != u'>') ++i;
  for (;;) {
    while (i < n && (isHtmlSpace(t[i]) || t[i] == u'/')) ++i;
    if (i >= n) return -1;
    if (t[i] == u'>') return i;
    // A name may begin with "=" or a quote; later ones end it or stand in it.
    const qsizetype from = i++;
    while (i < n && !isHtmlSpace(t[i]) && t[i] != u'/' && t[i] != u'>' && t[i] != u'=') ++i;
    attribute(t.sliced(from, i - from));
    while (i < n && isHtmlSpace(t[i])) ++i;
    if (i >= n || t[i] != u'=') continue;
    ++i;
    while (i < n && isHtmlSpace(t[i])) ++i;
    if (i < n && (t[i] == u'"' || t[i] == u'\'')) {
      const qsizetype close = t.indexOf(t[i], i + 1);
      if (close < 0) return -1;
      i = close + 1;
    } else {
      while (i < n && !isHtmlSpace(t[i]) && t[i] != u'>') ++i;
    }
  }
}

// Where the tag whose text begins at `from` ends (its ">"), or -1.
qsizetype tagEnd(QStringView t, qsizetype from) {
  const qsizetype e = walkTag(t.sliced(from), [](QStringView) {});
  return e < 0 ? -1 : from + e;
}

bool hasAttribute(QStringView tag, QLatin1String name) {
  bool found = false;
  walkTag(tag, [&](QStringView a) { found = found || text::equalsAsciiNoCase(a, name); });
  return found;
}

// Two tag names alike, A..Z and a..z counted equal, as HTML compares them.
bool sameName(QStringView a, QStringView b) {
  const auto lower = [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; };
  if (a.size() != b.size()) return false;
  for (qsizetype k = 0; k < a.size(); ++k)
    if (lower(a[k]) != lower(b[k])) return false;
  return true;
}

// Elements whose start and end tags end the paragraph, so that the words of two blocks never
// meet ("Igel</h2><p>Der" is "Igel", an empty line, "Der"); "</p>" does the same.
const QLatin1String kBlocks[] = {
    QLatin1String("H1"),      QLatin1String("H2"),         QLatin1String("H3"),     QLatin1String("H4"),
    QLatin1String("H5"),      QLatin1String("H6"),         QLatin1String("DIV"),    QLatin1String("BLOCKQUOTE"),
    QLatin1String("SECTION"), QLatin1String("ARTICLE"),    QLatin1String("HEADER"), QLatin1String("FOOTER"),
    QLatin1String("NAV"),     QLatin1String("ASIDE"),      QLatin1String("MAIN"),   QLatin1String("ADDRESS"),
    QLatin1String("FIGURE"),  QLatin1String("FIGCAPTION"), QLatin1String("PRE"),    QLatin1String("LISTING"),
    QLatin1String("HR"),      QLatin1String("DL"),         QLatin1String("DT"),     QLatin1String("DD"),
    QLatin1String("FORM"),    QLatin1String("FIELDSET"),   QLatin1String("TABLE"),  QLatin1String("DETAILS"),
    QLatin1String("SUMMARY"), QLatin1String("DIALOG")};

bool isBlock(const TagName& tag) {
  return std::any_of(std::begin(kBlocks), std::end(kBlocks), [&](QLatin1String b) { return tag.is(b); });
}

// Blocks of preformatted text (both are blocks as well).
bool isPre(const TagName& tag) { return tag.is(QLatin1String("PRE")) || tag.is(QLatin1String("LISTING")); }

// What may stand in a page's head: until a tag of another name, or text other than white
// space, the page's body has not begun.
const QLatin1String kHeadNames[] = {QLatin1String("HTML"),     QLatin1String("HEAD"),     QLatin1String("TITLE"),
                                    QLatin1String("META"),     QLatin1String("LINK"),     QLatin1String("BASE"),
                                    QLatin1String("BASEFONT"), QLatin1String("BGSOUND"),  QLatin1String("STYLE"),
                                    QLatin1String("SCRIPT"),   QLatin1String("NOSCRIPT"), QLatin1String("TEMPLATE"),
                                    QLatin1String("NOFRAMES")};

bool startsBody(const TagName& tag) {
  if (tag.closing)
    return tag.is(QLatin1String("HEAD")) || tag.is(QLatin1String("BODY")) || tag.is(QLatin1String("HTML")) ||
           tag.is(QLatin1String("BR"));
  // Declarations, comments and processing instructions ("<!doctype", "<!--", "<?xml").
  if (tag.name.startsWith(u'!') || tag.name.startsWith(u'?')) return false;
  return std::none_of(std::begin(kHeadNames), std::end(kHeadNames), [&](QLatin1String h) { return tag.is(h); });
}

// Elements that hold nothing: a hidden one hides nothing after it.
const QLatin1String kVoidNames[] = {QLatin1String("AREA"),  QLatin1String("BASE"),  QLatin1String("BR"),
                                    QLatin1String("COL"),   QLatin1String("EMBED"), QLatin1String("HR"),
                                    QLatin1String("IMG"),   QLatin1String("INPUT"), QLatin1String("LINK"),
                                    QLatin1String("META"),  QLatin1String("PARAM"), QLatin1String("SOURCE"),
                                    QLatin1String("TRACK"), QLatin1String("WBR"),   QLatin1String("KEYGEN")};

bool isVoid(const TagName& tag) {
  return std::any_of(std::begin(kVoidNames), std::end(kVoidNames), [&](QLatin1String v) { return tag.is(v); });
}

bool isAnyOf(const TagName& tag, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return tag.is(QLatin1String(n)); });
}

// What a browser hides by HTML alone (CSS aside): an element with the `hidden` attribute, a
// closed dialog, the fallback inside a video or an audio, ruby's brackets, and the body of
// a closed details but for its summary.
struct Hider {
  QString name;        // the element whose content is hidden
  int depth = 0;       // open elements of that name, itself among them; 0: nothing hidden
  int containers = 0;  // lists, tables and the like opened inside it
  bool details = false, summarySeen = false, inSummary = false;
  bool hides() const { return depth > 0 && !inSummary; }
};

// What a tag does to the hiders open (the innermost last: a hidden part inside the summary of
// a closed details stands above the details), and whether it acts as it does anywhere else.
struct HiderStep {
  enum Change { Keep, Push, Pop, Set } change = Keep;
  Hider hider;  // what Push and Set put on top
  bool acts = true;
};

// Elements whose end tag a page may leave out: the tag that ends such a hidden element
// without its end tag (the next item, or the end of the list around it).
bool endsWithoutEndTag(const Hider& h, const TagName& tag) {
  const TagName hidden{false, h.name};
  if (h.containers > 0) return false;
  if (hidden.is(QLatin1String("LI")))
    return tag.closing ? isAnyOf(tag, {"UL", "OL", "MENU"}) : tag.is(QLatin1String("LI"));
  if (isAnyOf(hidden, {"DT", "DD"})) return tag.closing ? tag.is(QLatin1String("DL")) : isAnyOf(tag, {"DT", "DD"});
  if (hidden.is(QLatin1String("OPTION")))
    return tag.closing ? isAnyOf(tag, {"SELECT", "DATALIST", "OPTGROUP"}) : isAnyOf(tag, {"OPTION", "OPTGROUP"});
  if (isAnyOf(hidden, {"RP", "RT"})) return tag.closing ? tag.is(QLatin1String("RUBY")) : isAnyOf(tag, {"RP", "RT"});
  if (hidden.is(QLatin1String("TR")))
    return tag.closing ? isAnyOf(tag, {"TABLE", "TBODY", "THEAD", "TFOOT"}) : tag.is(QLatin1String("TR"));
  if (isAnyOf(hidden, {"TD", "TH"}))
    return tag.closing ? isAnyOf(tag, {"TR", "TABLE"}) : isAnyOf(tag, {"TD", "TH", "TR"});
  if (hidden.is(QLatin1String("P")))
    return tag.closing ? isBlock(tag) && !tag.is(QLatin1String("P"))
                       : isBlock(tag) || isAnyOf(tag, {"P", "UL", "OL", "LI"});
  return false;
}

// The elements inside which a list item, a cell or the like belongs to that element.
bool isContainer(const TagName& tag) {
  return isAnyOf(tag, {"UL", "OL", "MENU", "DL", "SELECT", "DATALIST", "TABLE", "RUBY"});
}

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
      const bool goOn = (c == u'<' && !comment_ && startsTag(i_)) ? tag(i_) : character(i_);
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

  // Reads the tag at i ("<"), looks at the white space after it and carries out its action.
  // i ends on the tag's ">" (or on the last "-" of "<!--"). False: the conversion ends.
  bool tag(int& i) {
    const int from = i + 1;
    if (QStringView(t_).sliced(from).startsWith(QLatin1String("!--"))) {
      // The next pass reads the character right behind "<!--": an empty comment "<!---->"
      // then closes at once instead of hiding the page up to the next "-->". The white space
      // in a comment is the comment's: the blank flag stays as the text before it left it.
      if (from + 3 >= n_ - 1) return false;
      i = from + 2;
      const QString text = QStringLiteral("!--");
      return act(text, tagName(text), i, HiderStep());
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
    if (sameName(name.name, h.name)) {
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
    return !rawTextEnd(name, text).isEmpty() || name.is(QLatin1String("TEMPLATE"));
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

  // Inside a template nothing shows and nothing acts; only the templates nested in it, its
  // raw text and its comments are followed, so that its end is found where a browser finds it.
  bool actHidden(const QString& text, const TagName& name, int& i) {
    if (name.is(QLatin1String("TEMPLATE"))) {
      if (!name.closing)
        ++hidden_;
      else if (hidden_ > 0)
        --hidden_;
    } else if (const QLatin1String end = name.closing ? QLatin1String() : rawTextEnd(name, text); !end.isEmpty()) {
      return skipRawText(end, i);
    } else if (text.startsWith(QLatin1String("!--"))) {
      comment_ = true;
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
      int k = i + 1;
      // The title's references decode as the body's do.
      while (k < n_ - 1 && !(t_[k] == u'<' && startsTag(k))) {
        QString decoded;
        const int semi = t_[k] == u'&' ? reference(k, &decoded) : -1;
        if (semi < 0) {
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
    } else if (name.is(QLatin1String("BODY"))) {
      body_ = true;
    } else if (name.is(QLatin1String("FRAMESET"))) {
      frameset_ = true;
    } else if (name.is(QLatin1String("P"))) {
      endParagraph();
    } else if (name.is(QLatin1String("TR"))) {
      shortRow_ = measureRow(i + 1);
      // A row right after a paragraph end (the table's own) begins on the line that end
      // left: its break, and a long row's break before its first cell, would each add an
      // empty line.
      rowAtLineStart_ = para_ || paraPending_;
      if (!rowAtLineStart_) write(kCrLf);
      column_ = 0;
      brk_ = true;
      cell_ = false;
    } else if (name.is(QLatin1String("TD")) || name.is(QLatin1String("TH"))) {
      if (shortRow_) {
        if (cell_) write(QStringLiteral("   "));
      } else if (cell_ || !rowAtLineStart_) {
        write(kCrLf);
        brk_ = true;
      }
      cell_ = true;
    } else if (name.is(QLatin1String("BR"))) {
      // "<br/>" and "<br clear=all>" break the line too: pages written as XHTML use them for
      // every line break, and words on both sides must not meet.
      lineBreak();
    } else if (name.is(QLatin1String("OPTION"))) {
      write(kCrLf + u'\t');
      column_ = 0;
    } else if (const QLatin1String end = rawTextEnd(name, text); !end.isEmpty()) {
      return skipRawText(end, i);
    } else if (name.is(QLatin1String("TEMPLATE"))) {
      hidden_ = 1;
    } else if (text.startsWith(QLatin1String("!--"))) {
      comment_ = true;
    } else if (name.is(QLatin1String("OL")) || name.is(QLatin1String("UL"))) {
      lists_.push_back(List{name.is(QLatin1String("OL")), 0});
      write(kCrLf + kCrLf);
      column_ = 0;
    } else if (name.is(QLatin1String("LI"))) {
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
    } else if (name.is(QLatin1String("SVG"))) {
      if (!text.endsWith(u'/')) ++svgDepth_;
    } else {
      if (isPre(name)) startPre(i);
      if (isBlock(name)) blockEnd();
    }
    return true;
  }

  // The end tag of the raw text that this start tag opens (a script, a style, an iframe's
  // fallback, an inline picture's title or description); empty for any other tag.
  QLatin1String rawTextEnd(const TagName& name, const QString& text) const {
    if (name.closing) return QLatin1String();
    if (name.is(QLatin1String("SCRIPT"))) return QLatin1String("</SCRIPT");
    if (name.is(QLatin1String("STYLE"))) return QLatin1String("</STYLE");
    if (name.is(QLatin1String("IFRAME"))) return QLatin1String("</IFRAME");
    if (name.is(QLatin1String("NOEMBED"))) return QLatin1String("</NOEMBED");
    if (name.is(QLatin1String("NOFRAMES"))) return QLatin1String("</NOFRAMES");
    if (svgDepth_ > 0 && !text.endsWith(u'/')) {
      if (name.is(QLatin1String("TITLE"))) return QLatin1String("</TITLE");
      if (name.is(QLatin1String("DESC"))) return QLatin1String("</DESC");
    }
    return QLatin1String();
  }

  // Scripts and styles are raw text, as browsers read them: nothing inside is a tag, a
  // comment or a reference ("if (a < b)" opens no tag), and only their own end tag, in any
  // case, ends them. i moves to just before that end tag, which the next pass reads. False:
  // the end tag is missing, and the rest of the page belongs to the element.
  bool skipRawText(QLatin1String endTag, int& i) const {
    for (int from = i + 1;;) {
      const int at = t_.indexOf(endTag, from, Qt::CaseInsensitive);
      if (at < 0) return false;
      const int after = at + int(endTag.size());
      // "</scripts>" is text inside a script; the end tag's name stops at white space, "/" or ">".
      if (after >= n_ || t_[after].unicode() <= 32 || t_[after] == u'/' || t_[after] == u'>') {
        i = at - 1;
        return true;
      }
      from = at + 1;
    }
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
    // Inside a comment a dash always looks for the comment's end, also before any content,
    // so that an early empty comment cannot hide the page; nothing else in it counts.
    if (comment_) return c == u'-' ? commentEnd(i) : true;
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

  bool commentEnd(int& i) {
    int k = i;
    for (;;) {
      const int e = t_.indexOf(u'>', k);
      if (e < 0) return false;  // a comment without an end hides the rest
      // The stretch from the dash to this ">", blanks left out, ends with "-->"?
      int j = e - 1;
      int dashes = 0;
      while (j >= i && dashes < 2) {
        if (t_[j] == u' ') {
          --j;
          continue;
        }
        if (t_[j] != u'-') break;
        ++dashes;
        --j;
      }
      if (dashes == 2) {
        comment_ = false;
        i = e;
        return true;
      }
      k = e + 1;
    }
  }

  // The reference that starts at i ("&"): the position of its ";" and its characters, or -1
  // where the text is no reference the page's reader would see as one (it then stands as
  // written). Up to 7 characters after the "&" anything may stand before the ";" ("&#
  // 65;"); beyond, only a name's letters and digits, up to the longest name.
  int reference(int i, QString* decoded) {
    int semi = -1;
    for (int k = i + 1; k <= i + kLongestEntityName + 1 && k < n_; ++k) {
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
  bool body_ = false, content_ = false, comment_ = false, wroteText_ = false, frameset_ = false;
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

namespace {

// Every label a browser knows for a character set (the Encoding Standard's table), by the
// name Qt's converter knows that set by. Where the standard reads a set as a wider one, the
// wider one is named: GB 2312 and GBK as GB 18030, EUC-KR as Windows-949, Big5 with Hong
// Kong's additions. The labels of Latin-1 and ASCII name Windows-1252, as browsers read them.
struct WebEncoding {
  const char* qtName;
  const char* labels;  // separated by blanks
};
const WebEncoding kWebEncodings[] = {
    {"UTF-8", "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    {"IBM866", "866 cp866 csibm866 ibm866"},
    {"ISO-8859-2", "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3", "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4", "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5", "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {"ISO-8859-6",
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e iso-8859-6-i "
     "iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {"ISO-8859-7",
     "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 iso_8859-7 "
     "iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8",
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 iso_8859-8 "
     "iso_8859-8:1988 visual csiso88598i iso-8859-8-i logical"},
    {"ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {"KOI8-U", "koi8-ru koi8-u"},
    {"macintosh", "csmacintosh mac macintosh x-mac-roman"},
    {"windows-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {"windows-1250", "cp1250 windows-1250 x-cp1250"},
    {"windows-1251", "cp1251 windows-1251 x-cp1251"},
    {"windows-1252",
     "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 iso88591 iso_8859-1 "
     "iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252 x-user-defined"},
    {"windows-1253", "cp1253 windows-1253 x-cp1253"},
    {"windows-1254",
     "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 latin5 "
     "windows-1254 x-cp1254"},
    {"windows-1255", "cp1255 windows-1255 x-cp1255"},
    {"windows-1256", "cp1256 windows-1256 x-cp1256"},
    {"windows-1257", "cp1257 windows-1257 x-cp1257"},
    {"windows-1258", "cp1258 windows-1258 x-cp1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian"},
    {"GB18030", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk gb18030"},
    {"Big5-HKSCS", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {"ISO-2022-JP", "csiso2022jp iso-2022-jp"},
    {"Shift_JIS", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {"windows-949",
     "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 windows-949"},
    // A page cannot declare UTF-16 in bytes read as ASCII: browsers take UTF-8 then.
    {"UTF-8", "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le unicodefffe utf-16be"},
    // Sets a browser reads as one replacement character: nothing to read.
    {"", "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr replacement"},
};

// The set a label names, by Qt's name for it ("" for a set with nothing to read); nullopt for
// a label no browser knows.
std::optional<QByteArray> webEncoding(QByteArray label) {
  label = label.trimmed().toLower();
  if (label.isEmpty()) return std::nullopt;
  for (const WebEncoding& e : kWebEncodings)
    for (const QByteArray& l : QByteArray(e.labels).split(' '))
      if (l == label) return QByteArray(e.qtName);
  return std::nullopt;
}

// The prescan browsers run over a page's first bytes to find its declared character set,
// on bytes: comments, other tags and their attributes (quoted values may hold ">") are passed
// over, and only a META tag's attributes count.
class CharsetScan {
 public:
  explicit CharsetScan(QByteArrayView bytes) : b_(bytes) {}

  std::optional<QByteArray> run() {
    while (i_ < b_.size()) {
      if (at("<!--")) {
        const qsizetype end = b_.indexOf("-->", i_ + 2);
        if (end < 0) return std::nullopt;
        i_ = end + 3;
      } else if (atNoCase("<meta") && i_ + 5 < b_.size() && (space(b_[i_ + 5]) || b_[i_ + 5] == '/')) {
        i_ += 5;
        if (auto found = meta()) return found;
      } else if (b_[i_] == '<' && i_ + 1 < b_.size() &&
                 (letter(b_[i_ + 1]) || (b_[i_ + 1] == '/' && i_ + 2 < b_.size() && letter(b_[i_ + 2])))) {
        i_ += b_[i_ + 1] == '/' ? 2 : 1;
        while (i_ < b_.size() && !space(b_[i_]) && b_[i_] != '>') ++i_;
        while (attribute()) {
        }
      } else if (at("<!") || at("</") || at("<?")) {
        const qsizetype end = b_.indexOf('>', i_);
        if (end < 0) return std::nullopt;
        i_ = end + 1;
      } else {
        ++i_;
      }
    }
    return std::nullopt;
  }

 private:
  static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
  static bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
  bool at(const char* s) const { return b_.sliced(i_).startsWith(s); }
  bool atNoCase(const char* s) const {
    const qsizetype n = qstrlen(s);
    if (b_.size() - i_ < n) return false;
    for (qsizetype k = 0; k < n; ++k)
      if (lower(b_[i_ + k]) != s[k]) return false;
    return true;
  }

  // One attribute at i_, its name in small letters; false at the tag's end.
  bool attribute(QByteArray* name = nullptr, QByteArray* value = nullptr) {
    while (i_ < b_.size() && (space(b_[i_]) || b_[i_] == '/')) ++i_;
    if (i_ >= b_.size() || b_[i_] == '>') return false;
    QByteArray n, v;
    for (; i_ < b_.size(); ++i_) {
      const char c = b_[i_];
      if (c == '=' && !n.isEmpty()) break;
      if (space(c) || c == '/' || c == '>') break;
      n += lower(c);
    }
    while (i_ < b_.size() && space(b_[i_])) ++i_;
    if (i_ < b_.size() && b_[i_] == '=') {
      ++i_;
      while (i_ < b_.size() && space(b_[i_])) ++i_;
      if (i_ < b_.size() && (b_[i_] == '"' || b_[i_] == '\'')) {
        const char quote = b_[i_++];
        while (i_ < b_.size() && b_[i_] != quote) v += lower(b_[i_++]);
        ++i_;
      } else {
        while (i_ < b_.size() && !space(b_[i_]) && b_[i_] != '>') v += lower(b_[i_++]);
      }
    }
    if (name) *name = n;
    if (value) *value = v;
    return true;
  }

  // The charset named in a Content-Type value: "text/html; charset=utf-8".
  static QByteArray charsetInContent(const QByteArray& content) {
    for (qsizetype k = content.indexOf("charset"); k >= 0; k = content.indexOf("charset", k + 1)) {
      qsizetype p = k + 7;
      while (p < content.size() && space(content[p])) ++p;
      if (p >= content.size() || content[p] != '=') continue;
      ++p;
      while (p < content.size() && space(content[p])) ++p;
      if (p < content.size() && (content[p] == '"' || content[p] == '\'')) {
        const qsizetype end = content.indexOf(content[p], p + 1);
        return end < 0 ? QByteArray() : content.mid(p + 1, end - p - 1);
      }
      qsizetype end = p;
      while (end < content.size() && !space(content[end]) && content[end] != ';') ++end;
      return content.mid(p, end - p);
    }
    return {};
  }

  std::optional<QByteArray> meta() {
    bool pragma = false, fromContent = false, seenContent = false, seenCharset = false;
    QByteArray label;
    QByteArray name, value;
    while (attribute(&name, &value)) {
      if (name == "http-equiv") {
        pragma = pragma || value == "content-type";
      } else if (name == "content" && !seenContent) {
        seenContent = true;
        if (label.isEmpty()) {
          label = charsetInContent(value);
          fromContent = !label.isEmpty();
        }
      } else if (name == "charset" && !seenCharset) {
        seenCharset = true;
        label = value;
        fromContent = false;
      }
    }
    if (label.isEmpty() || (fromContent && !pragma)) return std::nullopt;
    return webEncoding(label);
  }

  QByteArrayView b_;
  qsizetype i_ = 0;
};

}  // namespace

std::optional<QByteArray> DeclaredEncoding(QByteArrayView bytes) {
  return CharsetScan(bytes.first(std::min<qsizetype>(bytes.size(), 1024))).run();
}

QString DecodePage(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return text::decodeAs(bytes, text::Charset::Utf8);
  if (text::hasUtf16Bom(bytes)) return text::decode(bytes);
  if (const auto declared = DeclaredEncoding(bytes); declared && !declared->isEmpty()) {
    // The program's own readers for the sets it reads everywhere; Qt's converter for the rest.
    if (const auto charset = text::charsetForLabel(QString::fromLatin1(*declared)))
      return text::decodeAs(bytes, *charset);
    QStringDecoder decoder(declared->constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) return decoder.decode(bytes);
  }
  return text::decode(bytes);
}

QString HTML2Text(const QString& pageText, const QString& outputFile, ProgressSink* progress) {
  PageConversion conv(pageText, progress);
  SteppedWork::runToEnd([&conv] { return conv.step(); });
  return conv.finish(outputFile);
}

}  // namespace kv::stemgame
