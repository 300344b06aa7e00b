// The word game as a state machine without any window: events in (the game button, the
// minute clocks, the boxes' answers), the one view out. What the window shows between games
// is the default view; every phase leaves it there again.
#include <gtest/gtest.h>
#include "support/material.h"

#include "core/settingsstore.h"
#include "games/gameshost.h"
#include "games/wordgame.h"
#include "games/wordgamebestlists.h"
#include "support/fakes.h"
#include "words/wordsstate.h"

using namespace kv;
using namespace kv::games;
using namespace kv::test;

namespace {

// Records each view the game hands over; the neighbours' operations do nothing.
class ViewHost : public GamesHost {
 public:
  QWidget* window() override { return nullptr; }
  GamesLayout layout() const override { return {{1000, 700}, 640, 12, 200, {181, 37}}; }
  void render(const WordGameView& v) override { views.push_back(v); }
  void focusWordBox() override {}
  void clearWordBox() override {}
  void applyVowelBox(int) override {}
  void enterVowelMode(int) override {}
  WordsState& words() override { return material; }
  CanvasState& board() override { return canvasState(); }
  QList<QPair<QString, quint32>> canvasTiles() const override { return {}; }
  void unselectAllTiles() override {}
  void recallFilter(int) override {}
  void showAllKinds() override {}
  void closeDictionaryView() override {}
  void rebuildMenus() override {}
  bool sarnolOrChooseOpen() const override { return false; }

  std::vector<WordGameView> views;
  WordsState material;
};

struct WordGameModel : ::testing::Test {
  TempEnv env;
  Fakes fakes;
  ViewHost host;
  WordGameBestLists scores;
  WordGame game{host, scores};
  // The drag modes the game pressed, in order.
  std::vector<int> presses;

  void SetUp() override {
    QObject::connect(&game, &WordGame::dragModePressed, &game, [this](int mode) { presses.push_back(mode); });
    fakes.clock.manual = true;  // the minute clocks tick where a test moves time
    for (const char* key :
         {"GameShowWordHint", "UseGameLexTip", "VokalTipEnabled", "ShowCorrectListAfterGame", "ReTypeAfterGame"})
      settings().setCheck(QLatin1String(key), 0);
    settings().setText(QStringLiteral("GameTimeOut"), QStringLiteral("2"));
    settings().setText(QStringLiteral("GamePrepareTimeOut"), QStringLiteral("1"));
    fakes.prompts.answerText(QStringLiteral("Mo"));
  }
  // One minute of the running minute clock, with its tick (its first step comes 1 ms after
  // its start).
  void minute() { fakes.clock.advance(60 * 1000 + 1); }
  // The view between games, with the bar as the last phase left it.
  WordGameView idleWith(const WordGameView& now) const {
    WordGameView v;
    v.progressMax = now.progressMax;
    v.progressValue = now.progressValue;
    v.progressCaption = now.progressCaption;
    return v;
  }
};

}  // namespace

// Whichever way a game ends, every control the game switched is as it was before the game.
TEST_F(WordGameModel, EveryGameLeavesTheViewAsBetweenGames) {
  struct Case {
    const char* name;
    int level;
    bool vowelGame;
    bool stopByButton;
    int minutes;  // run before the end
  };
  const Case cases[] = {
      {"level 1 stopped while building", 1, false, true, 0},
      {"level 1 to its end", 1, false, false, 3},
      {"level 2 stopped", 2, false, true, 1},
      {"level 2 to its end", 2, false, false, 2},
      {"level 3 to its end", 3, false, false, 2},
      {"vowel game to its end", 2, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.setGameLevel(c.level);
    game.vowelBoxChanged(0, c.vowelGame);
    presses.clear();
    game.startOrStop();
    ASSERT_TRUE(game.GameRunning());
    EXPECT_NE(game.view(), idleWith(game.view()));
    for (int i = 0; i < c.minutes; ++i) minute();
    if (c.stopByButton) game.startOrStop();
    EXPECT_FALSE(game.GameRunning());
    EXPECT_EQ(game.phase(), WordGame::Phase::Idle);
    EXPECT_TRUE(game.view() == idleWith(game.view()));
    EXPECT_TRUE(host.views.back() == game.view());  // the window got the last of it
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.back(), 1);  // the normal drag mode again
  }
}

TEST_F(WordGameModel, LevelOneBuildsThenTypesAfterTheBox) {
  game.setGameLevel(1);
  game.startOrStop();
  const WordGameView building = game.view();
  EXPECT_EQ(game.phase(), WordGame::Phase::Preparation);
  EXPECT_FALSE(building.wordBoxEnabled);
  EXPECT_FALSE(building.checkButtonEnabled);
  EXPECT_FALSE(building.checkModeButtonEnabled);
  EXPECT_EQ(presses, std::vector<int>{1});
  EXPECT_EQ(building.progressCaption, QStringLiteral("1 Minute zum Wortbau"));
  EXPECT_TRUE(building.progressVisible);
  // While the box is open the window shows the tool bar given back and the bar gone.
  WordGameView duringBox;
  fakes.prompts.answerWith([&](const PromptRequest&) {
    duringBox = host.views.back();
    return PromptAnswer{};
  });
  minute();
  EXPECT_EQ(game.phase(), WordGame::Phase::Typing);
  EXPECT_FALSE(duringBox.progressVisible);
  EXPECT_TRUE(duringBox.stemControlsVisible);
  EXPECT_FALSE(duringBox.wordBoxEnabled);  // typing begins only after the box
  const WordGameView typing = game.view();
  EXPECT_TRUE(typing.wordBoxEnabled);
  // The normal mode as the box comes, the word-check mode for typing: one press each.
  EXPECT_EQ(presses, (std::vector<int>{1, 1, 0}));
  EXPECT_FALSE(typing.copyButtonEnabled);
  EXPECT_FALSE(typing.levelButtonsEnabled);
  EXPECT_EQ(typing.progressCaption, QStringLiteral("2 Minuten zum Eingeben"));
}

// A tick outside its phase changes nothing and hands the window nothing.
TEST_F(WordGameModel, StrayTicksRenderNothing) {
  game.setGameLevel(2);
  game.startOrStop();
  const size_t rendered = host.views.size();
  game.preparationMinutePassed();
  EXPECT_EQ(host.views.size(), rendered);
  game.startOrStop();
  const size_t stopped = host.views.size();
  game.gameMinutePassed();
  game.preparationMinutePassed();
  EXPECT_EQ(host.views.size(), stopped);
}
