// The copying mode without widgets: its states and the views it hands the window while the
// words are prepared in steps, copied and stopped.
#include "copying/copyingmode.h"
#include "core/settingsstore.h"
#include "fakecopyinghost.h"
#include "platform/log.h"
#include "platform/program.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/logcapture.h"
#include "support/material.h"
#include "support/wait.h"
#include "words/wordsstate.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace kv::test {
namespace {

// The strip's list as the mode fills it: the words in the order they were added.
class FakeStrip : public CopyingStrip {
 public:
  int count() const override { return int(words.size()); }
  void clear() override { words.clear(); }
  void addItem(const QString& text, const QString&, int) override { words << text; }
  void place() override { ++placed; }
  void setAllowPan(bool) override {}
  void setToolTip(const QString&) override {}
  void setScrollSpeed(int) override {}
  QStringList words;
  int placed = 0;
};

class CopyingModeTest : public ::testing::Test {
 protected:
  CopyingModeTest() {
    settings().setCheck(QStringLiteral("ShowCorrectListAfterReType"), 0);
    settings().setCheck(QStringLiteral("SoundOnAllReTyped"), 0);
    fakes.random.fallback = 0.0;
    host.attach(mode);
    QObject::connect(&mode, &CopyingMode::viewChanged, [this](const CopyingView& v) {
      views.push_back(v);
      if (host.betweenSteps) host.betweenSteps();
    });
  }
  ~CopyingModeTest() override { program().reset(); }

  // The word material is the program's, made new before the mode is built on it.
  static WordsState& freshWords() {
    program().reset();
    return wordsState();
  }

  bool settled() {
    return waitUntil([this] { return mode.state() != CopyingMode::State::Preparing; });
  }

  Fakes fakes;
  FakeCopyingHost host;
  FakeStrip strip;
  CopyingMode mode{host, freshWords(), strip};
  std::vector<CopyingView> views;
};

TEST_F(CopyingModeTest, TheWordListPreparedInStepsThenCopiedAndStopped) {
  wordsState().LexiconList.addAll({"Apfel", "Haus"});
  wordsState().CorrectWordList.addAll({"Apfel", "haus"});

  mode.copyButtonPressed(1, 0);
  // No word is looked at inside the press: the first step runs from the event loop.
  EXPECT_EQ(mode.state(), CopyingMode::State::Preparing);
  EXPECT_TRUE(strip.words.isEmpty());
  ASSERT_EQ(views.size(), 1u);
  CopyingView preparing;
  preparing.progressVisible = true;
  preparing.progressMax = 10;
  preparing.progressCaption = QStringLiteral("Bitte warten...");
  preparing.cancelLabel = true;
  preparing.busy = true;
  preparing.toolBarEnabled = false;
  preparing.gameButtons = false;
  preparing.vowelBoxes = false;
  preparing.copyButtonTip = QStringLiteral("Abschreiben abbrechen");
  EXPECT_EQ(views[0], preparing);

  ASSERT_TRUE(settled());
  EXPECT_EQ(mode.state(), CopyingMode::State::Running);
  EXPECT_EQ(strip.words, QStringList({"Apfel", "Haus"}));
  EXPECT_EQ(strip.placed, 1);
  CopyingView copying = preparing;
  copying.progressMax = 2;
  copying.progressCaption = QStringLiteral("2 Wörter zum Abschreiben");
  copying.cancelLabel = copying.busy = false;
  copying.toolBarEnabled = true;
  copying.exerciseLayout = true;
  copying.copyButtonColor = 0x80000001;
  copying.stripVisible = copying.stripEnabled = copying.stripScroll = true;
  EXPECT_EQ(mode.view(), copying);
  EXPECT_EQ(host.normalDragPresses, 1);
  EXPECT_EQ(host.wordBoxFocused, 1);

  mode.FillScroller(QStringLiteral("haus"), QStringLiteral("CORRECT_WORDS"));
  EXPECT_EQ(mode.view().progressCaption, QStringLiteral("1 Wort übrig zum Abschreiben"));
  // The bar's value follows its caption: one of the two words copied.
  EXPECT_EQ(mode.view().progressMax, 2);
  EXPECT_EQ(mode.view().progressValue, 1);

  // Stopped, the window is as it was before the exercise, the bar's caption and range aside.
  mode.stopCopying();
  EXPECT_EQ(mode.state(), CopyingMode::State::Off);
  CopyingView off;
  off.progressMax = 2;
  off.progressCaption = mode.view().progressCaption;
  EXPECT_EQ(mode.view(), off);
  EXPECT_EQ(host.normalDragPresses, 2);
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList({"Apfel", "haus"}));

  // A view goes out only when it changed.
  const size_t handed = views.size();
  mode.stopCopying();
  mode.setScrollerEnabled(false);
  EXPECT_EQ(views.size(), handed);
}

// A learner's list beyond the 32,767 a 16-bit count holds goes on the strip whole, and the bar
// and its caption count all of it. Here without the window's strip, so the steps stay small
// enough for a busy machine: the strip's own list is counted beyond 16 bits in its test.
TEST_F(CopyingModeTest, WordListsBeyondSixteenBits) {
  QStringList words;
  for (int i = 0; i < 40000; ++i) words << QStringLiteral("Wort%1").arg(i);
  wordsState().LexiconList.addAll(words);
  wordsState().CorrectWordList.addAll(words);
  mode.copyButtonPressed(1, 0);
  ASSERT_TRUE(settled());
  ASSERT_EQ(mode.state(), CopyingMode::State::Running);
  EXPECT_EQ(strip.count(), 40000);
  EXPECT_EQ(mode.view().progressCaption, QStringLiteral("40000 Wörter zum Abschreiben"));
  EXPECT_EQ(mode.view().progressMax, 40000);
  mode.FillScroller(QStringLiteral("wort39999"), QStringLiteral("CORRECT_WORDS"));
  EXPECT_EQ(mode.view().progressCaption, QStringLiteral("39999 Wörter übrig zum Abschreiben"));
  EXPECT_EQ(mode.view().progressValue, 1);
  mode.stopCopying();
}

// The bar writes its value-change line with each new count it shows, the exercise's as the
// game's minutes.
TEST_F(CopyingModeTest, EachNewCountOnTheBarWritesItsLogLine) {
  QTemporaryDir folder;
  const LogCapture errorLog(folder.path() + QStringLiteral("/errors.log"));
  const auto lines = [&] {
    return errorLog.text()
        .split(QStringLiteral("\r\n"))
        .filter(QStringLiteral("Event: In procedure GameProgress_ValueChanged of Form frmMain"));
  };
  wordsState().LexiconList.addAll({"Apfel", "Haus", "Kind"});
  wordsState().CorrectWordList.addAll({"Apfel", "Haus", "Kind"});
  mode.copyButtonPressed(1, 0);
  ASSERT_TRUE(settled());
  const qsizetype prepared = lines().size();
  EXPECT_GT(prepared, 0);  // the preparation's steps count on the bar
  mode.FillScroller(QStringLiteral("Haus"), QStringLiteral("CORRECT_WORDS"));
  EXPECT_EQ(lines().size(), prepared + 1);
  mode.FillScroller(QStringLiteral("Haus"), QStringLiteral("CORRECT_WORDS"));  // no word less: no new count
  EXPECT_EQ(lines().size(), prepared + 1);
  mode.FillScroller(QStringLiteral("Kind"), QStringLiteral("CORRECT_WORDS"));
  EXPECT_EQ(lines().size(), prepared + 2);
  mode.stopCopying();
}

TEST_F(CopyingModeTest, MadeUpWordsStoppedByXStartWithWhatWasMade) {
  host.tileTexts = {{"lauf", StemBack}, {"be", PrefixBack}, {"ung", SuffixBack}, {"er", SuffixBack}};
  settings().setText(QStringLiteral("NumPseudoReTypeWords"), QStringLiteral("5"));
  // "X" as soon as the first made-up word is there.
  host.betweenSteps = [this] {
    if (mode.state() == CopyingMode::State::Preparing && wordsState().PseudoWordList.count() == 1) mode.stopClicked();
  };
  mode.startCopying(CopySource::MadeUpWords);
  EXPECT_EQ(mode.state(), CopyingMode::State::Preparing);
  EXPECT_EQ(mode.view().progressMax, 5);
  ASSERT_TRUE(settled());
  host.betweenSteps = nullptr;

  EXPECT_EQ(mode.state(), CopyingMode::State::Running);
  EXPECT_TRUE(mode.pseudoWords());
  ASSERT_EQ(wordsState().PseudoWordList.count(), 1);
  EXPECT_EQ(strip.words, wordsState().PseudoWordList.toStringList());
  // The count went out while the words were made; they show in red.
  bool counted = false;
  for (const CopyingView& v : views) counted |= v.progressCaption == QStringLiteral("1 Unsinnswort vorbereitet");
  EXPECT_TRUE(counted);
  EXPECT_EQ(mode.view().progressCaption, QStringLiteral("1 Unsinnswort zum Abschreiben"));
  EXPECT_EQ(mode.view().stripColor, 255u);
  EXPECT_EQ(mode.view().wordBoxColor, 255u);
  EXPECT_FALSE(mode.view().gameButtons);

  // A second start while one runs does nothing; a stop ends it.
  mode.startCopying(CopySource::WordList);
  EXPECT_TRUE(mode.pseudoWords());
  mode.stopCopying();
  EXPECT_EQ(mode.state(), CopyingMode::State::Off);
  EXPECT_EQ(mode.view().stripColor, 0u);
}

TEST_F(CopyingModeTest, RealWordsFromTheCanvasCopiedToTheEndGiveTheLearnersListBack) {
  wordsState().LexiconList.addAll({"verlaufen", "Vertrag"});
  wordsState().CorrectWordList.addAll({"Baum"});
  host.tileTexts = {{"lauf", StemBack}, {"ver", PrefixBack}, {"en", SuffixBack}};
  settings().setText(QStringLiteral("NumReTypeWords"), QStringLiteral("1"));

  mode.copyButtonPressed(2, 0);
  EXPECT_EQ(mode.state(), CopyingMode::State::Preparing);
  EXPECT_FALSE(mode.view().vowelPanel);
  ASSERT_TRUE(settled());
  ASSERT_EQ(mode.state(), CopyingMode::State::Running);
  EXPECT_TRUE(mode.rndWords());
  EXPECT_EQ(strip.words, QStringList({"verlaufen"}));
  EXPECT_EQ(mode.view().progressCaption, QStringLiteral("1 Wort zum Abschreiben"));
  EXPECT_TRUE(mode.view().exerciseLayout && mode.view().stripVisible);
  EXPECT_FALSE(mode.view().vowelPanel || mode.view().gameButtons || mode.view().vowelBoxes);

  // The last word copied ends the exercise: the learner is told and gets the list back.
  mode.FillScroller(QStringLiteral("verlaufen"), QStringLiteral("CORRECT_WORDS"));
  EXPECT_EQ(mode.state(), CopyingMode::State::Off);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, QStringLiteral("Prima!\r\nDu hast jetzt alle Wörter richtig abgeschrieben!"));
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList({"Baum"}));
  CopyingView off;
  off.progressCaption = QStringLiteral("0 Wörter übrig zum Abschreiben");
  EXPECT_EQ(mode.view(), off);
  EXPECT_EQ(views.back(), off);
}

// Every way an exercise ends before its words run (nothing to copy, a refusal, the "X", Esc)
// leaves the window at rest and the learner's list as it was. The bar is hidden then: its
// last caption and maximum do not show.
TEST_F(CopyingModeTest, StartsThatEndBeforeTheWordsRunLeaveTheWindowAtRest) {
  const std::vector<words::TileText> stem = {{"lauf", StemBack}};
  const QString preparing =
      QStringLiteral("Es werden gerade noch einige Wörter vorbereitet...\r\rWillst du wirklich aufhören?");
  const struct {
    const char* what;
    int button, shift;
    QStringList list;
    std::vector<words::TileText> tiles;
    QString stemList, count;
    bool xAfterFirstWord, escape;
    QStringList told;
  } cases[] = {
      {"an empty word list", 1, 0, {}, {}, {}, {}, false, false, {"Es gibt keine Wörter zum Abschreiben."}},
      {"no word the dictionary knows",
       1,
       0,
       {"Xyz"},
       {},
       {},
       {},
       false,
       false,
       {"Es gibt keine Wörter zum Abschreiben."}},
      {"no stem tile",
       2,
       0,
       {"Haus"},
       {{"ver", PrefixBack}},
       {},
       {},
       false,
       false,
       {"Es sind keine Tilvexe auf dem Bildschirm."}},
      {"made-up words from a list that has none",
       2,
       1,
       {},
       stem,
       "/k/text/Ig oder Lich.TXT",
       {},
       false,
       false,
       {"Zu dieser Tilvex-Liste gibt es keine Unsinnswörter."}},
      {"a count that is no count",
       2,
       0,
       {"Haus"},
       stem,
       {},
       "99999",
       false,
       false,
       {"Die Anzahl der Wörter zum Abschreiben (\"99999\") ist keine Zahl von 0 bis 32767.\r\n"
        "Bitte ändere sie in den Optionen."}},
      {"the X amid the word list", 1, 0, {"Apfel", "Haus"}, {}, {}, {}, true, false, {}},
      {"Esc while the words are prepared", 1, 0, {"Apfel", "Haus"}, {}, {}, {}, false, true, {preparing}},
  };
  wordsState().LexiconList.addAll({"Apfel", "Haus"});
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fakes.prompts.asked.clear();
    views.clear();
    wordsState().CorrectWordList.clear();
    wordsState().CorrectWordList.addAll(c.list);
    host.tileTexts = c.tiles;
    if (!c.stemList.isEmpty()) host.stemList = c.stemList;
    settings().setText(QStringLiteral("NumReTypeWords"), c.count);
    host.betweenSteps = [&] {
      if (c.xAfterFirstWord && mode.state() == CopyingMode::State::Preparing && strip.words.size() == 1)
        mode.stopClicked();
    };

    mode.copyButtonPressed(c.button, c.shift);
    if (c.escape) {
      ASSERT_EQ(mode.state(), CopyingMode::State::Preparing);
      fakes.prompts.answerButton(0);
      mode.EscPressed();
    }
    ASSERT_TRUE(settled());
    host.betweenSteps = nullptr;

    EXPECT_EQ(mode.state(), CopyingMode::State::Off);
    EXPECT_FALSE(mode.userWords() || mode.rndWords() || mode.pseudoWords());
    QStringList told;
    for (const auto& r : fakes.prompts.asked) told << r.text;
    EXPECT_EQ(told, c.told);
    CopyingView rest;
    rest.progressMax = mode.view().progressMax;
    rest.progressCaption = mode.view().progressCaption;
    EXPECT_EQ(mode.view(), rest);
    if (!views.empty()) {
      EXPECT_EQ(views.back(), rest);
    }
    EXPECT_TRUE(strip.words.isEmpty());
    EXPECT_EQ(wordsState().CorrectWordList.toStringList(), c.list);
  }
}

// The learner's list edited: the strip shows it anew after an added word, and after a removal
// only while it holds words (an exercise's strip, not an empty one).
TEST_F(CopyingModeTest, TheStripFollowsTheEditedWordList) {
  WordsState& words = wordsState();
  words.CorrectWordList.addAll({"Apfel", "Haus"});
  mode.wordListChanged(false);
  EXPECT_TRUE(strip.words.isEmpty());
  mode.wordListChanged(true);
  EXPECT_EQ(strip.words, QStringList({"Apfel", "Haus"}));
  words.CorrectWordList.removeAt(0);
  mode.wordListChanged(false);
  EXPECT_EQ(strip.words, QStringList({"Haus"}));
  words.CorrectWordList.clear();
  mode.wordListChanged(false);
  EXPECT_TRUE(strip.words.isEmpty());
}

}  // namespace
}  // namespace kv::test
