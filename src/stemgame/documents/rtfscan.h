#pragma once
// The RTF reader's scan (rtfreader.h): a file read group by group and word by word into runs
// of one format and paragraph ends. Its work is spread by what it does: groups, control words,
// formats, the font and colour tables, destinations and bytes in their code pages
// (rtfscan.cpp); fields, drop-down form fields and the marks of notes with their numbers
// (rtffields.cpp).
#include "platform/textcodec.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QtGlobal>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kv::stemgame::rtf_detail {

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
  bool instruction = false;  // inside the instruction of a field shown: kept for its field, not shown here
  bool noteOfMark = false;   // inside the note whose mark waits for its number
  bool colourTable = false;
  bool fontTable = false;
  bool operator==(const Format& o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline && halfPoints == o.halfPoints &&
           colour == o.colour && highlight == o.highlight && caps == o.caps && smallCaps == o.smallCaps;
  }
};

struct Run {
  QString text;
  Format format;
  bool paragraphEnd = false;
};
// A file's runs: they are never moved once made, so a step that adds one never pays for all
// those before it.
using Runs = std::deque<Run>;

// Composes runs one after another as the box shows them (`text::composed`): the combining
// marks a run begins with join the text before them in their paragraph, so that a letter and
// its mark in runs of two formats (a mark underlined alone, a run a word processor ended before
// it) compose as one character, in the letter's format. A run that holds text is composed once
// the run after it gave it its marks or its paragraph ended; `end` composes the last.
class RunComposer {
 public:
  void add(Runs& runs, size_t k);
  void end(Runs& runs);

 private:
  size_t base_ = 0;  // the run that takes the marks of the runs after it
  bool pending_ = false;
};

enum class NoteStyle { Arabic, LowerLetters, UpperLetters, LowerRoman, UpperRoman, Symbols };

class Reader {
 public:
  explicit Reader(const QByteArray& data) : d_(data), n_(int(data.size())) {}

  // Reads on by at least `bytes` bytes of the file (a word or symbol counting whole, a picture's
  // raw data as one), or to its end; true once the whole file is read. Each byte is read a
  // bounded number of times, so a step's time is bounded by its bytes.
  bool step(int bytes);
  // Parses the whole file into runs and paragraph ends.
  void parse();
  // How far the reading came, in bytes of the file.
  int position() const { return at_; }

  Runs runs;
  std::vector<QColor> colours;  // of the colour table; index 0 is the automatic colour
  bool colourTableSeen = false;
  bool tooDeep = false;  // a group nested too deep was skipped: the text is not whole

 private:
  struct ControlWord {
    QByteArray name;
    bool hasParam = false;
    int param = 0;
    qint64 wideParam = 0;  // the parameter as written, also beyond int
    int end = 0;           // the position after the word and its delimiter
  };

  // --- the scan (rtfscan.cpp) ---
  // Reads what stands at `at_` and moves past it.
  void readNext();
  void skipTooDeep();
  void openGroup();
  void closeGroup();
  void finish();
  // Reads the control word or symbol at i ("\"); returns the position after it.
  int control(int i);
  ControlWord readWord(int i) const;
  int afterBinary(const ControlWord& w) const;
  bool consumeSkipped();
  void apply(const ControlWord& w);
  // The words of the font and colour tables; false for any other.
  bool table(const QByteArray& w, int p, Format& cur);
  // The destinations shown in a place of their own or in place of another (shapes' text boxes,
  // objects' results, texts written twice, list numbers) and those never shown; false for any
  // other word.
  bool destination(const QByteArray& w, Format& cur);
  void fontProperty(const QByteArray& w, int p);
  bool documentCodePage(const QByteArray& w, int p);
  int codePage(const Format& f) const;
  void colourComponent(const QByteArray& w, int p);
  static bool applyFormat(const QByteArray& w, bool hasParam, int p, Format& cur);
  void writeSymbol(const QByteArray& w, const Format& cur);
  void endColourEntry(bool groupEnd);
  void emitByte(int b, const Format& f);
  void flushBytes();
  void emitChar(QChar c, const Format& f);
  // Counts what is shown, after the number of a note's mark that waits for it.
  void countShown(int count);
  // Text a word processor shows neither on screen nor in print: formatted hidden, or deleted
  // by a change tracked (inserted text shows as any other: the changes show as made).
  static bool unseen(const Format& f) { return f.hidden || f.deleted; }
  static QString shown(QString text, const Format& f);
  // The runs text of format `f` goes to: the text's, or those of the text boxes waiting for
  // their paragraph's end.
  Runs& runsOf(const Format& f) { return f.textBox ? boxRuns_ : runs; }
  Run& runOf(const Format& f);
  void paragraph(const Format& f);
  void placeTextBoxes();

  // --- fields and notes (rtffields.cpp) ---
  // A word of a field or of a note; false for any other, and for a note's destination, which
  // is skipped as any other after it is noted.
  bool fieldOrNote(const QByteArray& w, bool hasParam, int p, Format& cur);
  void addToFieldItem(const QString& text);
  // A byte or a character of the instruction of the field read last.
  void addToInstruction(int byte);
  void addToInstruction(QChar c);
  // The field read last ends.
  void endField();
  // How the marks of footnotes and of endnotes are numbered, and from which number.
  bool noteNumbering(const QByteArray& w, int p);
  void noteMark(const Format& f);
  void numberNoteMark();

  // A field ({\field{\*\fldinst …}{\fldrslt …}}) shows its result as the file holds it. A
  // drop-down form field (\fftype2) whose result is empty shows the item chosen (\ffres), else
  // its default (\ffdefres), of its items (\ffl), and a MACROBUTTON field without a result
  // its display text, as a word processor shows them.
  struct Field {
    int depth = 0;           // the groups open around its own
    Format format;           // of its result
    qint64 resultFrom = -1;  // what was shown before its result began; -1: no result yet
    bool dropDown = false;
    int chosen = -1;    // \ffres: the index chosen; 25 (no item) and any other beyond: none
    int byDefault = 0;  // \ffdefres
    std::vector<QString> items;
    QString instruction;          // as far as read
    QByteArray instructionBytes;  // of the instruction, not read yet, in instructionCodePage
    int instructionCodePage = 1252;
  };
  struct NoteNumbers {
    NoteStyle style;
    int start = 1;
    qint64 count = 0;
    QString next();
  };
  struct NoteMark {
    Format format;
    bool noteSeen = false;  // its note began
    bool endnote = false;
  };
  struct Font {
    int charset = -1;
    int codePage = 0;
  };

  const QByteArray& d_;
  const int n_;
  int at_ = 0;  // the first byte not read yet
  bool done_ = false;
  std::vector<Format> stack_;  // the formats of the groups open around the current one
  Format cur_;
  int skipDepth_ = 0;  // > 0: inside a group too deep to read, counting its nesting
  int toSkip_ = 0;     // characters still to drop after \u
  QColor pendingColour_{0, 0, 0};
  bool pendingSet_ = false;
  int depth_ = 0;              // the groups open
  std::vector<Field> fields_;  // the fields open, the innermost last
  qint64 shownCount_ = 0;      // characters and paragraph ends shown so far
  // A word processor numbers endnotes i, ii, iii unless the document says otherwise.
  NoteNumbers footnoteNumbers_{NoteStyle::Arabic}, endnoteNumbers_{NoteStyle::LowerRoman};
  std::optional<NoteMark> noteMark_;     // the mark waiting for its number
  std::unordered_map<int, Font> fonts_;  // of the font table, by number
  int definedFont_ = 0;                  // the font the font table is describing
  int defaultFont_ = -1;
  int ansiCodePage_ = 0;
  text::CodePageDecoder decoder_;
  Runs boxRuns_;      // the text boxes of the paragraph being read
  QByteArray bytes_;  // bytes of text not read yet, all in one format
  Format bytesFormat_;
  int bytesCodePage_ = 1252;
};

}  // namespace kv::stemgame::rtf_detail
