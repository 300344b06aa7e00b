// The word check's decision without a window: list, verdict and filing for each situation.
#include "words/wordcheck.h"
#include "wordsfixture.h"

using namespace kv;
using namespace kv::words;

namespace {

// One row of the decision table: the word and situation fed to decideWordCheck, then the list,
// verdict, filing, exercise kind and game-collection flag it is expected to return; exerciseKind
// stays empty for every row that files nowhere near an exercise.
struct Case {
  const char* name;
  const char* word;
  CheckSituation situation;
  CheckList list;
  Verdict verdict;
  Filing filing;
  const char* exerciseKind;
  bool collect;
};

class WordCheckDecision : public test::WordsFixture {
 protected:
  // The rows rely on these entries: "Haus" is in the lexicon and already collected by the game,
  // "Baum" is in the lexicon and already on the correct-word list, and each vowel list and the
  // made-up list hold one word.
  void SetUp() override {
    // The "wrong case is wrong" row expects "haus" not to match the listed "Haus", which rests on
    // this check being set.
    settings().setCheck(QStringLiteral("CaseCheck"), 1);
    st().LexiconList.add("Haus");
    st().LexiconList.add("Baum");
    st().CorrectWordList.add("Baum");
    st().PseudoWordList.add("Verlaufung");
    st().kurzvokalList.add("hand");
    st().langvokalList.add("lauf");
    st().GameCollectedList.add("Haus");
  }
};

TEST_F(WordCheckDecision, ListVerdictAndFilingFollowTheSituation) {
  // Each situation starts from its default and sets only the flags named below, so plain has none
  // of them set.
  CheckSituation plain, exercise, game, madeUp, madeUpExercise, shortVowels, longVowels, shortExercise;
  exercise.exerciseRunning = true;
  game.gameRunning = true;
  madeUp.madeUpWords = true;
  madeUpExercise.madeUpWords = madeUpExercise.exerciseRunning = true;
  shortVowels.shortVowelMode = true;
  longVowels.longVowelMode = true;
  shortExercise.shortVowelMode = shortExercise.exerciseRunning = true;
  // Made-up words outrank the vowel modes.
  CheckSituation madeUpAndVowels = madeUp;
  // Copying madeUp first keeps its flag, so this situation has both made-up words and short vowels
  // on; its row expects the made-up list to be chosen and "Haus" to be rejected there.
  madeUpAndVowels.shortVowelMode = true;

  const Case cases[] = {
      {"right word goes on the list", "Haus", plain, CheckList::Dictionary, Verdict::Right, Filing::WordList, "",
       false},
      {"listed once", "Baum", plain, CheckList::Dictionary, Verdict::Right, Filing::AlreadyListed, "", false},
      {"wrong case is wrong", "haus", plain, CheckList::Dictionary, Verdict::NotFound, Filing::Nowhere, "", false},
      {"unknown word", "Hous", plain, CheckList::Dictionary, Verdict::NotFound, Filing::Nowhere, "", false},
      {"exercise takes it", "Haus", exercise, CheckList::Dictionary, Verdict::Right, Filing::CopyingExercise,
       "CORRECT_WORDS", false},
      {"game collects once", "Baum", game, CheckList::Dictionary, Verdict::Right, Filing::AlreadyListed, "", true},
      {"game has it", "Haus", game, CheckList::Dictionary, Verdict::Right, Filing::WordList, "", false},
      {"made-up word", "Verlaufung", madeUp, CheckList::MadeUpWords, Verdict::Right, Filing::Nowhere, "", false},
      {"made-up to exercise", "Verlaufung", madeUpExercise, CheckList::MadeUpWords, Verdict::Right,
       Filing::CopyingExercise, "PSEUDO_WORDS", false},
      {"dictionary word is no made-up word", "Haus", madeUpAndVowels, CheckList::MadeUpWords, Verdict::NotFound,
       Filing::Nowhere, "", false},
      {"short vowel", "hand", shortVowels, CheckList::ShortVowels, Verdict::Right, Filing::WordList, "", false},
      {"long vowel in short mode", "lauf", shortVowels, CheckList::ShortVowels, Verdict::OtherVowel, Filing::Nowhere,
       "", false},
      {"no stem", "Haus", longVowels, CheckList::LongVowels, Verdict::NotAStem, Filing::Nowhere, "", false},
      {"long vowel", "lauf", longVowels, CheckList::LongVowels, Verdict::Right, Filing::WordList, "", false},
      {"vowel to exercise", "hand", shortExercise, CheckList::ShortVowels, Verdict::Right, Filing::CopyingExercise,
       "KURZVOKAL", false},
  };
  // Each field is checked on its own and tagged with the row name, so one failing row reports
  // exactly which part of the decision differs.
  for (const Case& c : cases) {
    const CheckDecision d = decideWordCheck(st(), QString::fromUtf8(c.word), c.situation);
    EXPECT_EQ(d.list, c.list) << c.name;
    EXPECT_EQ(d.verdict, c.verdict) << c.name;
    EXPECT_EQ(d.filing, c.filing) << c.name;
    // An empty C string becomes an empty QString, which is what rows without an exercise expect.
    EXPECT_EQ(d.exerciseKind, QString::fromLatin1(c.exerciseKind)) << c.name;
    EXPECT_EQ(d.collectForGame, c.collect) << c.name;
  }
}

// The steps in a short form: a log line by its marker, the others by a letter (sounds by their
// number, the exercise with its kind, the information box with its text).
QString shortForm(const BoxSteps& steps) {
  // Each step adds one token, and the tokens are joined by single spaces at the end, so the tests
  // compare one flat string per step list.
  QStringList out;
  for (const BoxStep& s : steps) {
    switch (s.kind) {
      case BoxStep::Line:
        // Log lines are shown by their text, which in the tables below is a bare number such as
        // 120.
        out << s.text;
        break;
      case BoxStep::InfoBox:
        // Text and title are joined with nothing between them, so the expected strings show them
        // run together.
        out << "info:" + s.text + s.title;
        break;
      case BoxStep::TrimBox:
        out << "trim";
        break;
      case BoxStep::InitCapBox:
        out << "capital";
        break;
      case BoxStep::PauseStrip:
        out << "pause";
        break;
      case BoxStep::FileToGame:
        // A game filing with its extra line shows as "game+", without it as plain "game".
        out << (s.extraLine ? "game+" : "game");
        break;
      case BoxStep::Notice:
        out << "notice";
        break;
      case BoxStep::VowelRecording:
        out << "recording";
        break;
      case BoxStep::Sound:
        // The sound number is appended directly, so sound 124 reads "sound124".
        out << "sound" + QString::number(s.sound);
        break;
      case BoxStep::AddToWordList:
        out << "list";
        break;
      case BoxStep::ToExercise:
        out << "exercise:" + s.text;
        break;
      case BoxStep::ClearBox:
        out << "clear";
        break;
      case BoxStep::FocusBox:
        out << "focus";
        break;
      case BoxStep::SelectBox:
        out << "select";
        break;
      case BoxStep::ClearSearch:
        out << "search";
        break;
    }
  }
  // An empty step list joins to an empty string, as the last clear-button row expects.
  return out.join(' ');
}

TEST(WordBoxSteps, WhatTheWordBoxDoesWithACheckedWord) {
  // Builds a decision with only list, verdict, filing and kind set; the kind defaults to empty and
  // collectForGame keeps its default.
  auto decision = [](CheckList list, Verdict verdict, Filing filing, const char* kind = "") {
    CheckDecision d;
    d.list = list;
    d.verdict = verdict;
    d.filing = filing;
    d.exerciseKind = QString::fromLatin1(kind);
    return d;
  };
  const struct {
    const char* name;
    CheckDecision d;
    // The two "other vowel length" rows differ only in this flag: set, the steps carry sound124
    // where the unset row has a notice.
    bool wrongLengthSound;
    const char* steps;
  } cases[] = {
      {"dictionary right, listed", decision(CheckList::Dictionary, Verdict::Right, Filing::WordList), false,
       "120 pause game+ notice 160 list clear focus"},
      {"dictionary right, listed already", decision(CheckList::Dictionary, Verdict::Right, Filing::AlreadyListed),
       false, "120 pause game+ notice 160 clear focus"},
      {"dictionary right, to the exercise",
       decision(CheckList::Dictionary, Verdict::Right, Filing::CopyingExercise, "CORRECT_WORDS"), false,
       "120 pause game+ notice 210 exercise:CORRECT_WORDS clear focus"},
      {"dictionary wrong", decision(CheckList::Dictionary, Verdict::NotFound, Filing::Nowhere), false,
       "390 notice 420 focus 440 select 470"},
      {"made-up right", decision(CheckList::MadeUpWords, Verdict::Right, Filing::Nowhere), false,
       "pause 520 notice clear focus"},
      {"made-up right, to the exercise",
       decision(CheckList::MadeUpWords, Verdict::Right, Filing::CopyingExercise, "PSEUDO_WORDS"), false,
       "pause 520 notice 550 exercise:PSEUDO_WORDS clear focus"},
      {"made-up wrong", decision(CheckList::MadeUpWords, Verdict::NotFound, Filing::Nowhere), false,
       "620 notice 640 focus select"},
      {"vowel right", decision(CheckList::ShortVowels, Verdict::Right, Filing::WordList), false,
       "pause 520 game recording list clear focus"},
      {"vowel right, to the exercise",
       decision(CheckList::LongVowels, Verdict::Right, Filing::CopyingExercise, "LANGVOKAL"), false,
       "pause 520 game recording 550 exercise:LANGVOKAL clear focus"},
      {"other vowel length, sound", decision(CheckList::LongVowels, Verdict::OtherVowel, Filing::Nowhere), true,
       "620 sound124 640 focus select"},
      {"other vowel length, notice", decision(CheckList::ShortVowels, Verdict::OtherVowel, Filing::Nowhere), false,
       "620 notice 640 focus select"},
      {"no stem", decision(CheckList::ShortVowels, Verdict::NotAStem, Filing::Nowhere), true,
       "info:Bitte schreibe einen Wortstamm: Lang-/Kurzvokale focus select"},
  };
  // checkSteps receives the decision and the flag; its steps are compared in short form, with the
  // row name on failure.
  for (const auto& c : cases) EXPECT_EQ(shortForm(checkSteps(c.d, c.wrongLengthSound)), c.steps) << c.name;

  EXPECT_EQ(shortForm(checkIntakeSteps(true, true)), "info:Gib bitte ein Wort ein.: Wortkontrolle");
  EXPECT_EQ(shortForm(checkIntakeSteps(false, false)), "50");
  EXPECT_EQ(shortForm(checkIntakeSteps(false, true)), "50 70 trim");
}

// Only the first field (button) and the second (boxEmpty) are named in this test. Button 1 clears
// and refocuses, button 2 capitalises unless the box is empty, where an information box appears
// instead, and button 3 produces no steps; the remaining flags add the search and sound steps seen
// in some rows.
TEST(WordBoxSteps, ClearButtonEmptiesOrCapitalises) {
  const struct {
    ClearPress press;
    const char* steps;
  } cases[] = {
      {{1, false, false, false, false}, "clear focus"},
      {{1, true, true, true, true}, "clear focus search sound105"},
      {{2, false, true, true, true}, "capital focus sound111"},
      {{2, false, false, false, false}, "capital focus"},
      {{2, true, false, true, true}, "info:Gib bitte ein Wort ein. focus"},
      {{3, false, false, true, true}, ""},
  };
  // The failure message carries the button and the empty-box flag, since these rows have no names.
  for (const auto& c : cases)
    EXPECT_EQ(shortForm(clearButtonSteps(c.press)), c.steps) << c.press.button << c.press.boxEmpty;
}

// The first two arguments are the box states and the third is the current modes: a single set box
// selects its mode alone, no set box turns both modes off, and two set boxes leave the current
// modes unchanged.
TEST(WordBoxSteps, VowelBoxesSetTheModes) {
  // The braces fill the short mode first and the long mode second, as the names shortOnly and
  // longOnly show; none has both off.
  const VowelModes both{true, true}, shortOnly{true, false}, longOnly{false, true}, none{};
  EXPECT_EQ(vowelModesFromBoxes(false, false, both), none);
  EXPECT_EQ(vowelModesFromBoxes(true, false, longOnly), shortOnly);
  EXPECT_EQ(vowelModesFromBoxes(false, true, shortOnly), longOnly);
  // Both boxes set: the modes stay as they were.
  EXPECT_EQ(vowelModesFromBoxes(true, true, longOnly), longOnly);
  EXPECT_EQ(vowelModesFromBoxes(true, true, none), none);
}

}  // namespace
