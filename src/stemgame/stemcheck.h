#pragma once
// The stem check's decision: is the selected text a stem of the current stem list, a prefix,
// a suffix or none of them; what the answer box says, in which colours; which result list
// gains an entry; which sound plays; and the hint for stems that easily hide in others.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv::stemgame {

// Windows colour values (red in the low byte).
constexpr quint32 kBlack = 0;
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kWhite = 0xFFFFFF;

struct ResponsePiece {
  QString text;
  quint32 colour = kBlack;
  bool operator==(const ResponsePiece& o) const { return text == o.text && colour == o.colour; }
};

// The lists the check asks; each answers whether the whole text equals an entry, case
// ignored (an empty text is never in a list).
struct StemLookups {
  std::function<bool(const QString&)> isStem;        // the stem list
  std::function<bool(const QString&)> alreadyFound;  // the list of found stems
  std::function<bool(const QString&)> isPrefix;
  std::function<bool(const QString&)> isSuffix;
  std::function<bool(const QString&)> inLexicon;  // the dictionary, with its case rule
};

struct StemCheckOptions {
  bool showNoDup = true;    // a stem found again adds no entry and no point
  bool showFalse = false;   // wrong selections are listed
  bool soundLive = true;    // the found sound
  bool soundStored = true;  // the beep of a wrong selection follows the stored setting
};

enum class Verdict { Stem, Prefix, Suffix, Neither };

struct StemCheckResult {
  Verdict verdict = Verdict::Neither;
  QString sel;  // the checked text
  std::vector<ResponsePiece> response;
  bool addFound = false;  // sel goes into the list of found stems
  bool addFalse = false;  // falseEntry goes into the list of mistakes
  QString falseEntry;
  bool playFoundSound = false;
  bool beep = false;
  bool found() const { return verdict == Verdict::Stem; }
};

// The text as checked: tabs and line breaks (CR LF) become blanks, other control characters
// go, blanks at both ends are cut.
QString CheckedText(const QString& selectedRaw);

// `hint` gives the hint text of a hint stem (the hint file's entry), called only for those.
StemCheckResult CheckStem(const QString& selectedRaw, const StemLookups& lists, const StemCheckOptions& options,
                          const std::function<QString(const QString&)>& hint);

// The fixed lists of the window.
const QStringList& FixedPrefixes();
const QStringList& FixedSuffixes();

// The hint for `stem` from "Tilvex enthalten.ini" (`file`): "" when it has none. A missing or
// damaged file is reported to the learner in a message box and gives "".
QString GetExtraStammInfo(const QString& stem, const QString& file);
// The hint file of the program folder.
QString HintFile();

}  // namespace kv::stemgame
