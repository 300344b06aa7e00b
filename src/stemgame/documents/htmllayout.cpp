// The web-page converter lays out its text: blanks, line and paragraph ends, preformatted text, lists and their
// numbers.
#include "stemgame/documents/htmlscan.h"

#include "stemgame/documents/htmlblocks.h"

#include "platform/textcodec.h"

#include <QLatin1String>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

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

void Converter::startList(const TagName& name, const QString& text) {
  endParagraph();
  pOpen_ = false;
  List list{name.name.toString().toUpper(), name.is(QLatin1String("OL")), false, 0, 1};
  if (list.ordered) {
    const bool reversed = hasAttribute(text, QLatin1String("reversed"));
    list.step = reversed ? -1 : 1;
    const std::optional<int> start = integerAttribute(text, QLatin1String("start"));
    list.count = qint64(start ? *start : 1) - list.step;
    if (reversed && !start) {
      list.waits = true;
      list.total = int(totals_.size());
      totals_.push_back(0);
    }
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
  waitingMarker_.reset();
  if (lists_.empty()) {
    marker_ = QString(QChar(0x2022)) + u' ';
    return;
  }
  // Items of UL lists are numbered too, each list counting its own; an item's `value`
  // gives its number, and the items after it count on from there.
  List& list = lists_.back();
  list.itemOpen = true;
  ++list.items;
  const std::optional<int> value = list.ordered ? integerAttribute(text, QLatin1String("value")) : std::nullopt;
  if (value) list.waits = false;
  if (list.waits) {
    waitingMarker_ = WaitingNumber{0, list.total, list.items, list.type};
    marker_ = QStringLiteral(". ");
    return;
  }
  list.count = value ? *value : list.count + list.step;
  marker_ = itemNumber(list.count, list.type) + QStringLiteral(". ");
}

void Converter::numberWaitingItems() {
  if (waiting_.empty()) return;
  std::vector<QString> numbers;
  numbers.reserve(waiting_.size());
  for (const WaitingNumber& w : waiting_) numbers.push_back(itemNumber(totals_[w.total] - w.item + 1, w.type));
  // The raw text kept as written moves with the numbers put before it; a number put where such
  // text begins (its item's marker, written with its first character) stands inside it.
  const auto move = [&](qsizetype TextSpan::*edge) {
    size_t k = 0;
    qsizetype shift = 0;
    for (TextSpan& span : asWritten_) {
      for (; k < waiting_.size() && waiting_[k].at < span.*edge; ++k) shift += numbers[k].size();
      span.*edge += shift;
    }
  };
  move(&TextSpan::begin);
  move(&TextSpan::end);
  QString numbered;
  numbered.reserve(out_.size() + qsizetype(waiting_.size()) * 4);
  qsizetype copied = 0;
  for (size_t k = 0; k < waiting_.size(); ++k) {
    numbered += QStringView(out_).sliced(copied, waiting_[k].at - copied);
    numbered += numbers[k];
    copied = waiting_[k].at;
  }
  numbered += QStringView(out_).sliced(copied);
  out_ = std::move(numbered);
  waiting_.clear();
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
    if (waitingMarker_) {
      waitingMarker_->at = out_.size();
      waiting_.push_back(*waitingMarker_);
      waitingMarker_.reset();
    }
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
