// The RTF reader's scan: groups, control words, formats, the font and colour tables, destinations
// and bytes in their code pages.
#include "stemgame/documents/rtfscan.h"

#include "stemgame/documents/rtfreader.h"

#include <QSet>
#include <limits>

namespace kv::stemgame::rtf_detail {

namespace {

constexpr size_t kMaxFonts = 4096;
// The most bytes of one format read together, where a text of one format allows.
constexpr qsizetype kFlushBytes = 16 * 1024;

// Destinations whose content is never shown: tables of the file, pictures, an object's data,
// field instructions, headers and footers, notes and metadata; of a shape all but its text box
// (its result is the same drawn for readers that do not read shapes).
const QSet<QByteArray>& skippedDestinations() {
  static const QSet<QByteArray> s = {
      "fonttbl",   "stylesheet", "info",      "pict",         "objdata",           "objclass",          "header",
      "headerl",   "headerr",    "headerf",   "footer",       "footerl",           "footerr",           "footerf",
      "footnote",  "themedata",  "datastore", "latentstyles", "listtable",         "listoverridetable", "rsidtbl",
      "generator", "xmlnstbl",   "mmathPr",   "pgdsctbl",     "fldinst",           "shppict",           "nonshppict",
      "shprslt",   "shpinst",    "sp",        "bkmkstart",    "bkmkend",           "filetbl",           "revtbl",
      "userprops", "docvar",     "xe",        "tc",           "template",          "annotation",        "atnid",
      "atnauthor", "private",    "pntxta",    "pntxtb",       "colorschememapping"};
  return s;
}

// The destinations the reader knows: read as usual also where "\*" marks them as ones a reader
// may skip when it does not know them (AbiWord writes a field's result so). Those never shown
// skip themselves.
bool knownDestination(const QByteArray& w) {
  static const QSet<QByteArray> read = {"fonttbl", "colortbl", "field",  "fldrslt", "ffl", "footnote", "shp",
                                        "shptxt",  "object",   "result", "upr",     "ud",  "listtext", "pntext"};
  return read.contains(w) || skippedDestinations().contains(w);
}

// The UTF-16 units of the combining marks `text` begins with (characters of a combining class
// other than 0, which compose with the character before them).
qsizetype LeadingMarks(const QString& text) {
  qsizetype at = 0;
  while (at < text.size()) {
    char32_t c = text[at].unicode();
    qsizetype length = 1;
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[at], text[at + 1]);
      length = 2;
    }
    if (QChar::combiningClass(c) == 0) break;
    at += length;
  }
  return at;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool Reader::step(int bytes) {
  const qint64 until = qint64(at_) + qMax(1, bytes);
  while (!done_ && at_ < n_ && at_ < until) readNext();
  if (!done_ && at_ >= n_) finish();
  return done_;
}

void Reader::parse() {
  while (!step(std::numeric_limits<int>::max())) {
  }
}

void Reader::readNext() {
  const char c = d_[at_];
  if (skipDepth_ > 0) {
    skipTooDeep();
    return;
  }
  if (c == '{') {
    openGroup();
    return;
  }
  if (c == '}') {
    closeGroup();
    return;
  }
  if (c == '\r' || c == '\n') {
    ++at_;
    return;
  }
  if (c == '\\') {
    at_ = control(at_);
    return;
  }
  ++at_;
  if (consumeSkipped()) return;
  if (cur_.colourTable) {
    if (c == ';') endColourEntry(false);
    return;
  }
  if (cur_.skip) {
    if (cur_.instruction) addToInstruction(static_cast<unsigned char>(c));
    return;
  }
  emitByte(static_cast<unsigned char>(c), cur_);
}

// Inside a group too deep to read: only its nesting and a picture's raw data count.
void Reader::skipTooDeep() {
  const char c = d_[at_];
  if (c == '\\' && at_ + 1 < n_ && isLetter(d_[at_ + 1])) {
    const ControlWord w = readWord(at_ + 1);
    at_ = w.name == "bin" ? afterBinary(w) : w.end;
    return;
  }
  if (c == '\\' && at_ + 1 < n_) {
    at_ += 2;
    return;
  }
  if (c == '{') ++skipDepth_;
  if (c == '}') --skipDepth_;
  ++at_;
}

void Reader::openGroup() {
  ++at_;
  if (int(stack_.size()) >= kMaxRtfDepth) {
    skipDepth_ = 1;
    tooDeep = true;
    return;
  }
  stack_.push_back(cur_);
  depth_ = int(stack_.size());
  toSkip_ = 0;
}

void Reader::closeGroup() {
  ++at_;
  if (cur_.colourTable) endColourEntry(true);
  if (stack_.empty()) {  // the end of the document
    finish();
    return;
  }
  const bool inNote = cur_.noteOfMark;
  cur_ = stack_.back();
  stack_.pop_back();
  depth_ = int(stack_.size());
  if (inNote && !cur_.noteOfMark) numberNoteMark();
  while (!fields_.empty() && fields_.back().depth > depth_) endField();
  toSkip_ = 0;
}

void Reader::finish() {
  // A file that ends inside fields or after a note's mark.
  while (!fields_.empty()) endField();
  numberNoteMark();
  flushBytes();
  // Boxes anchored in the last paragraph, which no paragraph mark ends.
  placeTextBoxes();
  done_ = true;
}

int Reader::control(int i) {
  ++i;
  if (i >= n_) return i;
  const char c = d_[i];
  if (!isLetter(c)) {
    ++i;
    if (c == '*') {
      // A destination a reader skips unless it knows it: the word after the mark tells.
      int k = i;
      while (k < n_ && (d_[k] == '\r' || d_[k] == '\n')) ++k;
      if (k + 1 >= n_ || d_[k] != '\\' || !isLetter(d_[k + 1]) || !knownDestination(readWord(k + 1).name)) {
        cur_.skip = true;
        cur_.instruction = false;
      }
      return i;
    }
    if (c == '\'') {
      const int value = i + 1 < n_ ? QByteArray(d_.constData() + i, 2).toInt(nullptr, 16) : -1;
      i += 2;
      if (consumeSkipped() || value < 0 || cur_.colourTable) return i;
      if (!cur_.skip)
        emitByte(value, cur_);
      else if (cur_.instruction)
        addToInstruction(value);
      return i;
    }
    if (consumeSkipped()) return i;
    if (cur_.skip && cur_.instruction && (c == '\\' || c == '{' || c == '}')) addToInstruction(c);
    if (cur_.skip || cur_.colourTable) return i;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        // Bytes like any other: in a multi-byte code page one may end a character.
        emitByte(c, cur_);
        break;
      case '~':
        emitChar(QChar(0x00A0), cur_);
        break;
      case '_':
        emitChar(QChar(u'-'), cur_);
        break;
      case '\r':
      case '\n':
        paragraph(cur_);
        break;
      default:
        break;  // "\-" optional hyphen and unknown symbols show nothing
    }
    return i;
  }
  const ControlWord w = readWord(i);
  if (w.name == "bin") {
    // The data counts as the one character that may follow \u.
    consumeSkipped();
    return afterBinary(w);
  }
  apply(w);
  return w.end;
}

// The control word whose name starts at i. Its number is read to its last digit, as a word
// processor reads it: the values are 32 bits (a change's date packed into one is ten digits
// after a minus sign on some weekdays), and a number beyond them takes the nearest bound;
// no digit of it is ever text.
Reader::ControlWord Reader::readWord(int i) const {
  ControlWord w;
  const int start = i;
  while (i < n_ && isLetter(d_[i])) ++i;
  w.name = d_.mid(start, i - start);
  if (i < n_ && (d_[i] == '-' || isDigit(d_[i]))) {
    const bool negative = d_[i] == '-';
    if (negative) ++i;
    // Far beyond 32 bits and any file's size, and far from overflowing.
    constexpr qint64 kWideBound = qint64(1) << 48;
    qint64 value = 0;
    for (; i < n_ && isDigit(d_[i]); ++i) value = qMin(kWideBound, value * 10 + (d_[i] - '0'));
    w.wideParam = negative ? -value : value;
    w.param =
        int(qBound(qint64(std::numeric_limits<int>::min()), w.wideParam, qint64(std::numeric_limits<int>::max())));
    w.hasParam = true;
  }
  if (i < n_ && d_[i] == ' ') ++i;  // the delimiter belongs to the word
  w.end = i;
  return w;
}

// The position after the raw bytes that \binN announces (a picture's data): none of them is
// text or markup, whatever they look like. A count beyond the file ends it; a negative one
// announces nothing.
int Reader::afterBinary(const ControlWord& w) const {
  return int(qBound<qint64>(w.end, qint64(w.end) + qMax<qint64>(0, w.wideParam), qint64(n_)));
}

bool Reader::consumeSkipped() {
  if (toSkip_ <= 0) return false;
  --toSkip_;
  return true;
}

void Reader::apply(const ControlWord& word) {
  const QByteArray& w = word.name;
  const int p = word.param;
  Format& cur = cur_;
  if (table(w, p, cur) || fieldOrNote(w, word.hasParam, p, cur) || destination(w, cur)) return;
  if (w == "uc") {
    cur.uc = qBound(0, p, 8);
    return;
  }
  if (w == "u" && word.hasParam) {
    if (consumeSkipped()) return;
    // A 16-bit unit, written signed or not; a number beyond shows nothing.
    if (p >= -32768 && p <= 65535) {
      const QChar c(char16_t(p < 0 ? p + 65536 : p));
      if (!cur.skip)
        emitChar(c, cur);
      else if (cur.instruction)
        addToInstruction(c);
    }
    toSkip_ = cur.uc;
    return;
  }
  if (consumeSkipped()) return;
  if (applyFormat(w, word.hasParam, p, cur) || cur.skip) return;
  if (documentCodePage(w, p) || noteNumbering(w, p)) return;
  writeSymbol(w, cur);
}

bool Reader::table(const QByteArray& w, int p, Format& cur) {
  if (w == "fonttbl") {
    cur.fontTable = true;
    cur.skip = true;
  } else if (cur.fontTable) {
    fontProperty(w, p);
  } else if (w == "colortbl") {
    cur.colourTable = true;
    cur.skip = true;
    colourTableSeen = true;
    pendingColour_ = QColor(0, 0, 0);
    pendingSet_ = false;
  } else if (cur.colourTable) {
    colourComponent(w, p);
  } else {
    return false;
  }
  return true;
}

namespace {
// A destination of which one part shows where the text around it shows (a shape's text box, an
// object's result, a text's Unicode form): the rest of it is skipped, and `inside` notes that
// the part may show.
void openWithPartShown(bool& inside, Format& cur) {
  inside = !cur.skip;
  cur.skip = true;
}
// That part: shown where its destination was opened in text shown.
void showPart(bool& inside, Format& cur) {
  cur.skip = !inside;
  inside = false;
}
}  // namespace

bool Reader::destination(const QByteArray& w, Format& cur) {
  if (w == "shp") {
    // A shape's text box shows where the text shows, not in a header or another skipped part.
    openWithPartShown(cur.shape, cur);
  } else if (w == "shptxt") {
    // Each box begins a paragraph of its own, also after a box that ended without a mark.
    flushBytes();
    if (!boxRuns_.empty()) boxRuns_.back().paragraphEnd = true;
    cur.textBox = cur.shape;
    showPart(cur.shape, cur);
  } else if (w == "object") {
    // An embedded object shows its result where the result is text (a picture in it is
    // skipped as any other); its data and class are none of the text.
    openWithPartShown(cur.object, cur);
  } else if (w == "result") {
    showPart(cur.object, cur);
  } else if (skippedDestinations().contains(w)) {
    cur.skip = true;
    cur.instruction = false;
  } else if (w == "upr") {
    // A text written twice, in the document's code page for old readers and in Unicode for the
    // rest ({\upr{Cagla}{\*\ud{\u199 ...}}}): the letters as written show, the plain form
    // does not.
    openWithPartShown(cur.unicodeTwin, cur);
  } else if (w == "ud") {
    showPart(cur.unicodeTwin, cur);
  } else if (w == "listtext" || w == "pntext") {
    // The number or bullet a word processor shows before a list item ("1." and a tab), which
    // writers put in these groups for readers that do not number lists themselves.
    cur.listNumber = true;
  } else {
    return false;
  }
  return true;
}

// What the font table says of a font's bytes: its character set or its own code page. A
// document names a few dozen fonts; a table of more than kMaxFonts is not a document's, and
// the fonts beyond take the document's code page.
void Reader::fontProperty(const QByteArray& w, int p) {
  if (w == "f") {
    definedFont_ = p;
    return;
  }
  if (w != "fcharset" && w != "cpg") return;
  if (fonts_.size() >= kMaxFonts && fonts_.find(definedFont_) == fonts_.end()) return;
  (w == "fcharset" ? fonts_[definedFont_].charset : fonts_[definedFont_].codePage) = p;
}

// A word that tells the code page of the document's bytes or its default font.
bool Reader::documentCodePage(const QByteArray& w, int p) {
  if (w == "ansicpg")
    ansiCodePage_ = p;
  else if (w == "mac")
    ansiCodePage_ = 10000;
  else if (w == "pc")
    ansiCodePage_ = 437;
  else if (w == "pca")
    ansiCodePage_ = 850;
  else if (w == "deff")
    defaultFont_ = p;
  else
    return false;
  return true;
}

// The code page a byte written in this format is in: its font's own code page, else the one
// of its font's character set, else the document's, else Windows-1252.
int Reader::codePage(const Format& f) const {
  const auto font = fonts_.find(f.font >= 0 ? f.font : defaultFont_);
  if (font != fonts_.end()) {
    if (font->second.codePage > 0) return font->second.codePage;
    if (const int fromCharset = text::codePageOfFontCharset(font->second.charset)) return fromCharset;
  }
  return ansiCodePage_ > 0 ? ansiCodePage_ : 1252;
}

// One component of the colour being read in the colour table.
void Reader::colourComponent(const QByteArray& w, int p) {
  if (w == "red")
    pendingColour_.setRed(qBound(0, p, 255)), pendingSet_ = true;
  else if (w == "green")
    pendingColour_.setGreen(qBound(0, p, 255)), pendingSet_ = true;
  else if (w == "blue")
    pendingColour_.setBlue(qBound(0, p, 255)), pendingSet_ = true;
}

// A word that sets the characters' format; false for any other word.
bool Reader::applyFormat(const QByteArray& w, bool hasParam, int p, Format& cur) {
  const bool on = !hasParam || p != 0;
  if (w == "plain") {
    const Format was = cur;
    cur = Format();
    cur.uc = was.uc;
    cur.skip = was.skip;
    cur.listNumber = was.listNumber;
    cur.shape = was.shape;
    cur.textBox = was.textBox;
    cur.unicodeTwin = was.unicodeTwin;
    cur.object = was.object;
    cur.fieldItem = was.fieldItem;
    cur.instruction = was.instruction;
    cur.noteOfMark = was.noteOfMark;
  } else if (w == "v")
    cur.hidden = on;
  else if (w == "deleted" || w == "mvf")  // text moved away shows where it went (\mvt)
    cur.deleted = on;
  else if (w == "f")
    cur.font = p;
  else if (w == "b")
    cur.bold = on;
  else if (w == "i")
    cur.italic = on;
  else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth")
    cur.underline = on;
  else if (w == "ulnone")
    cur.underline = false;
  else if (w == "caps")
    cur.caps = on;
  else if (w == "scaps")
    cur.smallCaps = on;
  else if (w == "fs")
    cur.halfPoints = hasParam ? qBound(0, p, int(2 * kMaxRtfPointSize)) : 0;
  else if (w == "cf")
    cur.colour = qMax(0, p);
  else if (w == "highlight" || w == "cb" || w == "chcbpat")
    cur.highlight = qMax(0, p);
  else
    return false;
  return true;
}

// A word that stands for text: a paragraph's end, a tab, a dash, a quote, a footnote's mark.
void Reader::writeSymbol(const QByteArray& w, const Format& cur) {
  if (w == "par" || w == "sect" || w == "line" || w == "row")
    paragraph(cur);
  else if (w == "tab" || w == "cell")
    emitChar(QChar(u'\t'), cur);
  else if (w == "emdash")
    emitChar(QChar(0x2014), cur);
  else if (w == "endash")
    emitChar(QChar(0x2013), cur);
  else if (w == "bullet")
    emitChar(QChar(0x2022), cur);
  else if (w == "lquote")
    emitChar(QChar(0x2018), cur);
  else if (w == "rquote")
    emitChar(QChar(0x2019), cur);
  else if (w == "ldblquote")
    emitChar(QChar(0x201C), cur);
  else if (w == "rdblquote")
    emitChar(QChar(0x201D), cur);
  else if (w == "emspace" || w == "enspace" || w == "qmspace")
    emitChar(QChar(u' '), cur);
  else if (w == "chftn")
    noteMark(cur);
}

void Reader::endColourEntry(bool groupEnd) {
  if (groupEnd && !pendingSet_) return;
  colours.push_back(pendingSet_ ? pendingColour_ : QColor());
  pendingColour_ = QColor(0, 0, 0);
  pendingSet_ = false;
}

// A byte of text, in the code page of its format. The bytes of one format are gathered and
// read together: a character of a multi-byte code page takes two of them.
void Reader::emitByte(int b, const Format& f) {
  if (unseen(f) || (b < 32 && b != '\t')) return;
  if (!f.fieldItem) countShown(1);
  if (bytes_.isEmpty() || !(f == bytesFormat_) || f.listNumber != bytesFormat_.listNumber ||
      f.font != bytesFormat_.font || f.textBox != bytesFormat_.textBox || f.fieldItem != bytesFormat_.fieldItem) {
    flushBytes();
    bytesFormat_ = f;
    bytesCodePage_ = codePage(f);
  }
  bytes_ += char(b);
  // A long text of one format is read a piece at a time, ended after a byte that is a
  // character of its own in every code page (a blank, a digit, a full stop: below 0x40 no code
  // page has a lead or a trail byte of a character of two).
  if (bytes_.size() >= kFlushBytes && b < 0x40) flushBytes();
}

void Reader::flushBytes() {
  if (bytes_.isEmpty()) return;
  const QString text = shown(decoder_.decode(bytes_, bytesCodePage_), bytesFormat_);
  bytes_.clear();
  if (bytesFormat_.fieldItem)
    addToFieldItem(text);
  else
    runOf(bytesFormat_).text += text;
}

void Reader::emitChar(QChar c, const Format& f) {
  if (unseen(f)) return;
  if (!f.fieldItem) countShown(1);
  flushBytes();
  if (f.fieldItem)
    addToFieldItem(shown(QString(c), f));
  else
    runOf(f).text += shown(QString(c), f);
}

void Reader::countShown(int count) {
  numberNoteMark();
  shownCount_ += count;
}

// The text the box is given for `text`: its line ends as the box breaks lines (see
// BreakLinesAtLineEnds). A list's bullet is the Symbol font's 0xB7 (U+F0B7 where written as
// Unicode), which without that font is a middle dot.
QString Reader::shown(QString text, const Format& f) {
  BreakLinesAtLineEnds(text);
  if (f.listNumber)
    for (QChar& c : text)
      if (c.unicode() == 0x00B7 || c.unicode() == 0xF0B7) c = QChar(0x2022);
  return text;
}

// The run the text of format `f` goes on: the last one, or a new one.
Run& Reader::runOf(const Format& f) {
  Runs& to = runsOf(f);
  if (to.empty() || to.back().paragraphEnd || !(to.back().format == f)) to.push_back(Run{QString(), f, false});
  return to.back();
}

// A paragraph mark formatted hidden or deleted is gone too: its paragraph runs on into the
// next, as a word processor shows it, and a hidden or deleted paragraph (a table's deleted
// row with its cells) leaves no empty line. The text boxes anchored in a paragraph follow it,
// each ending a paragraph of its own.
void Reader::paragraph(const Format& f) {
  if (unseen(f) || f.fieldItem) return;
  countShown(1);
  flushBytes();
  runOf(f).paragraphEnd = true;
  if (!f.textBox) placeTextBoxes();
}

void RunComposer::add(Runs& runs, size_t k) {
  Run& run = runs[k];
  if (pending_)
    if (const qsizetype marks = LeadingMarks(run.text)) {
      runs[base_].text += QStringView(run.text).left(marks);
      run.text.remove(0, marks);
    }
  if (!run.text.isEmpty()) {
    end(runs);
    base_ = k;
    pending_ = true;
  }
  if (run.paragraphEnd) end(runs);
}

void RunComposer::end(Runs& runs) {
  if (pending_) runs[base_].text = text::composed(runs[base_].text);
  pending_ = false;
}

void Reader::placeTextBoxes() {
  if (boxRuns_.empty()) return;
  if (!runs.empty()) runs.back().paragraphEnd = true;
  for (Run& r : boxRuns_) runs.push_back(std::move(r));
  boxRuns_.clear();
  runs.back().paragraphEnd = true;
}

}  // namespace kv::stemgame::rtf_detail
