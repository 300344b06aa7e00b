#include "words/wordcheck.h"

#include "words/wordsets.h"

namespace kv::words {

CheckDecision decideWordCheck(const WordsState& m, const QString& word, const CheckSituation& s) {
  CheckDecision d;
  // Made-up words come first: the exercise that copies them decides what is right.
  if (s.madeUpWords)
    d.list = CheckList::MadeUpWords;
  else if (s.shortVowelMode)
    d.list = CheckList::ShortVowels;
  else if (s.longVowelMode)
    d.list = CheckList::LongVowels;

  switch (d.list) {
    case CheckList::Dictionary:
      d.verdict = In_Lexicon(m, word) ? Verdict::Right : Verdict::NotFound;
      d.exerciseKind = QStringLiteral("CORRECT_WORDS");
      break;
    case CheckList::MadeUpWords:
      d.verdict = In_PseudoWordsList(m, word) ? Verdict::Right : Verdict::NotFound;
      d.exerciseKind = QStringLiteral("PSEUDO_WORDS");
      break;
    case CheckList::ShortVowels:
    case CheckList::LongVowels: {
      const bool shortList = d.list == CheckList::ShortVowels;
      const QString kind = shortList ? QStringLiteral("KURZ") : QStringLiteral("LANG");
      const QString other = shortList ? QStringLiteral("LANG") : QStringLiteral("KURZ");
      if (InKurzLangVokalList(m, word, kind))
        d.verdict = Verdict::Right;
      else if (InKurzLangVokalList(m, word, other))
        d.verdict = Verdict::OtherVowel;
      else
        d.verdict = Verdict::NotAStem;
      d.exerciseKind = shortList ? QStringLiteral("KURZVOKAL") : QStringLiteral("LANGVOKAL");
      break;
    }
  }
  if (d.verdict != Verdict::Right) {
    d.exerciseKind.clear();
    return d;
  }

  if (s.exerciseRunning) {
    d.filing = Filing::CopyingExercise;
  } else {
    d.exerciseKind.clear();
    // Made-up words never go on the learner's list.
    if (d.list != CheckList::MadeUpWords)
      d.filing = ChkForDuplicates(m, word) ? Filing::AlreadyListed : Filing::WordList;
  }
  // The games collect right words of the dictionary and vowel checks, each once.
  d.collectForGame = s.gameRunning && d.list != CheckList::MadeUpWords && !GameChkCollectedDupl(m, word);
  return d;
}

namespace {
BoxStep line(const char* marker) { return {BoxStep::Line, QLatin1String(marker), {}, 0, false}; }
BoxStep step(BoxStep::Kind kind) { return {kind, {}, {}, 0, false}; }
BoxStep sound(int id) { return {BoxStep::Sound, {}, {}, id, false}; }
BoxStep info(const char* text, const char* title) {
  return {BoxStep::InfoBox, QString::fromUtf8(text), QString::fromUtf8(title), 0, false};
}

// A right word: the strip pauses; the game, the word list or the exercise gets the word; the box
// is emptied for the next one. The dictionary and the vowel checks file it for the game before
// the notice, so that a game ending as the notice sounds still has the word entered while it ran.
BoxSteps rightWordSteps(const CheckDecision& d) {
  const bool dictionary = d.list == CheckList::Dictionary;
  const bool vowels = d.list == CheckList::ShortVowels || d.list == CheckList::LongVowels;
  BoxSteps s;
  if (dictionary)
    s = {line("120"), step(BoxStep::PauseStrip), {BoxStep::FileToGame, {}, {}, 0, true}, step(BoxStep::Notice)};
  else if (vowels)
    s = {step(BoxStep::PauseStrip), line("520"), step(BoxStep::FileToGame), step(BoxStep::VowelRecording)};
  else
    s = {step(BoxStep::PauseStrip), line("520"), step(BoxStep::Notice)};
  if (d.filing == Filing::CopyingExercise) {
    s.push_back(line(dictionary ? "210" : "550"));
    s.push_back({BoxStep::ToExercise, d.exerciseKind, {}, 0, false});
  } else {
    if (dictionary) s.push_back(line("160"));
    if (d.filing == Filing::WordList) s.push_back(step(BoxStep::AddToWordList));
  }
  s.push_back(step(BoxStep::ClearBox));
  s.push_back(step(BoxStep::FocusBox));
  return s;
}
}  // namespace

BoxSteps checkIntakeSteps(bool boxEmpty, bool trimWords) {
  if (boxEmpty) return {info("Gib bitte ein Wort ein.", ": Wortkontrolle")};
  BoxSteps s{line("50")};
  if (trimWords) s.insert(s.end(), {line("70"), step(BoxStep::TrimBox)});
  return s;
}

BoxSteps checkSteps(const CheckDecision& d, bool wrongLengthSound) {
  if (d.verdict == Verdict::Right) return rightWordSteps(d);
  // A wrong word stays in the box, selected.
  switch (d.list) {
    case CheckList::Dictionary:
      return {line("390"), step(BoxStep::Notice),    line("420"), step(BoxStep::FocusBox),
              line("440"), step(BoxStep::SelectBox), line("470")};
    case CheckList::MadeUpWords:
      return {line("620"), step(BoxStep::Notice), line("640"), step(BoxStep::FocusBox), step(BoxStep::SelectBox)};
    case CheckList::ShortVowels:
    case CheckList::LongVowels:
      break;
  }
  if (d.verdict == Verdict::OtherVowel)
    return {line("620"), wrongLengthSound ? sound(124) : step(BoxStep::Notice), line("640"), step(BoxStep::FocusBox),
            step(BoxStep::SelectBox)};
  return {info("Bitte schreibe einen Wortstamm", ": Lang-/Kurzvokale"), step(BoxStep::FocusBox),
          step(BoxStep::SelectBox)};
}

BoxSteps clearButtonSteps(const ClearPress& p) {
  BoxSteps s;
  if (p.button == 1) {
    s = {step(BoxStep::ClearBox), step(BoxStep::FocusBox)};
    if (p.dictionaryShown) s.push_back(step(BoxStep::ClearSearch));
    if (p.clearSound) s.push_back(sound(105));
  } else if (p.button == 2) {
    if (p.boxEmpty) return {info("Gib bitte ein Wort ein.", ""), step(BoxStep::FocusBox)};
    s = {step(BoxStep::InitCapBox), step(BoxStep::FocusBox)};
    if (p.capitalSound) s.push_back(sound(111));
  }
  return s;
}

VowelModes vowelModesFromBoxes(bool shortBox, bool longBox, VowelModes current) {
  if (shortBox && longBox) return current;
  return {shortBox, longBox};
}

}  // namespace kv::words
