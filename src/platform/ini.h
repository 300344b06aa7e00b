#pragma once
// INI text files with the rules the program relies on: section and key names match without
// regard to case, a missing file, section or key reads as "", writing replaces a value in
// place or appends the key (or a new section) and keeps every other line.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

class IniDocument {
 public:
  IniDocument() = default;
  // Parses text; never fails (lines that are neither sections nor "key=value" are kept).
  static IniDocument fromText(const QString& text);
  // Reads a file (UTF-8 or Windows-1252) as written (`text::readFileAsWritten`): a value that
  // names a file keeps every character, and the lines written back stay as they were. `ok`
  // false when it cannot be read.
  static IniDocument fromFile(const QString& path, bool* ok = nullptr);

  bool hasKey(const QString& section, const QString& key) const;
  // The raw value after "=", with surrounding blanks removed and one pair of enclosing
  // double quotes stripped; "" when missing.
  QString value(const QString& section, const QString& key) const;
  // The value as text (`text::composed`): for a value a learner reads or a word is checked
  // against, never for one that names a file.
  QString text(const QString& section, const QString& key) const;
  // Stores `value` so that value() gives it back unchanged (edge blanks and enclosing quotes
  // included: such a value is written inside one more pair of quotes).
  void setValue(const QString& section, const QString& key, const QString& value);
  void removeSection(const QString& section);
  QStringList keys(const QString& section) const;

  QString toText() const;                                          // CR LF line ends
  bool save(const QString& path, QString* error = nullptr) const;  // atomic

 private:
  struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    QString raw;  // the line as read; written back as it was unless changed
    bool changed = true;
    QString name;   // section or key name as written
    QString value;  // entry value as written
  };
  int findSection(const QString& section) const;  // index of its header line or -1
  int findKey(int sectionLine, const QString& key) const;
  int sectionEnd(int sectionLine) const;  // index after the last line of the section
  std::vector<Line> lines_;
};

// The maximum number of characters ReadIni returns.
constexpr int kIniValueMax = 749;

// Value of key in section of an INI file of text (the tips, the stem hints); names are
// lower-cased first (they match without regard to case anyway); at most 749 characters; ""
// when anything is missing. The file, its names and the names asked for are read composed, so
// that a section named after a word or a file meets it however either writes its umlauts.
QString ReadIni(const QString& section, const QString& key, const QString& file);

}  // namespace kv
