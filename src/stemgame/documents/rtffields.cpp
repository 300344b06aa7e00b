// The RTF reader's fields (a field's result, a drop-down form field's item) and the marks of
// notes with their numbers.
#include "stemgame/documents/rtfscan.h"

#include <utility>

namespace kv::stemgame::rtf_detail {

namespace {

// A note's number as a word processor writes it: 1, 2 …; a … z, aa … zz, aaa …; i, ii …; *, †,
// ‡, §, **, ††, …. Beyond the numbers those write (zero and below too) it writes 1, 2, 3.
QString NoteNumber(qint64 n, NoteStyle style) {
  constexpr qint64 kMostLetters = 26 * 30, kMostRoman = 3999, kMostSymbols = 4 * 10;
  switch (style) {
    case NoteStyle::LowerLetters:
    case NoteStyle::UpperLetters:
      if (n < 1 || n > kMostLetters) break;
      return QString(int((n - 1) / 26 + 1),
                     QChar(char16_t((style == NoteStyle::LowerLetters ? u'a' : u'A') + (n - 1) % 26)));
    case NoteStyle::LowerRoman:
    case NoteStyle::UpperRoman: {
      if (n < 1 || n > kMostRoman) break;
      static const std::pair<int, const char*> digits[] = {
          {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
          {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
      QString out;
      for (const auto& [value, letters] : digits)
        for (; n >= value; n -= value) out += QLatin1String(letters);
      return style == NoteStyle::UpperRoman ? out.toUpper() : out;
    }
    case NoteStyle::Symbols:
      if (n < 1 || n > kMostSymbols) break;
      return QString(int((n - 1) / 4 + 1), QChar(u"*\u2020\u2021\u00A7"[(n - 1) % 4]));
    case NoteStyle::Arabic:
      break;
  }
  return QString::number(n);
}

}  // namespace

QString Reader::NoteNumbers::next() { return NoteNumber(start + count++, style); }

bool Reader::fieldOrNote(const QByteArray& w, bool hasParam, int p, Format& cur) {
  if (w == "field") {
    flushBytes();  // the bytes of an item of the field around it go to that item
    // A field begun again in the same group replaces it: fields nest only in groups.
    if (!fields_.empty() && fields_.back().depth == depth_) fields_.pop_back();
    cur.fieldItem = false;
    cur.instruction = false;
    fields_.push_back(Field{depth_, cur, -1, false, -1, 0, {}, {}, {}, 1252});
    return true;
  }
  // A note's text is not shown; whether it is an endnote (\ftnalt, within it) says how its
  // mark before it is numbered.
  if (w == "footnote") {
    if (noteMark_ && !noteMark_->noteSeen && !cur.skip) {
      noteMark_->noteSeen = true;
      cur.noteOfMark = true;
    }
    return false;
  }
  if (w == "ftnalt") {
    if (cur.noteOfMark && noteMark_) noteMark_->endnote = true;
    return true;
  }
  if (fields_.empty()) return false;
  Field& field = fields_.back();
  if (w == "fldinst") {
    // Not shown; read for what a field without a result shows.
    cur.instruction = !cur.skip;
    cur.skip = true;
  } else if (w == "fldrslt") {
    field.format = cur;
    field.resultFrom = shownCount_;
  } else if (w == "fftype") {
    field.dropDown = p == 2;
  } else if (w == "ffres") {
    field.chosen = hasParam ? p : -1;
  } else if (w == "ffdefres") {
    field.byDefault = hasParam ? p : 0;
  } else if (w == "ffl") {
    flushBytes();
    field.items.emplace_back();
    cur.fieldItem = true;
    cur.skip = false;
  } else {
    return false;
  }
  return true;
}

void Reader::addToFieldItem(const QString& text) {
  if (!fields_.empty() && !fields_.back().items.empty()) fields_.back().items.back() += text;
}

void Reader::addToInstruction(int byte) {
  if (fields_.empty()) return;
  Field& field = fields_.back();
  const int page = codePage(cur_);
  if (!field.instructionBytes.isEmpty() && page != field.instructionCodePage) addToInstruction(QChar());
  field.instructionCodePage = page;
  field.instructionBytes += char(byte);
}

void Reader::addToInstruction(QChar c) {
  if (fields_.empty()) return;
  Field& field = fields_.back();
  field.instruction += decoder_.decode(field.instructionBytes, field.instructionCodePage);
  field.instructionBytes.clear();
  if (!c.isNull()) field.instruction += c;
}

namespace {
// What a field of instruction `instruction` shows without a result: a MACROBUTTON's display
// text, the words after the macro's name ("MACROBUTTON None Vorname": "Vorname"); nothing for
// any other field.
QString DisplayText(const QString& instruction) {
  const QString trimmed = instruction.trimmed();
  qsizetype at = 0;
  const auto nextWord = [&] {
    const qsizetype start = at;
    while (at < trimmed.size() && !trimmed[at].isSpace()) ++at;
    const QString word = trimmed.mid(start, at - start);
    while (at < trimmed.size() && trimmed[at].isSpace()) ++at;
    return word;
  };
  if (nextWord().compare(QLatin1String("MACROBUTTON"), Qt::CaseInsensitive) != 0) return {};
  nextWord();  // the macro's name
  return trimmed.mid(at);
}
}  // namespace

void Reader::endField() {
  flushBytes();  // the last bytes of its items
  addToInstruction(QChar());
  const Field field = std::move(fields_.back());
  fields_.pop_back();
  if (field.format.skip || (field.resultFrom >= 0 && shownCount_ > field.resultFrom)) return;
  QString shows;
  if (field.dropDown) {
    const auto item = [&](int at) { return at >= 0 && size_t(at) < field.items.size(); };
    const int at = item(field.chosen) ? field.chosen : field.byDefault;
    if (item(at)) shows = field.items[size_t(at)];
  } else {
    shows = DisplayText(field.instruction);
  }
  for (const QChar c : shows) emitChar(c, field.format);
}

// How the marks of footnotes and of endnotes are numbered (1, 2, 3 / a, b, c / i, ii, iii …),
// and from which number: the document's words and a section's.
bool Reader::noteNumbering(const QByteArray& w, int p) {
  QByteArray word = w;
  if (word.startsWith("s")) word = word.mid(1);  // a section's, read as the document's
  const bool endnotes = word.startsWith("a");
  if (endnotes) word = word.mid(1);
  NoteNumbers& numbers = endnotes ? endnoteNumbers_ : footnoteNumbers_;
  if (word == "ftnstart") {
    numbers.start = p;
    return true;
  }
  static const std::pair<const char*, NoteStyle> styles[] = {
      {"ftnnar", NoteStyle::Arabic},      {"ftnnalc", NoteStyle::LowerLetters}, {"ftnnauc", NoteStyle::UpperLetters},
      {"ftnnrlc", NoteStyle::LowerRoman}, {"ftnnruc", NoteStyle::UpperRoman},   {"ftnnchi", NoteStyle::Symbols},
  };
  for (const auto& [name, style] : styles)
    if (word == name) {
      numbers.style = style;
      return true;
    }
  return false;
}

// The number a word processor shows where a note is anchored ("an.1"), footnotes and endnotes
// each numbered on their own. Which of them the mark stands for the note after it tells, so
// its number is written once that note is read, or at the latest when more text is shown.
// The note's own text, with the same mark before it, is a skipped destination and counts
// nothing.
void Reader::noteMark(const Format& f) {
  numberNoteMark();
  noteMark_ = NoteMark{f, false, false};
}

void Reader::numberNoteMark() {
  if (!noteMark_) return;
  const NoteMark mark = *noteMark_;
  noteMark_.reset();
  NoteNumbers& numbers = mark.endnote ? endnoteNumbers_ : footnoteNumbers_;
  for (const QChar c : numbers.next()) emitChar(c, mark.format);
}

}  // namespace kv::stemgame::rtf_detail
