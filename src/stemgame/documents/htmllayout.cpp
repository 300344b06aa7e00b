// The web-page converter lays out its text: blanks, line and paragraph ends, preformatted text, lists and their
// numbers.
#include "stemgame/documents/htmlscan.h"

#include "stemgame/documents/htmlblocks.h"

#include "platform/textcodec.h"

#include <QLatin1String>
#include <QStringView>
#include <optional>
#include <utility>

namespace kv::stemgame::html_detail {

namespace {

// An item's number as a list of that `type` shows it: in letters (a, b ... z, aa, ab ...), in
// Roman numerals, else in digits; where letters or numerals have no sign for the number (0 and
// below, Roman beyond 3999), a browser shows the digits.
QString itemNumber(qint64 n, char16_t type) {
  if ((type == u'a' || type == u'A') && n > 0) {
    QString letters;
    for (qint64 k = n; k > 0; k = (k - 1) / 26) letters.prepend(QChar(char16_t(type + (k - 1) % 26)));
    return letters;
  }
  if ((type == u'i' || type == u'I') && n > 0 && n < 4000) {
    static const std::pair<int, const char*> numerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString roman;
    for (qint64 k = n; const auto& [value, signs] : numerals)
      for (; k >= value; k -= value) roman += QLatin1String(signs);
    return type == u'i' ? roman.toLower() : roman;
  }
  return QString::number(n);
}

}  // namespace

void Converter::writeText(const QString& s) {
  if (s.isEmpty()) {
    textWritten();
    return;
  }
  if (fostering()) {
    if (!xml_) {
      foster(s);
      return;
    }
    // Read as XML, the text stays where it stands, on a line of its own as a row's.
    lineEnd();
    tables_.back().place = InCell;
  }
  partWords();
  write(s);
  wroteText_ = true;
  textWritten();
  addColumn(int(s.size()));
}

void Converter::partWords() {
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

void Converter::startList(const TagName& name, const QString& text, int i) {
  endParagraph();
  pOpen_ = false;
  List list{name.name.toString().toUpper(), name.is(QLatin1String("OL")), false, 0, 1};
  if (list.ordered) {
    const bool reversed = hasAttribute(text, QLatin1String("reversed"));
    list.step = reversed ? -1 : 1;
    const std::optional<int> start = integerAttribute(text, QLatin1String("start"));
    list.count = qint64(start ? *start : reversed ? ownedItems_.value(i + 1) : 1) - list.step;
    // The type is told apart by case: "a" is small letters, "A" capitals.
    const std::optional<QStringView> type = attributeValue(text, QLatin1String("type"));
    if (type && type->size() == 1 && QStringView(u"1aAiI").contains(type->front())) list.type = type->front().unicode();
  }
  ++openBlocks_[list.name];
  lists_.push_back(list);
}

void Converter::startListItem(const QString& text) {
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
  marker_ = itemNumber(list.count, list.type) + QStringLiteral(". ");
}

bool Converter::readItemsAhead(const Token& markup, int& budget) {
  if (markup.closing || !markup.complete || !TagName{false, markup.name}.is(QLatin1String("OL"))) return true;
  const int from = int(markup.end);
  if (ownedItems_.contains(from)) return true;
  const QString text = t_.mid(markup.begin + 1, markup.end - markup.begin - 2);
  if (!hasAttribute(text, QLatin1String("reversed")) || integerAttribute(text, QLatin1String("start"))) return true;
  if (!readAhead_ || readAhead_->from != from) readAhead_ = ReadAhead{from, Tokens(t_, from), {{from, 0}}};
  std::vector<std::pair<int, qint64>>& open = readAhead_->open;
  // Comments and raw text hold no items; a tag the page ends in takes the rest of the page,
  // as it does when the page is converted, so every character is read once.
  for (Tokens& tokens = readAhead_->tokens; !tokens.atEnd() && !open.empty() && budget > 0;) {
    const Token token = tokens.next();
    budget -= int(qMin<qsizetype>(token.end - token.begin, budget));
    if (token.kind != Token::Tag || !token.complete) continue;
    const TagName tag{token.closing, token.name};
    if (isList(tag)) {
      if (!tag.closing) {
        open.emplace_back(int(token.end), 0);
      } else {
        ownedItems_.insert(open.back().first, open.back().second);
        open.pop_back();
      }
    } else if (!tag.closing && tag.is(QLatin1String("LI"))) {
      ++open.back().second;
    }
  }
  if (!readAhead_->tokens.atEnd() && !open.empty()) return false;
  for (const auto& [at, count] : open) ownedItems_.insert(at, count);
  readAhead_.reset();
  return true;
}

void Converter::startPre(int& i) {
  ++preDepth_;
  if (i + 1 < n_ && t_[i + 1] == u'\r') ++i;
  if (i + 1 < n_ && t_[i + 1] == u'\n') ++i;
}

void Converter::preWhiteSpace(int& i) {
  const QChar c = t_[i];
  content_ = true;
  if (c == u'\r' || c == u'\n') {
    if (c == u'\r' && i + 1 < n_ && t_[i + 1] == u'\n') ++i;
    write(kCrLf);
    column_ = 0;
    textWritten();
    blank_ = true;
    return;
  }
  write(c);
  textWritten();
  blank_ = true;
  addColumn(1);
}

void Converter::lineBreak() {
  if (!content_) return;
  write(kCrLf);
  column_ = 0;
}

void Converter::endParagraph() {
  if (!out_.isEmpty() && !para_) paraPending_ = true;
}

void Converter::blockEnd() {
  if (wroteText_ && !para_) paraPending_ = true;
}

void Converter::lineEnd() {
  if (!out_.isEmpty()) linePending_ = true;
}

void Converter::flushParagraph() {
  if (paraPending_ || linePending_) {
    const int wanted = paraPending_ ? 2 : 1;
    paraPending_ = linePending_ = false;
    for (int k = trailingBreaks(); k < wanted; ++k) out_ += kCrLf;
    column_ = 0;
    if (wanted == 2) para_ = true;
  }
  if (!marker_.isEmpty()) {
    out_ += marker_;
    marker_.clear();
    column_ = 2;
  }
}

int Converter::trailingBreaks() const {
  int k = 0;
  for (qsizetype e = out_.size(); k < 2 && e >= 2 && out_[e - 1] == u'\n' && out_[e - 2] == u'\r'; e -= 2) ++k;
  return k;
}

QString Converter::blockKey(const TagName& name) {
  return isAnyOf(name, {"H1", "H2", "H3", "H4", "H5", "H6"}) ? QStringLiteral("H") : name.name.toString().toUpper();
}

bool Converter::closesOpenBlock(const TagName& name) {
  const auto open = openBlocks_.find(blockKey(name));
  if (open == openBlocks_.end() || *open == 0) return false;
  --*open;
  return true;
}

void Converter::whiteAsBlank() {
  if (blank_) return;
  if (fostering()) {
    // Read as XML, white space between a table's rows shows nothing.
    if (xml_) return;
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

}  // namespace kv::stemgame::html_detail
