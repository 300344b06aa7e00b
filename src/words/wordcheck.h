#pragma once
// The word check's decision, apart from any window: which list a typed word is checked
// against, the verdict, and where a right word is filed. The word box's window (WordsUi)
// asks for the decision and only shows it: notice, sounds, focus, the steps of the copying
// exercise.
#include <QString>

namespace kv {
struct WordsState;
}

namespace kv::words {

// What is going on around the check.
struct CheckSituation {
  bool madeUpWords = false;      // the copying exercise copies made-up words
  bool shortVowelMode = false;   // KurzVokalMode
  bool longVowelMode = false;    // LangVokalMode
  bool exerciseRunning = false;  // RetypeRunning
  bool gameRunning = false;      // GameRunning
};

enum class CheckList { Dictionary, MadeUpWords, ShortVowels, LongVowels };

enum class Verdict {
  Right,
  NotFound,     // not in the list checked against
  OtherVowel,   // a vowel check: the stem is in the list of the other vowel length
  NotAStem,     // a vowel check: the word is in neither vowel list
};

enum class Filing {
  Nowhere,           // a wrong word, or a right made-up word outside an exercise
  WordList,          // added to the learner's word list (when not there yet)
  AlreadyListed,     // right, and the word list has it already
  CopyingExercise,   // handed to the running copying exercise
};

struct CheckDecision {
  CheckList list = CheckList::Dictionary;
  Verdict verdict = Verdict::NotFound;
  Filing filing = Filing::Nowhere;
  // The exercise's kind of word ("CORRECT_WORDS", "PSEUDO_WORDS", "KURZVOKAL", "LANGVOKAL")
  // when filing is CopyingExercise.
  QString exerciseKind;
  // A right word during a game that the game has not collected yet.
  bool collectForGame = false;
};

// Decides on the word sets of `material`.
CheckDecision decideWordCheck(const WordsState& material, const QString& word, const CheckSituation& situation);

}  // namespace kv::words
