#pragma once
// Reading and writing the program's text files. Files written on Windows come in
// Windows-1252; everything the program writes is UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <optional>
#include <unordered_map>

namespace kv::text {

// The character sets the program reads text in.
enum class Charset { Utf8, Utf16LE, Utf16BE, Windows1252, Latin9, Latin10 };

// Every text file is read by this rule: a UTF-16 byte-order mark (little or big endian) means
// UTF-16 (what Windows calls "Unicode"); valid UTF-8 (a BOM is skipped) is read as UTF-8;
// anything else as Windows-1252. The text comes composed (`composed`).
QString decode(const QByteArray& bytes);
// The same rule without composing, every character as written: for a reader that composes what
// it makes of the text (a web page, whose character references may write a combining mark of
// their own), and for a file whose values name files (a name goes to the file system as it was
// written: a folder written with a letter and a mark is another folder than its composed twin).
QString decodeUncomposed(const QByteArray& bytes);
// The text in Unicode's composed form (NFC): a letter written as a base and a combining mark
// ("u" and U+0308, as a Mac saves "ü") becomes the one letter, which looks the same. Every
// text the program takes from outside (files, the clipboard, what is typed) is composed once
// where it comes in, so that words, stems and look-ups meet every spelling alike. In time
// linear in the text's length, whatever it holds; a text with no character from U+0300 on
// (plain German) is returned as it is after one look at it. A letter with more than 30 marks
// (Unicode's stream-safe form allows 30; no writing has more) is left as it is.
QString composed(const QString& text);
// The same in steps, for a window that composes a long text piece by piece from a timer: each
// step reads on by about the characters it is given, and costs about as much whatever the text
// holds (a letter with more marks than any writing has is left as it is, as by `composed`).
class Composer {
 public:
  explicit Composer(QString text);
  // Composes up to about `chars` more characters; true once the text is done.
  bool step(qsizetype chars);
  // After the last step: the text composed (the text itself, shared, where nothing changed).
  QString take();

 private:
  bool startsAfreshAt(qsizetype at) const;
  int unitsAt(qsizetype at) const;
  // The piece [from, end), whole letters, composed into the text made.
  void put(qsizetype from, qsizetype end);
  QString text_;
  QString out_;            // used from the first piece that composing changes
  QString made_;           // the piece composed
  qsizetype written_ = 0;  // the text before this is in `out_`
  qsizetype at_ = 0;
  bool started_ = false;   // past the part that is composed already
  bool skipping_ = false;  // inside a letter with more marks than any writing has
};
// `decode` (or `decodeUncomposed`, without `compose`) in steps, for a window that reads a long
// text piece by piece from a timer: each step reads on by about the bytes (then, composing,
// the characters) it is given; bytes that turn out to be no UTF-8 are read once more.
class Decoding {
 public:
  explicit Decoding(QByteArray bytes, bool compose = true);
  // `decodeAs` in steps: the bytes in one set, never composed.
  Decoding(QByteArray bytes, Charset charset);
  // Reads up to about `units` more bytes or characters; true once the text is whole.
  bool step(qsizetype units);
  // After the last step: the text.
  QString take();

 private:
  QByteArray bytes_;
  bool compose_;
  Charset charset_ = Charset::Utf8;
  bool fallBack_ = true;  // bytes that are no UTF-8 make the whole Windows-1252
  qsizetype at_ = 0;      // the bytes before this are read
  qsizetype piece_ = 0;   // the pieces of UTF-8 read
  QString text_;
  std::optional<Composer> composer_;
};
// The bytes read in one set, as a browser reads them: a byte-order mark of that set at the
// start is skipped, and a sequence not valid in it becomes U+FFFD.
QString decodeAs(QByteArrayView bytes, Charset charset);
// The set of those the program reads by its own tables, by the name a web page's charset label
// resolves to (the name Qt's converters know the set by: "UTF-8", "windows-1252" (also for the
// labels of Latin-1 and ASCII), "ISO-8859-15", "ISO-8859-16"; case ignored); nullopt for any
// other set, which Qt's converters read.
std::optional<Charset> charsetNamed(QByteArrayView name);
// The bytes start with a UTF-16 byte-order mark.
bool hasUtf16Bom(QByteArrayView bytes);
QString decodeWindows1252(const QByteArray& bytes);

// Bytes in a Windows code page, by the number Windows and rich-text files give it (1250 Central
// European, 1251 Cyrillic, 932 Japanese, ...). 1252 is read by the program's own table, the
// others by Qt's converters (ICU, as Debian builds Qt); the multi-byte ones (932, 936, 949, 950)
// take a character from two bytes. A code page Qt does not read, or no code page (0), is read as
// Windows-1252; a sequence not valid in the code page gives U+FFFD, a lead byte left at the end
// of the bytes too. Keeps a converter for each code page it met, since a document may change
// code pages with every word.
class CodePageDecoder {
 public:
  QString decode(QByteArrayView bytes, int codePage);

 private:
  std::unordered_map<int, QStringDecoder> decoders_;
};
// The code page of a Windows font's character set, by the rich-text format's table of \fcharset
// values: 0 (ANSI) is 1252 whatever the document's code page, 238 Central European 1250, 204
// Cyrillic 1251, 128 Japanese 932, 254 (PC) 437, 255 (OEM) 850 ...; 2, the symbol fonts' set,
// reads as 1252. 0 for 1 (DEFAULT), which takes the document's code page, and for a number
// that names no set.
int codePageOfFontCharset(int charset);
QByteArray encode(const QString& text);  // UTF-8

// Whole file as text; `ok` false when it cannot be read (the result is then empty).
QString readFile(const QString& path, bool* ok = nullptr);
// Whole file as written (`decodeUncomposed`), for a file whose values name files: the settings,
// a desktop's entries and lists. Its reader composes the values that are text itself.
QString readFileAsWritten(const QString& path, bool* ok = nullptr);
// The start of a file as text, for a reader that uses only its first lines (a best list's
// ten places): at most `maxBytes`, cut after the last line end within them so that no
// character is split. `leftOut` receives how many bytes of the file were not read (0 when
// all were). `ok` as for readFile.
QString readFileStart(const QString& path, qint64 maxBytes, qint64* leftOut, bool* ok = nullptr);
// What a file of ten short lines may hold that is read: ten names and numbers fill less than
// a kilobyte, so that a list edited by hand keeps every place and a list grown huge by
// mistake does not slow the start.
inline constexpr qint64 kShortListBytes = 64 * 1024;
// The start of such a file (a best list), what is left out named in the log.
QString readShortList(const QString& path, bool* ok);
// Lines of a file, split at CR LF, LF or CR; a final empty line after the last line end is
// not returned.
QStringList readLines(const QString& path, bool* ok = nullptr);
QStringList splitLines(const QString& text);

// Writes the whole file atomically (the old file stays if anything fails).
// `error` receives a readable reason on failure.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);
bool writeTextAtomic(const QString& path, const QString& text, QString* error = nullptr);

// Case mapping character by character: "ß" stays "ß" and the length never changes.
QString ucase(const QString& s);
QString lcase(const QString& s);
// Compare ignoring case with the same character-wise mapping.
bool equalsNoCase(const QString& a, const QString& b);
// Equal with A..Z and a..z alike, every other character as it is: how HTML compares names.
bool equalsAsciiNoCase(QStringView a, QStringView b);
bool equalsAsciiNoCase(QStringView a, QLatin1String b);
// Whether a text holds a carriage return or a line feed.
bool hasLineBreak(const QString& s);
// The text without line breaks and other control characters: what one line (a tile, a word)
// may hold.
QString oneLine(const QString& s);
// A count followed by its noun in the number that agrees with it ("1 Wort", "0 Wörter",
// "2 Wörter").
QString counted(qint64 n, const QString& one, const QString& many);
// Leading and trailing blanks removed; tabs and line breaks are kept, unlike QString::trimmed.
QString trimBlanks(const QString& s);

}  // namespace kv::text
