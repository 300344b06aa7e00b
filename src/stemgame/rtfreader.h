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

// True for data that begins (after white space) with "{\rtf".
bool LooksLikeRtf(const QByteArray& data);

// Replaces the document's content by the text of `rtf`. False (document untouched) when the
// data is not rich text or too large.
bool ReadRtf(const QByteArray& rtf, QTextDocument* document);

// The plain text of `rtf` (paragraphs separated by "\n"); "" when it cannot be read.
QString RtfToPlainText(const QByteArray& rtf);

}  // namespace kv::stemgame
