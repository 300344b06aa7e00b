#pragma once
// Re-lays a saved word list (one word a line) into up to four padded columns. Input and
// output may be the same file: it is read whole before it is written.
#include <QString>

namespace kv {

// Words run across the rows: line k goes to column ((k-1) mod n) + 1. The column count is
// kept within 1..4 so no word is dropped. Returns false when the output could not be written.
bool Columnize(const QString& inputFile, const QString& outputFile, int n);
// Words run down each column for b lines, then on to the next column, and round again.
bool ColumnizeInBlocks(const QString& inputFile, const QString& outputFile, int n, int b);

}  // namespace kv
