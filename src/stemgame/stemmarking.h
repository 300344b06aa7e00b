#pragma once
// Marking stems in the stem game's document with character formats: a found stem shows white
// on the mark colour; removing the marks takes every highlight away and leaves the text.
// Positions are character positions of the document (its plain text, one character for each
// paragraph break).
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QTextDocument;

namespace kv::stemgame {

struct TextRange {
  int start = 0;
  int length = 0;
  bool operator==(const TextRange& o) const { return start == o.start && length == o.length; }
};

// White text on `mark` over the range.
void MarkRange(QTextDocument* doc, int start, int length, quint32 mark);
// The same for many ranges, as one change of the document.
void MarkRanges(QTextDocument* doc, const std::vector<TextRange>& ranges, quint32 mark);
// Whether any character of the document carries a highlight.
bool HasHighlight(const QTextDocument* doc);
// Takes every highlight away; a document without one is not touched.
void RemoveHighlights(QTextDocument* doc);
// Every character in one text colour.
void SetAllTextColour(QTextDocument* doc, quint32 colour);

// The document's text folded for the search: case mapped character by character, so every
// position stays where it is.
QString FoldForSearch(const QString& text);

// The occurrences of `stem` in `folded` (FoldForSearch of the text), case ignored and also
// inside longer words, as the rich-text box's own find gives them one after the other: each
// next search starts one character after the end of the last match, so two occurrences with
// nothing between them give one match.
std::vector<int> FindStemOccurrences(const QString& folded, const QString& stem);

// The same for several stems over one text, in their order, in one pass over the text.
std::vector<std::vector<int>> FindAllStems(const QString& text, const QStringList& stems);

// The ranges sorted, with overlapping and touching ones united.
std::vector<TextRange> UniteRanges(std::vector<TextRange> ranges);

}  // namespace kv::stemgame
