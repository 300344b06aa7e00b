#pragma once
// Our own reader for the small rich-text files a teacher hands the stem game. It shows the
// text with its paragraphs, bold, italic, underline, font size, text colour and highlight;
// nothing else of the file is acted on: pictures, embedded objects, field instructions
// (links, included pictures), headers, footers and every unknown destination are skipped,
// and nothing is ever fetched or run. Groups nested deeper than kMaxRtfDepth are skipped
// whole, and files larger than kMaxRtfBytes are not read.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace kv::stemgame {

constexpr int kMaxRtfDepth = 64;
constexpr int kMaxRtfBytes = 16 * 1024 * 1024;
// The box lays a paragraph out in a time that grows with the square of its changes of
// format (32,000 in one paragraph hold the window for several seconds, and nothing can stop
// it): a file with a paragraph of more changes than this is not read.
constexpr int kMaxRtfFormatChangesPerParagraph = 5000;

// Why a file was not read.
enum class RtfRefusal { None, NotRtf, TooLarge, TooManyFormatChanges };

// True for data that begins (after white space) with "{\rtf".
bool LooksLikeRtf(const QByteArray& data);

// Replaces the document's content by the text of `rtf`. False (document untouched) when the
// data is not rich text, too large, or holds a paragraph of too many changes of format;
// `why` tells which.
bool ReadRtf(const QByteArray& rtf, QTextDocument* document, RtfRefusal* why = nullptr);

// The plain text of `rtf` (paragraphs separated by "\n"); "" when it cannot be read.
QString RtfToPlainText(const QByteArray& rtf);

}  // namespace kv::stemgame
