#pragma once
// The word check's decision, apart from any window: which list a typed word is checked
// against, the verdict, and where a right word is filed. The word box's window (WordsUi)
// asks for the decision and only shows it: notice, sounds, focus, the steps of the copying
// exercise.
#include <QString>
#include <vector>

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
  NotFound,    // not in the list checked against
  OtherVowel,  // a vowel check: the stem is in the list of the other vowel length
  NotAStem,    // a vowel check: the word is in neither vowel list
};

enum class Filing {
  Nowhere,          // a wrong word, or a right made-up word outside an exercise
  WordList,         // added to the learner's word list (when not there yet)
  AlreadyListed,    // right, and the word list has it already
  CopyingExercise,  // handed to the running copying exercise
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

// One thing the word box's window does with a word, in the order given: the window carries the
// steps out and decides nothing itself.
struct BoxStep {
  enum Kind {
    Line,            // the check's log line ". Line: " + text
    InfoBox,         // the information box `text`, titled with the program's name + `title`
    TrimBox,         // the blanks around the word box's text go
    InitCapBox,      // the word box's text begins with a capital
    PauseStrip,      // the copying strip takes no clicks (it is switched on again as the notice goes)
    FileToGame,      // the running game collects the word; `extraLine`: the dictionary check's last line
    Notice,          // the notice of the decision
    VowelRecording,  // the stem's recording, the notice where none plays
    Sound,           // the sound `sound`
    AddToWordList,   // the learner's word list gets the word
    ToExercise,      // the copying strip stands still and the exercise takes the word as `text`'s kind
    ClearBox,        // the word box is emptied
    FocusBox,        // the word box is switched on, shown and focused
    SelectBox,       // its whole text is selected when it has the focus, so that typing replaces it
    ClearSearch,     // the dictionary view's search box is shown, emptied and focused
  };
  Kind kind = Line;
  QString text, title;
  int sound = 0;
  bool extraLine = false;
  bool operator==(const BoxStep&) const = default;
};
using BoxSteps = std::vector<BoxStep>;

// The word check's beginning (the check button's left press, Enter): an empty box is answered at
// once; otherwise its text is trimmed when `trimWords` (TrimEnteredWords) asks. The check goes on
// only when `boxEmpty` is false.
BoxSteps checkIntakeSteps(bool boxEmpty, bool trimWords);
// What follows `decision` on the (trimmed) word: notice or sound, where the word is filed, and
// the word box cleared or left selected. `wrongLengthSound` (the stored SoundOnActions) answers a
// stem of the other vowel length with a sound in place of the notice.
BoxSteps checkSteps(const CheckDecision& decision, bool wrongLengthSound);

// The clear button's press with mouse button `button` (1 empties the box, 2 gives the word its
// capital), with the dictionary view shown or not and the sounds each press may play.
struct ClearPress {
  int button = 1;
  bool boxEmpty = false;
  bool dictionaryShown = false;
  bool clearSound = false;    // GameSoundOnTimeOut
  bool capitalSound = false;  // SoundOnAllReTyped
};
BoxSteps clearButtonSteps(const ClearPress& press);

// The vowel modes that the two vowel boxes ("K" 0, "L" 1) set: neither box turns both modes off,
// one box its own mode on and the other off; with both set the modes stay as they were.
struct VowelModes {
  bool shortVowels = false;
  bool longVowels = false;
  bool operator==(const VowelModes&) const = default;
};
VowelModes vowelModesFromBoxes(bool shortBox, bool longBox, VowelModes current);

}  // namespace kv::words
