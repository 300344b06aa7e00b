#pragma once
// Reading and writing the program's text files. Files written on Windows come in
// Windows-1252; everything the program writes is UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::text {

// Valid UTF-8 (a BOM is skipped) is read as UTF-8, anything else as Windows-1252.
QString decode(const QByteArray& bytes);
QString decodeWindows1252(const QByteArray& bytes);
QByteArray encode(const QString& text);  // UTF-8

// Whole file as text; `ok` false when it cannot be read (the result is then empty).
QString readFile(const QString& path, bool* ok = nullptr);
// The start of a file as text, for a reader that uses only its first lines (a best list's
// ten places): at most `maxBytes`, cut after the last line end within them so that no
// character is split. `leftOut` receives how many bytes of the file were not read (0 when
// all were). `ok` as for readFile.
QString readFileStart(const QString& path, qint64 maxBytes, qint64* leftOut, bool* ok = nullptr);
// What a file of ten short lines may hold that is read: ten names and numbers fill less than
// a kilobyte, so that a list edited by hand keeps every place and a list grown huge by
// mistake does not slow the start.
inline constexpr qint64 kShortListBytes = 64 * 1024;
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
