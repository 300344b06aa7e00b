#pragma once
// The stem game's texts and stem lists as files: reading a text file for the document,
// finding the stem list that goes with a dictionary, reading stem lists, and turning a text
// into the list of its distinct words.
#include "platform/progresssink.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTextBlock;

namespace kv::words {
class WordSet;
}

namespace kv::stemgame {

class LayoutBudget;

// The kinds of file the open command knows, by the extension after the last "." of the
// file's name (case ignored). A web archive is a page a browser saved whole in one file
// (".mhtml", ".mht").
enum class TextKind { Plain, Rich, Dictionary, WebPage, WebArchive, Unknown };
TextKind KindOfTextFile(const QString& path);
// The kind of a file whose name tells none, by its first bytes: a web page where they plainly
// begin one (after a byte-order mark and blanks, "<!DOCTYPE html" or "<html", an XML declaration
// before them allowed; any case), a web archive where they begin as one, else plain text (rich
// text is told apart when the file is read).
TextKind KindOfContent(const QByteArray& start);
// The kind a chosen file is read as: its name's, unless its first bytes plainly begin another
// kind the stem game reads, "{\rtf" rich text or what KindOfContent takes for a page or an
// archive (a failed download saved as ".rtf" is a page); a name that tells nothing is read by
// its bytes alone. A ".txt" file stays text, as an editor shows a page's source (rich text is
// told apart when it is read), and a dictionary stays one: its stem list goes by its name.
TextKind KindOfChosenFile(const QString& path, const QByteArray& start);
// Whether a web page file is XML, read as an XML page (XmlPageText): named ".xhtml" or ".xht",
// or, under a name that is no web page's (none, ".rtf"), beginning (after a byte-order mark
// and blanks) with an XML declaration.
bool IsXmlPage(const QString& path, const QByteArray& start);
// What the learner is told when a web archive holds no page the stem game reads: how to save
// the page so that it does.
QString UnreadableArchiveMessage(const QString& fileName);

// What the learner is told when a file of that kind is too large for the stem game: its
// name and the largest size the kind may have.
QString TooLargeMessage(const QString& fileName, TextKind kind);
// What the learner is told when a rich-text file has a paragraph of more changes of format
// than the box can lay out.
QString TooManyFormatChangesMessage(const QString& fileName);

// Whether a file's bytes can be read as text: no NUL byte anywhere (a word processor's
// document, a picture, a program, a page followed by binary) and control characters other
// than tab, line ends and form feed in at most 1 of 100 of each 64 KB, the last 64 KB
// counted with the file's end; a file with a UTF-16 byte-order mark is judged by its
// characters. Rich text and web pages are text too. One pass over the bytes.
bool IsReadableText(const QByteArray& data);
// A text written in UTF-16 without a byte-order mark (an editor's "Unicode" saved without one)
// is given the mark, so that it reads as UTF-16 like any other: told by the zero byte that
// each Latin letter holds, on the same side in at least half of the characters of its first
// 64 KB and on the other side in at most 1 in 100 of them; a file of an odd number of bytes is
// no such text. Any other data is left as it is.
void MarkUnmarkedUtf16(QByteArray& data);
// The paragraph of a rich-text document composed in place (`text::composed`), in the edit
// block before (a key's): what is typed with its umlauts taken apart reads and marks as its
// composed twin. Each run of one format is composed on its own. True when it changed.
bool ComposeParagraph(const QTextBlock& block);
// The part of a plain text the box lays out in a few seconds (`FittingLength`), measured in
// steps, for a window that opens a long text piece by piece from a timer.
class TextFitting {
 public:
  TextFitting(const QString& text, double points);
  ~TextFitting();
  TextFitting(const TextFitting&) = delete;
  TextFitting& operator=(const TextFitting&) = delete;
  // Measures up to about `chars` more characters; true once the length is known.
  bool step(qsizetype chars);
  // After the last step: how many characters fit.
  qsizetype fits() const { return fits_; }

 private:
  QString text_;
  double points_;
  QString copy_;  // the budget's, until it is whole
  std::unique_ptr<LayoutBudget> budget_;
  qsizetype fits_ = 0;
};
// What the learner is told when a text was cut to what the box lays out quickly.
QString TooLongMessage(const QString& fileName);
// What the learner is told when a rich-text file could not be read whole (groups nested
// too deep to read were left out).
QString IncompleteMessage(const QString& fileName);
// What the learner is told when a chosen file is no text: under a name of a kind the stem game
// reads, that its content is not what its name says.
QString NoTextMessage(const QString& fileName);
// A file that is there but cannot be read (no permission, a folder).
QString UnreadableMessage(const QString& fileName);
// What the learner is told when a web page's body shows no text; a frameset's text lies in
// the files of its frames.
QString NoPageTextMessage(const QString& fileName, bool frameset);

// The lines of a stem list file that are not empty once trimmed of blanks, trimmed;
// duplicates stay. The name is looked up as stored (case ignored where the exact name is
// missing). `existed` tells whether the file was there.
QStringList ReadStemListFile(const QString& path, bool* existed = nullptr);
// The stem list of a dictionary: its last folder named exactly "facit" becomes "text", every
// trailing ".lex" (any case) goes, ".txt" is appended; then looked up as stored.
QString StemListForDictionary(const QString& dictionaryPath);
// The name a stem list is known by: the file name without a trailing ".txt" (any case).
QString StemListName(const QString& path);
// "alle.txt" of "text kurz lang": the stem list of plain and rich-text files.
QString AllStemsFile();

// A word's letters: A to Z, a to z and ß Ä ä Ö ö Ü ü Å å à á ó ñ, and the ligatures U+FB00 to
// U+FB06 (as text copied from some PDFs holds "ﬂ" for "fl"). Digits belong to a word already
// open; every other character ends it.
bool IsWordLetter(QChar c);
// The letters a ligature U+FB00 to U+FB06 stands for ("ﬀ" "ff", "ﬅ" and "ﬆ" "st"); empty for
// any other character.
QLatin1String LigatureLetters(QChar c);
// The text with each such ligature written as its letters; the same text where it holds none.
// `starts`, where given, receives for each character of the result where it stands in `text`.
QString WithLigaturesAsLetters(const QString& text, std::vector<qsizetype>* starts = nullptr);
// The text as the split takes it: blanks cut at both ends, tabs and CR LF pairs made blanks,
// other control characters (a lone CR or LF too) removed.
QString PrepareForSplit(const QString& text);
// The distinct words of a text in the order they first appear (a later word that differs
// only in case is dropped); with `wordLength` above 0 only words of that many characters.
// A soft hyphen or a zero-width character inside a word belongs to it and is left out of the
// word offered, and a ligature is offered as its letters. Shows progress every tenth character. Runs in steps, for a
// window that splits the text piece by piece from a timer.
class WordSplit {
 public:
  WordSplit(QString text, int wordLength, ProgressSink* progress = nullptr);
  // Splits up to `chars` more characters; true once the text is done.
  bool step(int chars = 50000);
  const QStringList& words() const { return words_; }

 private:
  void close(int end);
  QString text_;
  int wordLength_;
  ProgressSink* progress_;
  QStringList words_;
  QSet<QString> seen_;  // folded spellings
  int open_ = -1;       // start of the open word
  int i_ = 0;
};

// The words one to a line, as "Alle Wörter --> Text" gives them to the text box. A paragraph
// of the box costs a record of its own, and hundreds of thousands of them take seconds to
// build where a few thousand take milliseconds: so every 64 lines share a paragraph, kept
// apart by line breaks inside it. The box shows the same lines, and its text reads back the
// same (each line break a line end). Ends with two line ends. The text comes in pieces of a
// few thousand lines, for a box that takes it piece by piece (so the whole text is never held
// twice): appends the piece that begins with line `first`
// (0 for the first piece) to `piece` and returns the first line of the next piece, or -1
// after the last piece.
int AppendAllWordsPiece(const words::WordSet& words, int first, QString& piece);

}  // namespace kv::stemgame
