// The word check's decision without a window: list, verdict and filing for each situation.
#include "words/wordcheck.h"
#include "wordsfixture.h"

using namespace kv;
using namespace kv::words;

namespace {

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
  void SetUp() override {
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
  madeUpAndVowels.shortVowelMode = true;

  const Case cases[] = {
      {"right word goes on the list", "Haus", plain, CheckList::Dictionary, Verdict::Right, Filing::WordList, "", false},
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
  for (const Case& c : cases) {
    const CheckDecision d = decideWordCheck(st(), QString::fromUtf8(c.word), c.situation);
    EXPECT_EQ(d.list, c.list) << c.name;
    EXPECT_EQ(d.verdict, c.verdict) << c.name;
    EXPECT_EQ(d.filing, c.filing) << c.name;
    EXPECT_EQ(d.exerciseKind, QString::fromLatin1(c.exerciseKind)) << c.name;
    EXPECT_EQ(d.collectForGame, c.collect) << c.name;
  }
}

}  // namespace
