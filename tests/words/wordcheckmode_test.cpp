// The word check's notice as a mode: it rises, stays and sinks on the clock; a newer notice,
// its close button and a word entered make it go; the view says what the window shows.
#include "words/wordcheckmode.h"
#include "support/fakes.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace kv::test {
namespace {

using words::NoticeText;
using words::WordCheckMode;
using State = WordCheckMode::State;

class WordCheckModeTest : public ::testing::Test {
 protected:
  WordCheckModeTest() {
    fakes.clock.manual = true;
    QObject::connect(&mode, &WordCheckMode::madeWay, [this] { ++madeWay; });
  }
  static NoticeText text(const char* word) {
    return {"Richtig!", "Das gesuchte Wort \r\n", word, "ist richtig.", 101, true};
  }
  int count(int delay) const {
    return int(std::count(fakes.clock.scheduled.begin(), fakes.clock.scheduled.end(), delay));
  }
  void runAll() {
    while (fakes.clock.runNext()) {
    }
  }

  Fakes fakes;
  WordCheckMode mode;
  int madeWay = 0;
};

TEST_F(WordCheckModeTest, ANoticeRisesStaysItsTimeAndSinksWhileTheWindowTakesNoInput) {
  std::vector<int> heights;
  QObject::connect(&mode, &WordCheckMode::viewChanged, [&](const words::WordCheckView& v) {
    if (v.noticeShown) heights.push_back(v.noticeHeight);
  });
  mode.showNotice(text("Baum"), 3, 113);
  EXPECT_EQ(mode.state(), State::Opening);
  EXPECT_TRUE(mode.view().noticeShown);
  EXPECT_FALSE(mode.view().inputEnabled);
  EXPECT_EQ(mode.view().notice, text("Baum"));
  EXPECT_EQ(mode.view().noticeHeight, WordCheckMode::kStartHeight + 1);  // the first pixel at once

  fakes.clock.advance(211);
  EXPECT_EQ(mode.view().noticeHeight, 112);
  fakes.clock.advance(1);
  EXPECT_EQ(mode.view().noticeHeight, 113);
  fakes.clock.advance(2);
  EXPECT_EQ(mode.state(), State::Open);
  EXPECT_EQ(count(WordCheckMode::kOpenStepMs), 113 - WordCheckMode::kStartHeight);
  EXPECT_EQ(fakes.clock.scheduled.back(), 3000);

  fakes.clock.advance(2999);
  EXPECT_EQ(mode.state(), State::Open);
  fakes.clock.advance(1);
  EXPECT_EQ(mode.state(), State::Closing);
  EXPECT_EQ(mode.view().noticeHeight, 112);
  EXPECT_FALSE(mode.view().inputEnabled);
  EXPECT_EQ(madeWay, 0);

  runAll();
  EXPECT_EQ(mode.state(), State::Idle);
  EXPECT_FALSE(mode.view().noticeShown);
  EXPECT_TRUE(mode.view().inputEnabled);
  EXPECT_EQ(mode.view().noticeHeight, WordCheckMode::kClosedHeight);
  EXPECT_EQ(count(WordCheckMode::kCloseStepMs), 113 - WordCheckMode::kClosedHeight);
  EXPECT_EQ(madeWay, 1);
  // Every height on the way up and down, a pixel at a time.
  for (size_t i = 1; i < heights.size(); ++i) EXPECT_EQ(std::abs(heights[i] - heights[i - 1]), 1) << i;
}

TEST_F(WordCheckModeTest, ANoticeThatMakesWayLeavesNoStepBehind) {
  struct Case {
    const char* name;
    int after;         // ms into the first notice (1 s)
    bool byNewNotice;  // else by its close button
  };
  for (const Case& c : {Case{"rising, a new verdict", 20, true}, Case{"open, a new verdict", 500, true},
                        Case{"sinking, a new verdict", 1300, true}, Case{"rising, closed", 20, false},
                        Case{"open, closed", 500, false}, Case{"sinking, closed", 1300, false}}) {
    SCOPED_TRACE(c.name);
    runAll();
    const int madeBefore = madeWay;
    mode.showNotice(text("Haus"), 1, 113);
    fakes.clock.advance(c.after);
    ASSERT_TRUE(mode.noticeUp());
    if (c.byNewNotice) {
      const int number = mode.view().noticeNumber;
      mode.showNotice(text("Baum"), 1, 120);
      EXPECT_EQ(mode.view().noticeNumber, number + 1);
      EXPECT_EQ(mode.view().notice.word, "Baum");
      EXPECT_EQ(mode.view().noticeHeight, WordCheckMode::kStartHeight + 1);
      // The old notice's steps and time are void: the new one opens to its own height at its
      // own pace and stays its full time.
      fakes.clock.advance(2 * (120 - WordCheckMode::kStartHeight));
      EXPECT_EQ(mode.state(), State::Open);
      EXPECT_EQ(mode.view().noticeHeight, 120);
      fakes.clock.advance(999);
      EXPECT_EQ(mode.state(), State::Open);
      runAll();
      EXPECT_EQ(madeWay, madeBefore + 1);
    } else {
      mode.closeNow();
      EXPECT_EQ(mode.state(), State::Idle);
      EXPECT_FALSE(mode.view().noticeShown);
      EXPECT_TRUE(mode.view().inputEnabled);
      EXPECT_EQ(madeWay, madeBefore + 1);
      const words::WordCheckView gone = mode.view();
      runAll();
      EXPECT_EQ(mode.view(), gone);
      EXPECT_EQ(madeWay, madeBefore + 1);
    }
  }
}

TEST_F(WordCheckModeTest, EnterChecksAWordAndANoticeMakesWayForIt) {
  struct Case {
    bool noticeUp, boxEmpty, entryOff;
    WordCheckMode::Enter answer;
    bool noticeAfter;
  };
  using E = WordCheckMode::Enter;
  const Case cases[] = {
      {false, false, false, E::Check, false},  // an empty box is asked for a word by the check
      {false, true, false, E::Check, false},  {false, false, true, E::Nothing, false},
      {true, false, false, E::Check, false},  {true, false, true, E::Check, false},
      {true, true, false, E::Nothing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.noticeUp << c.boxEmpty << c.entryOff);
    mode.closeNow();
    if (c.noticeUp) mode.showNotice(text("Haus"), 1, 113);
    EXPECT_EQ(mode.enterPressed(c.boxEmpty, c.entryOff), c.answer);
    EXPECT_EQ(mode.noticeUp(), c.noticeAfter);
  }
}

// What each verdict's notice says: the right word as the dictionary writes it, a wrong one
// as it was typed, and no notice for a word that is no stem at all.
TEST(WordCheckNotice, EachVerdictHasItsTexts) {
  using words::CheckList;
  using words::Verdict;
  const struct {
    CheckList list;
    Verdict verdict;
    NoticeText notice;
  } cases[] = {
      {CheckList::Dictionary,
       Verdict::Right,
       {"Richtig!", "Das gesuchte Wort \r\n", "\"Haus\"\r\n", "ist richtig.", 101, true}},
      {CheckList::Dictionary,
       Verdict::NotFound,
       {"Wort nicht gefunden", "Das gesuchte Wort \r\n", "\"haus\"\r\n", " steht nicht im Wörterbuch.", 102, false}},
      {CheckList::MadeUpWords,
       Verdict::Right,
       {"Richtig!", "Das Unsinnswort \r\n", "\"haus\"\r\n", "ist richtig abgeschrieben.", 101, true}},
      {CheckList::MadeUpWords,
       Verdict::NotFound,
       {"Wort nicht gefunden", "Das Unsinnswort \r\n", "\"haus\"\r\n", " steht nicht in der Wörterliste.", 102, false}},
      {CheckList::ShortVowels,
       Verdict::Right,
       {"Richtig!", "Der Wortstamm \r\n", "\"haus\"\r\n", "hat einen kurzen Vokal.", 101, true}},
      {CheckList::LongVowels,
       Verdict::OtherVowel,
       {"Falscher Vokal", "Der Wortstamm \r\n", "\"haus\"\r\n", "hat keinen langen Vokal.", 102, false}},
      {CheckList::ShortVowels, Verdict::NotAStem, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.list) << "/" << int(c.verdict));
    words::CheckDecision d;
    d.list = c.list;
    d.verdict = c.verdict;
    EXPECT_EQ(words::noticeFor(d, QStringLiteral("haus"), QStringLiteral("Haus")), c.notice);
  }
}

}  // namespace
}  // namespace kv::test
