// The web-page converter reads the page: its tags, characters and raw text, and what each does.
#include "stemgame/documents/htmlscan.h"

#include "stemgame/documents/htmlblocks.h"

#include "platform/textcodec.h"

#include <QLatin1String>
#include <QStringView>
#include <algorithm>

namespace kv::stemgame::html_detail {

namespace {
// A control character that is no white space (the marks an office suite's form fields leave
// in a page, U+0004 and U+0005, among them): a browser draws it as nothing, neither a letter
// nor a blank.
bool invisibleControl(QChar c) { return c.unicode() < 32 && !isHtmlSpace(c); }
}  // namespace

bool Converter::scan(int chars) {
  for (int budget = chars; i_ < n_ && budget > 0; --budget) {
    ++steps_;
    if (steps_ % 10 == 0 && p_) p_->setValue(p_->value() + 1);
    if (titleOpen_ && i_ < titleUntil_) {
      titleCharacter(i_);
      ++i_;
      continue;
    }
    if (titleOpen_) endTitle();
    const Token markup = t_[i_] == u'<' && i_ >= rawUntil_ ? markupAt(t_, i_) : Token();
    const bool goOn = markup.kind != Token::Text ? tag(i_, markup) : character(i_);
    if (!goOn) {
      i_ = n_;
      break;
    }
    ++i_;
  }
  if (i_ < n_) return false;
  if (titleOpen_) endTitle();
  while (!tables_.empty()) endTable();
  // A list left open at the page's end has all its items.
  for (const List& list : lists_)
    if (list.total >= 0) totals_[list.total] = list.items;
  numberWaitingItems();
  return true;
}

bool Converter::tag(int& i, const Token& markup) {
  if (!markup.complete) return false;  // a tag or comment not closed before the end
  if (markup.kind != Token::Tag) {
    // A comment (or what browsers read as one: "<!doctype", "<?xml", "</ 3>"; "</>" is
    // nothing) shows nothing and acts on nothing; the white space on either side of it is
    // read as if it were not there.
    i = int(markup.end) - 1;
    return true;
  }
  if (markup.end >= n_) return false;  // nothing after the tag for it to act on
  i = int(markup.end) - 1;
  const QString text = text::trimBlanks(t_.mid(markup.begin + 1, i - markup.begin - 1));
  const TagName name{markup.closing, markup.name};
  // Inside an inline picture or a formula, an element written empty ("<title/>") is empty.
  const std::optional<Token> raw = rawTextAfter(t_, markup, svgDepth_ > 0 || mathDepth_ > 0);
  const HiderStep step = hidden_ > 0 ? HiderStep() : hiderStep(text, name);
  if (hidesAfter(step)) {
    // White space in what is hidden shows nothing and leaves the blank flag alone.
    if (!whiteSpaceAfter(i, false, false)) return false;
  } else if (!whiteSpaceAfter(i, !whiteSpaceLiesInside(name, raw))) {
    return false;
  }
  return act(text, name, i, step, raw);
}

bool Converter::whiteSpaceLiesInside(const TagName& name, const std::optional<Token>& raw) const {
  if (hidden_ > 0) return !(hidden_ == 1 && name.closing && name.is(QLatin1String("TEMPLATE")));
  if (name.closing) return false;
  return (raw && !titleShows(*raw)) || name.is(QLatin1String("TEMPLATE"));
}

bool Converter::titleShows(const Token& raw) const {
  return TagName{false, raw.name}.is(QLatin1String("TITLE")) && hidden_ == 0 && !hiding() && svgDepth_ == 0;
}

bool Converter::whiteSpaceAfter(int i, bool partsWords, bool setsBlank) {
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

bool Converter::actHidden(const TagName& name, int& i, const std::optional<Token>& raw) {
  if (name.is(QLatin1String("TEMPLATE"))) {
    if (!name.closing)
      ++hidden_;
    else if (hidden_ > 0)
      --hidden_;
  } else if (raw) {
    return skipRawText(*raw, i);
  }
  return true;
}

bool Converter::act(const QString& text, const TagName& name, int& i, const HiderStep& step,
                    const std::optional<Token>& raw) {
  if (hidden_ > 0) return actHidden(name, i, raw);
  const bool wasHiding = hiding();
  apply(step);
  // What is hidden is read as a template is: its end is found where a browser finds it.
  if (!step.acts) return wasHiding || hiding() ? actHidden(name, i, raw) : true;
  if (!body_ && startsBody(name)) body_ = true;
  if (name.closing) {
    closing(name);
    return true;
  }
  // Outside a table a browser passes over the tags of its parts.
  if (tables_.empty() && isAnyOf(name, {"TR", "TD", "TH", "CAPTION"})) return true;
  // Every block that opens here counts, whatever else its tag does (a raw text's, a title's).
  if ((isBlock(name) && !isVoid(name)) || isLineBlock(name)) ++openBlocks_[blockKey(name)];
  if (raw && titleShows(*raw)) {
    // A title inside the body stands on a paragraph of its own.
    blockEnd();
    title(i, *raw);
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
  } else if (raw && isAnyOf(name, {"XMP", "PLAINTEXT", "TEXTAREA"})) {
    showRawText(name, i, *raw);
  } else if (raw) {
    return skipRawText(*raw, i);
  } else if (name.is(QLatin1String("TEMPLATE"))) {
    hidden_ = 1;
  } else if (isList(name)) {
    startList(name, text);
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
    startBlock(name, i);
  }
  return true;
}

void Converter::startBlock(const TagName& name, int& i) {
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

void Converter::title(int& i, const Token& raw) {
  const int end = int(raw.end);
  if (std::all_of(t_.cbegin() + i + 1, t_.cbegin() + end, isHtmlSpace)) {
    // An empty title shows nothing, not even its paragraph.
    i = end - 1;
    return;
  }
  titleOpen_ = true;
  titleUntil_ = end;
}

void Converter::titleCharacter(int& i) {
  // The title's references decode as the body's do.
  QString decoded;
  const int semi = t_[i] == u'&' ? reference(i, &decoded) : -1;
  if (semi < 0 || semi >= titleUntil_) {
    write(t_[i]);
    return;
  }
  write(decoded);
  i = semi;
}

void Converter::endTitle() {
  titleOpen_ = false;
  write(kCrLf + kCrLf);
  column_ = 0;
  para_ = true;
}

bool Converter::skipRawText(const Token& raw, int& i) const {
  if (!raw.complete) return false;
  i = int(raw.end) - 1;
  return true;
}

void Converter::showRawText(const TagName& name, int& i, const Token& raw) {
  const bool field = name.is(QLatin1String("TEXTAREA"));
  if (field) {
    lineEnd();
    if (i + 1 < n_ && t_[i + 1] == u'\r') ++i;
    if (i + 1 < n_ && t_[i + 1] == u'\n') ++i;
  } else {
    blockEnd();
    pOpen_ = false;
  }
  rawUntil_ = int(raw.end);
  rawDecodes_ = field;
}

void Converter::closing(const TagName& name) {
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
      if (inner.total >= 0) totals_[inner.total] = inner.items;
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

bool Converter::character(int& i) {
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
  if (isHtmlSpace(c))
    whiteAsBlank();
  else if (!invisibleControl(c))
    writeText(c);
  return true;
}

void Converter::rawCharacter(int& i) {
  const qsizetype at = out_.size();
  const QChar c = t_[i];
  content_ = true;
  if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
    preWhiteSpace(i);
  } else if (c == u'&' && rawDecodes_) {
    entity(i, rawUntil_);
  } else if (isHtmlSpace(c)) {
    whiteAsBlank();
  } else if (!invisibleControl(c)) {
    writeText(c);
  }
  if (out_.size() == at) return;
  if (!asWritten_.empty() && asWritten_.back().end == at)
    asWritten_.back().end = out_.size();
  else
    asWritten_.push_back({at, out_.size()});
}

}  // namespace kv::stemgame::html_detail
