#include "stemgame/documents/rtfreader.h"

#include "platform/textcodec.h"

#include <QColor>
#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kv::stemgame {

namespace {

// What a character of a text makes of the box's layout.
enum class TextBreak {
  None,       // a character in its line
  Tab,        // a jump to the next tab stop
  Line,       // ends a line, the paragraph goes on (U+2028; VT, FF and NEL counted alike)
  Paragraph,  // ends a paragraph (LF, CR, U+2029 and the frame marks the box inserts as such)
};

// The break `text[at]` makes; a CR followed by LF makes none (the pair is one paragraph end).
TextBreak BreakAt(QStringView text, qsizetype at) {
  switch (text[at].unicode()) {
    case u'\t':
      return TextBreak::Tab;
    case u'\r':
      return at + 1 < text.size() && text[at + 1] == u'\n' ? TextBreak::None : TextBreak::Paragraph;
    case u'\n':
    case QChar::ParagraphSeparator:
    case 0xFDD0:  // QTextBeginningOfFrame
    case 0xFDD1:  // QTextEndOfFrame
      return TextBreak::Paragraph;
    case QChar::LineSeparator:
    case u'\v':
    case u'\f':
    case 0x0085:
      return TextBreak::Line;
    default:
      return TextBreak::None;
  }
}

constexpr double kBoxWidthPoints = 150;
// The box's tab stops lie 80 pixels apart: 60 points on a screen of 96 dots an inch.
constexpr double kTabPoints = 60;

struct Format {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 0;        // 0: the document's own size
  int colour = 0;            // colour-table index, 0 automatic
  int highlight = 0;         // colour-table index, 0 none
  int font = -1;             // font-table number, -1 the document's default font
  bool hidden = false;       // formatted hidden: shown neither on screen nor in print
  bool deleted = false;      // deleted with the changes tracked: gone once the changes are shown as made
  int uc = 1;                // characters to skip after \u
  bool skip = false;         // inside a destination that is not shown
  bool caps = false;         // shown in capitals (\caps)
  bool smallCaps = false;    // shown in small capitals (\scaps)
  bool listNumber = false;   // a list item's number or bullet as written for readers of plain paragraphs
  bool shape = false;        // inside a shape of the text, whose text box (if any) is shown
  bool textBox = false;      // inside a shape's text box: shown after the paragraph it is anchored in
  bool unicodeTwin = false;  // inside a text written twice whose Unicode form shows in place of the other
  bool object = false;       // inside an embedded object, whose result (if any) is shown
  bool fieldItem = false;    // inside an item of a drop-down form field: kept for its field, not shown here
  bool noteOfMark = false;   // inside the note whose mark waits for its number
  bool colourTable = false;
  bool fontTable = false;
  bool operator==(const Format& o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline && halfPoints == o.halfPoints &&
           colour == o.colour && highlight == o.highlight && caps == o.caps && smallCaps == o.smallCaps;
  }
};

constexpr size_t kMaxFonts = 4096;

enum class NoteStyle { Arabic, LowerLetters, UpperLetters, LowerRoman, UpperRoman, Symbols };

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

class Reader {
 public:
  explicit Reader(const QByteArray& data) : d_(data), n_(int(data.size())) {}

  // Parses the whole file into runs and paragraph ends.
  void parse() {
    std::vector<Format> stack;
    Format cur;
    int skipDepth = 0;  // > 0: inside a group too deep to read, counting its nesting
    int toSkip = 0;     // characters still to drop after \u
    bool firstInGroup = false;
    int i = 0;
    while (i < n_) {
      const char c = d_[i];
      if (skipDepth > 0) {
        if (c == '\\' && i + 1 < n_ && isLetter(d_[i + 1])) {
          const ControlWord w = readWord(i + 1);
          i = w.name == "bin" ? afterBinary(w) : w.end;
          continue;
        }
        if (c == '\\' && i + 1 < n_) {
          i += 2;
          continue;
        }
        if (c == '{') ++skipDepth;
        if (c == '}') --skipDepth;
        ++i;
        continue;
      }
      if (c == '{') {
        ++i;
        if (int(stack.size()) >= kMaxRtfDepth) {
          skipDepth = 1;
          tooDeep = true;
          continue;
        }
        stack.push_back(cur);
        depth_ = int(stack.size());
        firstInGroup = true;
        toSkip = 0;
        continue;
      }
      if (c == '}') {
        ++i;
        if (cur.colourTable) endColourEntry(true);
        if (stack.empty()) break;  // end of the document
        const bool inNote = cur.noteOfMark;
        cur = stack.back();
        stack.pop_back();
        depth_ = int(stack.size());
        if (inNote && !cur.noteOfMark) numberNoteMark();
        while (!fields_.empty() && fields_.back().depth > depth_) endField();
        firstInGroup = false;
        toSkip = 0;
        continue;
      }
      if (c == '\r' || c == '\n') {
        ++i;
        continue;
      }
      if (c == '\\') {
        i = control(i, cur, firstInGroup, toSkip);
        firstInGroup = false;
        continue;
      }
      firstInGroup = false;
      ++i;
      if (toSkip > 0) {
        --toSkip;
        continue;
      }
      if (cur.colourTable) {
        if (c == ';') endColourEntry(false);
        continue;
      }
      if (cur.skip) continue;
      emitByte(static_cast<unsigned char>(c), cur);
    }
    // A file that ends inside fields or after a note's mark.
    while (!fields_.empty()) endField();
    numberNoteMark();
    flushBytes();
    // Boxes anchored in the last paragraph, which no paragraph mark ends.
    placeTextBoxes();
  }

  struct Run {
    QString text;
    Format format;
    bool paragraphEnd = false;
  };
  std::vector<Run> runs;
  std::vector<QColor> colours;  // of the colour table; index 0 is the automatic colour
  bool colourTableSeen = false;
  bool tooDeep = false;  // a group nested too deep was skipped: the text is not whole

 private:
  // Reads the control word or symbol at i ("\"); returns the position after it.
  int control(int i, Format& cur, bool firstInGroup, int& toSkip) {
    ++i;
    if (i >= n_) return i;
    const char c = d_[i];
    if (!isLetter(c)) {
      ++i;
      if (c == '*') {
        // An optional destination: none of them is shown but the Unicode form of a text written
        // twice (\ud, after its \upr).
        cur.skip = true;
        return i;
      }
      if (c == '\'') {
        const int value = i + 1 < n_ ? QByteArray(d_.constData() + i, 2).toInt(nullptr, 16) : -1;
        i += 2;
        if (consumeSkipped(toSkip)) return i;
        if (value >= 0 && !cur.skip && !cur.colourTable) emitByte(value, cur);
        return i;
      }
      if (consumeSkipped(toSkip)) return i;
      if (cur.skip || cur.colourTable) return i;
      switch (c) {
        case '\\':
        case '{':
        case '}':
          // Bytes like any other: in a multi-byte code page one may end a character.
          emitByte(c, cur);
          break;
        case '~':
          emitChar(QChar(0x00A0), cur);
          break;
        case '_':
          emitChar(QChar(u'-'), cur);
          break;
        case '\r':
        case '\n':
          paragraph(cur);
          break;
        default:
          break;  // "\-" optional hyphen and unknown symbols show nothing
      }
      return i;
    }
    const ControlWord w = readWord(i);
    if (w.name == "bin") {
      // The data counts as the one character that may follow \u.
      consumeSkipped(toSkip);
      return afterBinary(w);
    }
    apply(w.name, w.hasParam, w.param, cur, firstInGroup, toSkip);
    return w.end;
  }

  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  struct ControlWord {
    QByteArray name;
    bool hasParam = false;
    int param = 0;
    qint64 wideParam = 0;  // the parameter as written, also beyond int
    int end = 0;           // the position after the word and its delimiter
  };

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // The control word whose name starts at i. Its number is read to its last digit, as a word
  // processor reads it: the values are 32 bits (a change's date packed into one is ten digits
  // after a minus sign on some weekdays), and a number beyond them takes the nearest bound;
  // no digit of it is ever text.
  ControlWord readWord(int i) const {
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
  int afterBinary(const ControlWord& w) const {
    return int(qBound<qint64>(w.end, qint64(w.end) + qMax<qint64>(0, w.wideParam), qint64(n_)));
  }

  bool consumeSkipped(int& toSkip) {
    if (toSkip <= 0) return false;
    --toSkip;
    return true;
  }

  void apply(const QByteArray& w, bool hasParam, int p, Format& cur, bool firstInGroup, int& toSkip) {
    if (w == "fonttbl") {
      cur.fontTable = true;
      cur.skip = true;
      return;
    }
    if (cur.fontTable) {
      fontProperty(w, p);
      return;
    }
    if (w == "colortbl") {
      cur.colourTable = true;
      cur.skip = true;
      colourTableSeen = true;
      pendingColour_ = QColor(0, 0, 0);
      pendingSet_ = false;
      return;
    }
    if (cur.colourTable) {
      colourComponent(w, p);
      return;
    }
    // A shape's text box shows where the text shows, not in a header or another skipped part.
    if (w == "shp") {
      cur.shape = !cur.skip;
      cur.skip = true;
      return;
    }
    if (w == "shptxt") {
      // Each box begins a paragraph of its own, also after a box that ended without a mark.
      flushBytes();
      if (!boxRuns_.empty()) boxRuns_.back().paragraphEnd = true;
      cur.textBox = cur.shape;
      cur.skip = !cur.shape;
      cur.shape = false;
      return;
    }
    // An embedded object shows its result where the result is text (a picture in it is
    // skipped as any other); its data and class are none of the text.
    if (w == "object") {
      cur.object = !cur.skip;
      cur.skip = true;
      return;
    }
    if (w == "result") {
      cur.skip = !cur.object;
      cur.object = false;
      return;
    }
    if (formField(w, hasParam, p, cur)) return;
    // A note's text is not shown; whether it is an endnote (\ftnalt, within it) says how its
    // mark before it is numbered.
    if (w == "footnote" && noteMark_ && !noteMark_->noteSeen && !cur.skip) {
      noteMark_->noteSeen = true;
      cur.noteOfMark = true;
    }
    if (w == "ftnalt") {
      if (cur.noteOfMark && noteMark_) noteMark_->endnote = true;
      return;
    }
    if (skippedDestinations().contains(w)) {
      cur.skip = true;
      return;
    }
    // A text written twice, in the document's code page for old readers and in Unicode for the
    // rest ({\upr{Cagla}{\*\ud{\u199 ...}}}): the letters as written show, the plain form
    // does not.
    if (w == "upr") {
      cur.unicodeTwin = !cur.skip;
      cur.skip = true;
      return;
    }
    if (w == "ud") {
      cur.skip = !cur.unicodeTwin;
      cur.unicodeTwin = false;
      return;
    }
    // The number or bullet a word processor shows before a list item ("1." and a tab), which
    // writers put in these groups for readers that do not number lists themselves.
    if (w == "listtext" || w == "pntext") {
      cur.listNumber = true;
      return;
    }
    Q_UNUSED(firstInGroup);
    if (w == "uc") {
      cur.uc = qBound(0, p, 8);
      return;
    }
    if (w == "u" && hasParam) {
      if (consumeSkipped(toSkip)) return;
      // A 16-bit unit, written signed or not; a number beyond shows nothing.
      if (!cur.skip && p >= -32768 && p <= 65535) emitChar(QChar(char16_t(p < 0 ? p + 65536 : p)), cur);
      toSkip = cur.uc;
      return;
    }
    if (consumeSkipped(toSkip)) return;
    if (applyFormat(w, hasParam, p, cur) || cur.skip) return;
    if (documentCodePage(w, p) || noteNumbering(w, p)) return;
    writeSymbol(w, cur);
  }

  // A field ({\field{\*\fldinst …}{\fldrslt …}}) shows its result as the file holds it. A
  // drop-down form field (\fftype2) whose result is empty shows the item chosen (\ffres), else
  // its default (\ffdefres), of its items (\ffl), as a word processor shows it.
  struct Field {
    int depth = 0;           // the groups open around its own
    Format format;           // of its result
    qint64 resultFrom = -1;  // what was shown before its result began; -1: no result yet
    bool dropDown = false;
    int chosen = -1;    // \ffres: the index chosen; 25 (no item) and any other beyond: none
    int byDefault = 0;  // \ffdefres
    std::vector<QString> items;
  };

  // A word of a field; false for any other.
  bool formField(const QByteArray& w, bool hasParam, int p, Format& cur) {
    if (w == "field") {
      flushBytes();  // the bytes of an item of the field around it go to that item
      // A field begun again in the same group replaces it: fields nest only in groups.
      if (!fields_.empty() && fields_.back().depth == depth_) fields_.pop_back();
      cur.fieldItem = false;
      fields_.push_back(Field{depth_, cur, -1, false, -1, 0, {}});
      return true;
    }
    if (fields_.empty()) return false;
    Field& field = fields_.back();
    if (w == "fldrslt") {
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

  // The field read last ends.
  void endField() {
    flushBytes();  // the last bytes of its items
    const Field field = std::move(fields_.back());
    fields_.pop_back();
    if (!field.dropDown || field.format.skip || (field.resultFrom >= 0 && shownCount_ > field.resultFrom)) return;
    const auto item = [&](int at) { return at >= 0 && size_t(at) < field.items.size(); };
    const int at = item(field.chosen) ? field.chosen : field.byDefault;
    if (!item(at)) return;
    for (const QChar c : field.items[size_t(at)]) emitChar(c, field.format);
  }

  // How the marks of footnotes and of endnotes are numbered (1, 2, 3 / a, b, c / i, ii, iii …),
  // and from which number: the document's words and a section's.
  bool noteNumbering(const QByteArray& w, int p) {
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

  // What the font table says of a font's bytes: its character set or its own code page. A
  // document names a few dozen fonts; a table of more than kMaxFonts is not a document's, and
  // the fonts beyond take the document's code page.
  void fontProperty(const QByteArray& w, int p) {
    if (w == "f") {
      definedFont_ = p;
      return;
    }
    if (w != "fcharset" && w != "cpg") return;
    if (fonts_.size() >= kMaxFonts && fonts_.find(definedFont_) == fonts_.end()) return;
    (w == "fcharset" ? fonts_[definedFont_].charset : fonts_[definedFont_].codePage) = p;
  }

  // A word that tells the code page of the document's bytes or its default font.
  bool documentCodePage(const QByteArray& w, int p) {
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
  int codePage(const Format& f) const {
    const auto font = fonts_.find(f.font >= 0 ? f.font : defaultFont_);
    if (font != fonts_.end()) {
      if (font->second.codePage > 0) return font->second.codePage;
      if (const int fromCharset = text::codePageOfFontCharset(font->second.charset)) return fromCharset;
    }
    return ansiCodePage_ > 0 ? ansiCodePage_ : 1252;
  }

  // One component of the colour being read in the colour table.
  void colourComponent(const QByteArray& w, int p) {
    if (w == "red")
      pendingColour_.setRed(qBound(0, p, 255)), pendingSet_ = true;
    else if (w == "green")
      pendingColour_.setGreen(qBound(0, p, 255)), pendingSet_ = true;
    else if (w == "blue")
      pendingColour_.setBlue(qBound(0, p, 255)), pendingSet_ = true;
  }

  // A word that sets the characters' format; false for any other word.
  static bool applyFormat(const QByteArray& w, bool hasParam, int p, Format& cur) {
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
  void writeSymbol(const QByteArray& w, const Format& cur) {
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

  // The number a word processor shows where a note is anchored ("an.1"), footnotes and endnotes
  // each numbered on their own. Which of them the mark stands for the note after it tells, so
  // its number is written once that note is read, or at the latest when more text is shown.
  // The note's own text, with the same mark before it, is a skipped destination and counts
  // nothing.
  void noteMark(const Format& f) {
    numberNoteMark();
    noteMark_ = NoteMark{f, false, false};
  }

  void numberNoteMark() {
    if (!noteMark_) return;
    const NoteMark mark = *noteMark_;
    noteMark_.reset();
    NoteNumbers& numbers = mark.endnote ? endnoteNumbers_ : footnoteNumbers_;
    for (const QChar c : numbers.next()) emitChar(c, mark.format);
  }

  void endColourEntry(bool groupEnd) {
    if (groupEnd && !pendingSet_) return;
    colours.push_back(pendingSet_ ? pendingColour_ : QColor());
    pendingColour_ = QColor(0, 0, 0);
    pendingSet_ = false;
  }

  // A byte of text, in the code page of its format. The bytes of one format are gathered and
  // read together: a character of a multi-byte code page takes two of them.
  void emitByte(int b, const Format& f) {
    if (unseen(f) || (b < 32 && b != '\t')) return;
    if (!f.fieldItem) countShown(1);
    if (bytes_.isEmpty() || !(f == bytesFormat_) || f.listNumber != bytesFormat_.listNumber ||
        f.font != bytesFormat_.font || f.textBox != bytesFormat_.textBox || f.fieldItem != bytesFormat_.fieldItem) {
      flushBytes();
      bytesFormat_ = f;
      bytesCodePage_ = codePage(f);
    }
    bytes_ += char(b);
  }

  void flushBytes() {
    if (bytes_.isEmpty()) return;
    QString text = decoder_.decode(bytes_, bytesCodePage_);
    bytes_.clear();
    for (QChar& c : text) c = shown(c, bytesFormat_);
    if (bytesFormat_.fieldItem)
      addToFieldItem(text);
    else
      runOf(bytesFormat_).text += text;
  }

  void emitChar(QChar c, const Format& f) {
    if (unseen(f)) return;
    if (!f.fieldItem) countShown(1);
    flushBytes();
    if (f.fieldItem)
      addToFieldItem(QString(shown(c, f)));
    else
      runOf(f).text += shown(c, f);
  }

  void addToFieldItem(const QString& text) {
    if (!fields_.empty() && !fields_.back().items.empty()) fields_.back().items.back() += text;
  }

  // Counts what is shown, after the number of a note's mark that waits for it.
  void countShown(int count) {
    numberNoteMark();
    shownCount_ += count;
  }

  // Text a word processor shows neither on screen nor in print: formatted hidden, or deleted
  // by a change tracked (inserted text shows as any other: the changes show as made).
  static bool unseen(const Format& f) { return f.hidden || f.deleted; }

  // The character the box is given for `c`.
  static QChar shown(QChar c, const Format& f) {
    if (BreakAt(QStringView(&c, 1), 0) == TextBreak::Line) return QChar::LineSeparator;  // see BreakLinesAtLineEnds
    // A list's bullet is the Symbol font's 0xB7 (U+F0B7 where written as Unicode), which
    // without that font is a middle dot.
    if (f.listNumber && (c.unicode() == 0x00B7 || c.unicode() == 0xF0B7)) return QChar(0x2022);
    return c;
  }

  // The runs text of format `f` goes to: the text's, or those of the text boxes waiting for
  // their paragraph's end.
  std::vector<Run>& runsOf(const Format& f) { return f.textBox ? boxRuns_ : runs; }

  // The run the text of format `f` goes on: the last one, or a new one.
  Run& runOf(const Format& f) {
    std::vector<Run>& to = runsOf(f);
    if (to.empty() || to.back().paragraphEnd || !(to.back().format == f)) to.push_back(Run{QString(), f, false});
    return to.back();
  }

  // A paragraph mark formatted hidden or deleted is gone too: its paragraph runs on into the
  // next, as a word processor shows it, and a hidden or deleted paragraph (a table's deleted
  // row with its cells) leaves no empty line. The text boxes anchored in a paragraph follow it,
  // each ending a paragraph of its own.
  void paragraph(const Format& f) {
    if (unseen(f) || f.fieldItem) return;
    countShown(1);
    flushBytes();
    runOf(f).paragraphEnd = true;
    if (!f.textBox) placeTextBoxes();
  }

  void placeTextBoxes() {
    if (boxRuns_.empty()) return;
    if (!runs.empty()) runs.back().paragraphEnd = true;
    for (Run& r : boxRuns_) runs.push_back(std::move(r));
    boxRuns_.clear();
    runs.back().paragraphEnd = true;
  }

  const QByteArray& d_;
  const int n_;
  QColor pendingColour_{0, 0, 0};
  bool pendingSet_ = false;
  int depth_ = 0;              // the groups open
  std::vector<Field> fields_;  // the fields open, the innermost last
  qint64 shownCount_ = 0;      // characters and paragraph ends shown so far
  struct NoteNumbers {
    NoteStyle style;
    int start = 1;
    qint64 count = 0;
    QString next() { return NoteNumber(start + count++, style); }
  };
  // A word processor numbers endnotes i, ii, iii unless the document says otherwise.
  NoteNumbers footnoteNumbers_{NoteStyle::Arabic}, endnoteNumbers_{NoteStyle::LowerRoman};
  struct NoteMark {
    Format format;
    bool noteSeen = false;  // its note began
    bool endnote = false;
  };
  std::optional<NoteMark> noteMark_;  // the mark waiting for its number
  struct Font {
    int charset = -1;
    int codePage = 0;
  };
  std::unordered_map<int, Font> fonts_;  // of the font table, by number
  int definedFont_ = 0;                  // the font the font table is describing
  int defaultFont_ = -1;
  int ansiCodePage_ = 0;
  text::CodePageDecoder decoder_;
  std::vector<Run> boxRuns_;  // the text boxes of the paragraph being read
  QByteArray bytes_;          // bytes of text not read yet, all in one format
  Format bytesFormat_;
  int bytesCodePage_ = 1252;
};

bool parsed(const QByteArray& rtf, Reader& r) {
  if (rtf.size() > kMaxRtfBytes || !LooksLikeRtf(rtf)) return false;
  r.parse();
  return true;
}

}  // namespace

namespace {
// Whether `c` is about as wide as the type is high (an em dash, the characters of East Asian
// scripts), twice what the budget takes a character to be.
bool IsWide(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x2014 || u == 0x2E3A || u == 0x2E3B || (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
         (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
         (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
}
}  // namespace

LayoutBudget::LayoutBudget(QString text, double points) : text_(std::move(text)), default_(points > 0 ? points : 12) {}

void LayoutBudget::findBreaks(qsizetype from) {
  // The box finds the places to break the lines of each paragraph by Unicode's rules; a
  // paragraph end ends every rule, so several short paragraphs are looked at together. A
  // paragraph longer than a piece is looked at piece by piece, and a seam counts as no place
  // to break (a run is never counted shorter than the box lays it out).
  constexpr qsizetype kShortestPiece = 1 << 14, kLongestPiece = 1 << 20;
  const qsizetype size = text_.size();
  const qsizetype cap = qMin(size, from + kLongestPiece);
  qsizetype end = qMin(cap, from + kShortestPiece);
  while (end < cap && BreakAt(text_, end) != TextBreak::Paragraph) ++end;
  const bool seam = end == cap && end < size;
  if (!seam && end < size) ++end;  // with its paragraph end
  pieceStart_ = from;
  breaks_.assign(size_t(end - from), false);
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text_.constData() + from, end - from);
  for (qsizetype b = lines.toNextBoundary(); b > 0; b = lines.toNextBoundary()) breaks_[size_t(b - 1)] = true;
  if (seam) breaks_.back() = false;
}

bool LayoutBudget::breaksAfter(qsizetype at) {
  if (at < pieceStart_ || at >= pieceStart_ + qsizetype(breaks_.size())) findBreaks(at);
  return breaks_[size_t(at - pieceStart_)];
}

qsizetype LayoutBudget::fit(qsizetype length, double points) {
  if (spent_) return 0;
  const double pt = size(points);
  const double line = pt * 1.2;
  const double perChar = line * (pt * 0.5 / kBoxWidthPoints);
  const double perTab = line * qMin(1.0, kTabPoints / kBoxWidthPoints);
  const double charsPerLine = kBoxWidthPoints / (pt * 0.5);
  const qsizetype start = next_, end = qMin(text_.size(), next_ + length);
  for (qsizetype k = start; k < end; ++k) {
    const TextBreak brk = BreakAt(text_, k);
    if (brk == TextBreak::Line || brk == TextBreak::Paragraph) {
      if (!endLine(points, brk == TextBreak::Paragraph)) {
        // A CR that goes with this LF goes too: alone it would end a paragraph of its own.
        next_ = k > start && text_[k] == u'\n' && text_[k - 1] == u'\r' ? k - 1 : k;
        return next_ - start;
      }
      continue;
    }
    double cost = perChar * double(paragraph_) / kLongParagraphChars;
    ++paragraph_;
    const QChar c = text_[k];
    if (c.isMark()) {
      cost += perChar * double(marks_) / kMarkRunChars;
      ++marks_;
    } else {
      marks_ = 0;
    }
    const bool wide = IsWide(c);
    const int width = wide ? 2 : 1;  // in half the type's size
    const double own = perChar * (wide ? kWideCharCost : 1);
    if (brk == TextBreak::Tab) {
      cost += perTab;
      run_ = 0;
    } else if (breaksAfter(k)) {
      cost += own;
      run_ = 0;
    } else {
      cost += own + perChar * width *
                        (double(run_) / kUnbrokenRunChars + (double(run_) >= charsPerLine ? kUnbrokenLineFactor : 0));
      run_ += width;
    }
    height_ += cost;
    paragraphHeight_ += cost;
    if (height_ > kMaxDocumentHeightPoints || paragraphHeight_ > kMaxParagraphHeightPoints) {
      spent_ = true;
      next_ = k;
      return k - start;
    }
  }
  next_ = end;
  return end - start;
}

bool LayoutBudget::endLine(double points, bool paragraph) {
  const double line = size(points) * 1.2;
  height_ += line;
  paragraphHeight_ += line;
  run_ = 0;
  if (++lines_ > kMaxDocumentParagraphs || height_ > kMaxDocumentHeightPoints ||
      (!paragraph && paragraphHeight_ > kMaxParagraphHeightPoints))
    spent_ = true;
  if (paragraph) {
    paragraph_ = 0;
    paragraphHeight_ = 0;
  }
  return !spent_;
}

qsizetype FittingLength(const QString& text, double points) { return LayoutBudget(text, points).fit(text.size(), 0); }

void BreakLinesAtLineEnds(QString& text) {
  for (QChar& c : text)
    if (BreakAt(QStringView(&c, 1), 0) == TextBreak::Line) c = QChar::LineSeparator;
}

bool LooksLikeRtf(const QByteArray& data) {
  int i = 0;
  while (i < data.size() && (data[i] == ' ' || data[i] == '\r' || data[i] == '\n' || data[i] == '\t')) ++i;
  return data.mid(i, 5) == "{\\rtf";
}

bool ReadRtf(const QByteArray& rtf, QTextDocument* document, RtfRefusal* why, bool* cut, bool* incomplete) {
  if (cut) *cut = false;
  if (incomplete) *incomplete = false;
  auto refuse = [why](RtfRefusal reason) {
    if (why) *why = reason;
    return false;
  };
  if (why) *why = RtfRefusal::None;
  if (!document) return false;
  if (rtf.size() > kMaxRtfBytes) return refuse(RtfRefusal::TooLarge);
  Reader r(rtf);
  if (!parsed(rtf, r)) return refuse(RtfRefusal::NotRtf);
  int changes = 0;
  for (const auto& run : r.runs) {
    if (++changes > kMaxRtfFormatChangesPerParagraph) return refuse(RtfRefusal::TooManyFormatChanges);
    if (run.paragraphEnd) changes = 0;
  }
  document->clear();
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  auto colourAt = [&](int index) {
    return index > 0 && index < int(r.colours.size()) ? r.colours[size_t(index)] : QColor();
  };
  bool first = true;
  QString all;
  for (const auto& run : r.runs) {
    all += run.text;
    if (run.paragraphEnd) all += QChar::ParagraphSeparator;
  }
  LayoutBudget budget(std::move(all), document->defaultFont().pointSizeF());
  for (const auto& run : r.runs) {
    const double points = run.format.halfPoints / 2.0;
    const qsizetype fits = budget.fit(run.text.size(), points);
    QTextCharFormat f;
    if (run.format.bold) f.setFontWeight(QFont::Bold);
    if (run.format.italic) f.setFontItalic(true);
    if (run.format.underline) f.setFontUnderline(true);
    // Capitals are a format, as in a word processor: the letters stay as written (a heading in
    // capitals still offers its nouns as nouns), and the box draws each by its own capital, so
    // "ß" stays "ß" and nothing moves.
    if (run.format.caps)
      f.setFontCapitalization(QFont::AllUppercase);
    else if (run.format.smallCaps)
      f.setFontCapitalization(QFont::SmallCaps);
    if (run.format.halfPoints > 0) f.setFontPointSize(run.format.halfPoints / 2.0);
    const QColor fg = colourAt(run.format.colour);
    if (fg.isValid()) f.setForeground(fg);
    const QColor bg = colourAt(run.format.highlight);
    if (bg.isValid()) f.setBackground(bg);
    if (first) {
      cursor.setCharFormat(f);
      first = false;
    }
    cursor.insertText(fits < run.text.size() ? run.text.left(fits) : run.text, f);
    if (budget.spent()) break;
    if (run.paragraphEnd) {
      if (budget.fit(1, points) < 1) break;
      cursor.insertBlock(QTextBlockFormat(), f);
    }
  }
  if (cut) *cut = budget.spent();
  if (incomplete) *incomplete = r.tooDeep;
  cursor.endEditBlock();
  return true;
}

QString RtfToPlainText(const QByteArray& rtf) {
  Reader r(rtf);
  if (!parsed(rtf, r)) return {};
  QString out;
  for (const auto& run : r.runs) {
    out += run.text;
    if (run.paragraphEnd) out += u'\n';
  }
  return out;
}

}  // namespace kv::stemgame
