#pragma once
// The two tip files of the program folder, "lextip.ini" (a tip per dictionary, section the
// dictionary's file name without ".lex") and "vokaltip.ini" (sections "Kurzvokal" and
// "Langvokal"). In a tip "<BR>" stands for a line break.
#include <QString>

namespace kv {

struct TipText {
  enum Status { Ok, Missing, Damaged } status = Ok;
  QString text;  // the tip with its line breaks; "" when the file has none for the request
};

// The section of a dictionary in "lextip.ini": the part after the last separator ("/" or
// "\"), every ".lex" at its end removed without regard to case.
QString lexiconTipSection(const QString& lexiconPath);

// "<BR>" (capital letters only) becomes CR LF.
QString tipLineBreaks(const QString& tip);

// The spelling tip of the dictionary `lexiconPath`, from "lextip.ini" in `programFolder`.
// Missing: no such file; Damaged: its section "hauptbausteine" has no "Tipp".
TipText lexiconTip(const QString& programFolder, const QString& lexiconPath);
// The vowel tip "KURZ" or "LANG" (any other value: an empty tip) from "vokaltip.ini".
// Damaged: its section "Kurzvokal" has no "Tipp".
TipText vokalTip(const QString& programFolder, const QString& vowel);

}  // namespace kv
