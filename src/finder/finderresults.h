#pragma once
// What the finder does with the words it found, free of widgets: the text the clipboard and
// the word file take, writing the word file in its three layouts, and the folder the save
// dialog starts in.
#include <QString>
#include <QStringList>

namespace kv::finder {

// A hand-over takes at most this many words; one more is refused.
constexpr int kMaxHandOver = 1023;

// Each word followed by CR LF.
QString joinWords(const QStringList& words);

// The layout the settings choose for saved word lists.
struct WordFileLayout {
  enum Kind { OneAWord, Columns, ColumnBlocks } kind = OneAWord;
  int columns = 3;  // kept to 1..4 by the column layouts, so no word is lost
  int blocks = 3;   // lines a column block takes
  static WordFileLayout fromSettings();
};

// Writes the words as a word file: each word followed by CR LF and one more CR LF at the end,
// then laid out in columns when the layout says so. The file is written whole or not at all;
// false with the reason in `error` when it could not be.
bool writeWordFile(const QString& path, const QStringList& words, const WordFileLayout& layout,
                   QString* error = nullptr);

// The folder the save dialog offers first: the remembered export folder when the learner can
// still write there (and it is not the program folder), else the documents folder, else the
// home folder. Ends with "/".
QString exportStartFolder();
// Remembers the folder of a saved file as the export folder (the word list's save shares it).
bool rememberExportFolder(const QString& file);

}  // namespace kv::finder
