#include "words/wordcheck.h"

#include "words/wordsets.h"

namespace kv::words {

CheckDecision decideWordCheck(const WordsState& m, const QString& word, const CheckSituation& s) {
  CheckDecision d;
  // Made-up words come first: the exercise that copies them decides what is right.
  if (s.madeUpWords) d.list = CheckList::MadeUpWords;
  else if (s.shortVowelMode) d.list = CheckList::ShortVowels;
  else if (s.longVowelMode) d.list = CheckList::LongVowels;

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
      if (InKurzLangVokalList(m, word, kind)) d.verdict = Verdict::Right;
      else if (InKurzLangVokalList(m, word, other)) d.verdict = Verdict::OtherVowel;
      else d.verdict = Verdict::NotAStem;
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
    if (d.list != CheckList::MadeUpWords) d.filing = ChkForDuplicates(m, word) ? Filing::AlreadyListed : Filing::WordList;
  }
  // The games collect right words of the dictionary and vowel checks, each once.
  d.collectForGame = s.gameRunning && d.list != CheckList::MadeUpWords && !GameChkCollectedDupl(m, word);
  return d;
}

}  // namespace kv::words
