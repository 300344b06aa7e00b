// The timed word game driven through a fake main window: the start of each level, the stop,
// the minute clocks on the fake clock, the change from building to typing, the end with its
// points and best list, the hint and the tips.
#include <gtest/gtest.h>
#include "support/material.h"

#include <QFile>
#include <QTimer>
#include "core/settingsstore.h"
#include "fakehost.h"
#include "games/games.h"
#include "games/scorelist.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "words/wordsstate.h"

using namespace kv;
using namespace kv::games;
using namespace kv::test;

namespace {

struct WordGameTest : GamesFixture {
  void SetUp() override {
    auto& s = settings();
    s.setCheck(QStringLiteral("SoundOnActions"), 1);
    s.setCheck(QStringLiteral("GameSoundOnTimeOut"), 1);
    s.setCheck(QStringLiteral("GameShowWordHint"), 0);
    s.setCheck(QStringLiteral("UseGameLexTip"), 0);
    s.setCheck(QStringLiteral("VokalTipEnabled"), 0);
    s.setCheck(QStringLiteral("ShowCorrectListAfterGame"), 0);
    s.setCheck(QStringLiteral("ReTypeAfterGame"), 0);
    attachGames(7);
  }
  QString caption() const { return host.barCaption; }
};

}  // namespace

TEST_F(WordGameTest, LevelTwoStartLocksTheToolbarAndShowsTheMinutes) {
  wordsState().CorrectWordList.add(QStringLiteral("alt"));
  wordsState().GameCollectedList.add(QStringLiteral("alt"));
  host.lexiconView = true;
  start(2);
  EXPECT_TRUE(games->running());
  EXPECT_EQ(game().GameLevel(), 2);
  EXPECT_EQ(host.menusBuilt, 1);
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{119});
  EXPECT_EQ(caption(), QStringLiteral("7 Minuten zum Eingeben"));
  EXPECT_EQ(host.barMax, 7);
  EXPECT_TRUE(host.visible("GameProgress"));
  EXPECT_TRUE(wordsState().CorrectWordList.isEmpty());
  EXPECT_TRUE(wordsState().GameCollectedList.isEmpty());
  EXPECT_TRUE(host.calls.contains(QStringLiteral("closeDictionaryView")));  // the open dictionary view closes
  for (ToolBarItem c :
       {ToolBarItem::copyButton, ToolBarItem::level1, ToolBarItem::level3, ToolBarItem::dictionaryButton,
        ToolBarItem::wordListButton, ToolBarItem::shortVowelBox, ToolBarItem::tileCount, ToolBarItem::stemListName})
    EXPECT_FALSE(host.enabled(c)) << objectNameOf(c).toStdString();
  for (ToolBarItem c : {ToolBarItem::tileCount, ToolBarItem::allStems, ToolBarItem::stemButton,
                        ToolBarItem::stemListName, ToolBarItem::allStemsLabel, ToolBarItem::optionsButton})
    EXPECT_FALSE(host.visible(c)) << objectNameOf(c).toStdString();
  EXPECT_TRUE(host.visible(ToolBarItem::collectedCount));
  EXPECT_EQ(host.toolTip(ToolBarItem::gameButton), QStringLiteral("Spielmodus abbrechen"));
  EXPECT_EQ(host.toolTip(ToolBarItem::checkButton), QStringLiteral("Wortkontrolle"));
  EXPECT_TRUE(host.gameColour);
  EXPECT_TRUE(host.drag[0]);  // drag-to-check mode
  EXPECT_EQ(host.focused, objectNameOf(ToolBarItem::wordBox));
  minute();  // the typing clock runs
  EXPECT_EQ(caption(), QStringLiteral("6 Minuten übrig"));
}

// The minutes are read from the options when a game starts; an empty field or one beyond a
// 16-bit number counts as the default of 7.
TEST_F(WordGameTest, CaptionsByLevelAndMinutes) {
  struct Case {
    int level;
    const char* minutes;
    const char* caption;
  };
  const Case cases[] = {{2, "1", "1 Minute zum Eingeben"},     {2, "9", "9 Minuten zum Eingeben"},
                        {3, "12", "12 Minuten zum Schreiben"}, {1, "5", "5 Minuten zum Wortbau"},
                        {1, "0", "1 Minute zum Wortbau"},      {2, "", "7 Minuten zum Eingeben"},
                        {1, "99999", "7 Minuten zum Wortbau"}};
  for (const Case& c : cases) {
    settings().setText(QStringLiteral("GameTimeOut"), QLatin1String(c.minutes));
    settings().setText(QStringLiteral("GamePrepareTimeOut"), QLatin1String(c.minutes));
    start(c.level);
    EXPECT_EQ(caption(), QLatin1String(c.caption)) << c.level << " " << c.minutes;
    games->startOrStopGame();  // stop
    EXPECT_FALSE(games->running());
  }
}

TEST_F(WordGameTest, LevelThreeTypesOnlyAndLevelOneBuildsFirst) {
  start(3);
  EXPECT_FALSE(host.drag[0]);
  EXPECT_TRUE(host.drag[1]);
  EXPECT_FALSE(host.enabled(ToolBarItem::checkDragMode));
  games->startOrStopGame();
  start(1);
  EXPECT_EQ(game().phase(), WordGame::Phase::Preparation);
  EXPECT_FALSE(host.enabled(ToolBarItem::checkButton));
  EXPECT_FALSE(host.enabled(ToolBarItem::wordBox));
  minute();  // the building clock runs
  EXPECT_EQ(caption(), QStringLiteral("6 Minuten zum Wortbau"));
}

// The open dictionary view closes at the start and gives its buttons back; the building
// phase still keeps the word box and its buttons off.
TEST_F(WordGameTest, LevelOneWithTheDictionaryOpenKeepsTheWordBoxOff) {
  host.lexiconView = true;
  start(1);
  EXPECT_TRUE(host.calls.contains(QStringLiteral("closeDictionaryView")));
  for (ToolBarItem c :
       {ToolBarItem::checkButton, ToolBarItem::wordBox, ToolBarItem::wordListButton, ToolBarItem::checkDragMode})
    EXPECT_FALSE(host.enabled(c)) << objectNameOf(c).toStdString();
}

TEST_F(WordGameTest, StopRightAfterStartPutsEverythingBack) {
  settings().setCheck(QStringLiteral("UseGameLexTip"), 1);
  start(1);
  games->startOrStopGame();
  EXPECT_FALSE(games->running());
  EXPECT_EQ(host.menusBuilt, 2);
  EXPECT_EQ(fakes.clock.pending(), 0);  // neither clock nor the spelling tip
  EXPECT_FALSE(host.visible("GameProgress"));
  EXPECT_EQ(host.barValue, 0);
  EXPECT_TRUE(host.drag[1]);
  EXPECT_FALSE(host.gameColour);
  for (ToolBarItem c :
       {ToolBarItem::copyButton, ToolBarItem::level1, ToolBarItem::checkButton, ToolBarItem::dictionaryButton,
        ToolBarItem::wordListButton, ToolBarItem::wordBox, ToolBarItem::longVowelBox, ToolBarItem::checkDragMode})
    EXPECT_TRUE(host.enabled(c)) << objectNameOf(c).toStdString();
  EXPECT_EQ(host.toolTip(ToolBarItem::gameButton), QStringLiteral("Spiel starten / Bestenliste zeigen"));
  EXPECT_TRUE(fakes.prompts.asked.empty());  // no points, no best list
  // Nothing ticks after the stop.
  minute();
  EXPECT_FALSE(games->running());
  EXPECT_EQ(host.barValue, 0);
}

TEST_F(WordGameTest, GameClockCountsDownAndEndsTheGameOnce) {
  start(2);
  minute();
  EXPECT_EQ(caption(), QStringLiteral("6 Minuten übrig"));
  for (int i = 0; i < 5; ++i) minute();
  EXPECT_EQ(caption(), QStringLiteral("1 Minute übrig"));
  EXPECT_TRUE(games->running());
  wordsState().GameCollectedList.add(QStringLiteral("Haus"));
  wordsState().GameCollectedList.add(QStringLiteral("Bäume"));
  fakes.prompts.answerText(QStringLiteral("Lena"));
  minute();
  EXPECT_FALSE(games->running());
  EXPECT_EQ(fakes.sound.resources.back(), 108);
  EXPECT_EQ(fakes.clock.pending(), 0);
  EXPECT_FALSE(host.visible("GameProgress"));
  // 9 points (characters, not bytes) take place 2 of the default list.
  const ScoreList l = ScoreList::parse(text::readFile(env.userFolder() + QStringLiteral("scores.lst")));
  EXPECT_EQ(l.at(2).name, QStringLiteral("Lena"));
  EXPECT_EQ(l.at(2).score, 9);
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), (QStringList{"Bäume", "Haus"}));
  for (ToolBarItem c :
       {ToolBarItem::copyButton, ToolBarItem::level2, ToolBarItem::checkDragMode, ToolBarItem::shortVowelBox})
    EXPECT_TRUE(host.enabled(c)) << objectNameOf(c).toStdString();
  EXPECT_TRUE(host.drag[1]);
  EXPECT_EQ(host.toolTip(ToolBarItem::gameButton), QStringLiteral("Spiel starten / Bestenliste zeigen"));
  EXPECT_EQ(host.toolTip(ToolBarItem::checkButton), QStringLiteral("Wortkontrolle / Wortsuche"));
  EXPECT_FALSE(host.visible("CorrectWordList"));  // ShowCorrectListAfterReType is set by default
  const size_t asked = fakes.prompts.asked.size();
  minute();
  minute();
  EXPECT_EQ(fakes.prompts.asked.size(), asked);  // no second end
}

TEST_F(WordGameTest, PreparationChangesToTypingAfterTheBoxAndNeverTwice) {
  setMinutes(3, 2);
  start(1);
  minute();
  EXPECT_EQ(caption(), QStringLiteral("1 Minute zum Wortbau"));
  // While the box at the end of the preparation is open, a further tick of either clock
  // (and a second call of the handler) changes nothing.
  int infoBoxes = 0;
  fakes.prompts.answerWith([&](const PromptRequest& r) {
    ++infoBoxes;
    EXPECT_EQ(r.kind, PromptKind::InfoBox);
    EXPECT_EQ(r.title, QStringLiteral("Kalvento"));
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("Die Vorbereitungszeit ist zu Ende.\r\n")));
    EXPECT_EQ(fakes.clock.pending(), 0);  // the typing clock starts after the box
    game().preparationMinutePassed();
    minute();
    return PromptAnswer{};
  });
  minute();
  EXPECT_EQ(infoBoxes, 1);
  EXPECT_EQ(fakes.sound.resources.back(), 103);
  EXPECT_EQ(game().phase(), WordGame::Phase::Typing);
  EXPECT_EQ(caption(), QStringLiteral("3 Minuten zum Eingeben"));
  EXPECT_EQ(host.barValue, 0);
  EXPECT_EQ(fakes.clock.pending(), 1);  // the typing clock alone
  EXPECT_TRUE(host.drag[0]);
  EXPECT_TRUE(host.enabled(ToolBarItem::checkButton));
  EXPECT_FALSE(host.enabled(ToolBarItem::level1));      // level buttons stay locked
  EXPECT_FALSE(host.enabled(ToolBarItem::copyButton));  // no copying exercise while the game runs
  EXPECT_EQ(game().GameLevel(), 1);
  minute();
  EXPECT_EQ(caption(), QStringLiteral("2 Minuten übrig"));
}

TEST_F(WordGameTest, StopWhileThePreparationBoxIsOpenStaysStopped) {
  settings().setText(QStringLiteral("GamePrepareTimeOut"), QStringLiteral("1"));
  start(1);
  fakes.prompts.answerWith([&](const PromptRequest&) {
    games->startOrStopGame();  // ignored: the end is running
    return PromptAnswer{};
  });
  minute();
  EXPECT_TRUE(games->running());
  EXPECT_EQ(game().phase(), WordGame::Phase::Typing);
}

TEST_F(WordGameTest, VowelGameEndsWithTheVowelListAndTheBoxesUnset) {
  tickVowelBox(0, true);
  settings().setCheck(QStringLiteral("GameShowWordHint"), 1);
  settings().setCheck(QStringLiteral("UseGameLexTip"), 1);
  settings().setCheck(QStringLiteral("VokalTipEnabled"), 1);
  settings().setText(QStringLiteral("VokalTipTime"), QStringLiteral("30"));
  settings().setText(QStringLiteral("GameTimeOut"), QStringLiteral("1"));
  start(2);
  EXPECT_TRUE(games->kurzVokalGame());
  EXPECT_TRUE(host.calls.contains(QStringLiteral("enterVowelMode(0)")));
  // Neither the word hint nor the spelling tip: the minute clock and the vowel tip only,
  // which comes after its 30 seconds.
  EXPECT_EQ(fakes.clock.pending(), 2);
  fakes.clock.advance(29999);
  EXPECT_EQ(tips.vokalTips, 0);
  fakes.clock.advance(1);
  EXPECT_EQ(tips.vokalTips, 1);
  wordsState().GameCollectedList.add(QStringLiteral("Ball"));
  fakes.prompts.answerText(QStringLiteral("Ina"));
  minute();
  EXPECT_FALSE(games->running());
  EXPECT_FALSE(games->kurzVokalGame());
  EXPECT_FALSE(host.vowel[0]);
  EXPECT_EQ(fakes.clock.pending(), 0);
  EXPECT_EQ(fakes.prompts.asked.front().title, QStringLiteral("Bestenliste Vokale"));
  EXPECT_EQ(ScoreList::parse(text::readFile(env.userFolder() + QStringLiteral("ScoresVokal.lst"))).at(7).name,
            QStringLiteral("Ina"));
}

TEST_F(WordGameTest, EndShowsTheWordListAndStartsCopyingAsSet) {
  settings().setCheck(QStringLiteral("ShowCorrectListAfterGame"), 1);
  settings().setCheck(QStringLiteral("ShowCorrectListAfterReType"), 0);
  settings().setCheck(QStringLiteral("ReTypeAfterGame"), 1);
  settings().setText(QStringLiteral("GameTimeOut"), QStringLiteral("1"));
  start(3);
  wordsState().GameCollectedList.add(QStringLiteral("a"));
  minute();  // 1 point: no place in the default list
  EXPECT_TRUE(host.visible("CorrectWordList"));
  EXPECT_EQ(host.controls[QStringLiteral("CorrectWordList")].pos, QPoint(12, 440));
  EXPECT_EQ(copying.presses, QStringList{"start 0"});
  // An empty word list is never shown.
  host.show({"CorrectWordList"}, false);
  wordsState().CorrectWordList.clear();
  start(2);
  minute();
  EXPECT_FALSE(host.visible("CorrectWordList"));
}

TEST_F(WordGameTest, RightButtonShowsTheListOfTheVowelBoxesAndNothingDuringAGame) {
  games->showGameBestList();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Bestenliste - Kobrel"));
  EXPECT_TRUE(fakes.prompts.asked[0].text.isEmpty());
  EXPECT_TRUE(host.calls.contains(QStringLiteral("showAllKinds")));
  tickVowelBox(1, true);
  games->showGameBestList();
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Bestenliste - Ludrim"));
  start(2);
  const size_t n = fakes.prompts.asked.size();
  games->showGameBestList();
  EXPECT_EQ(fakes.prompts.asked.size(), n);
}

TEST_F(WordGameTest, WordHintIsADictionaryWordNotInTheWordListShownOnce) {
  auto& ws = wordsState();
  for (const char* w : {"verlaufen", "Laufen", "belaufen"}) ws.LexiconList.add(QLatin1String(w));
  ws.CorrectWordList.add(QStringLiteral("belaufen"));
  host.tiles = {{QStringLiteral("ver"), 0xFFFF}, {QStringLiteral("lauf"), 255}, {QStringLiteral("en"), 0xFF0000}};
  settings().setOption(QStringLiteral("ScrollerLeftDownPos"), true);
  game().GetGameWordHint();
  EXPECT_EQ(host.hint, QStringLiteral("verlaufen"));
  EXPECT_FALSE(host.visible("TxtWordHint"));
  EXPECT_FALSE(host.visible("GameProgress"));
  EXPECT_EQ(host.controls[QStringLiteral("TxtWordHint")].pos, QPoint(12, 640 - 37));  // above the tool bar, at the list
  // Placed at random: a fixed draw gives a fixed place.
  settings().setOption(QStringLiteral("ScrollerRndPos"), true);
  fakes.random.values = {0.5, 0.5};
  game().GetGameWordHint();
  EXPECT_EQ(host.controls[QStringLiteral("TxtWordHint")].pos, QPoint(400, 130));

  game().ShowGameWordHint();
  EXPECT_TRUE(host.visible("TxtWordHint"));
  fakes.clock.advance(2999);
  EXPECT_TRUE(host.visible("TxtWordHint"));
  fakes.clock.advance(1);
  EXPECT_FALSE(host.visible("TxtWordHint"));

  host.tiles.clear();  // no tiles: no hint, nothing shown
  game().GetGameWordHint();
  EXPECT_TRUE(host.hint.isEmpty());
  game().ShowGameWordHint();
  EXPECT_FALSE(host.visible("TxtWordHint"));
}

TEST_F(WordGameTest, GameTipWaitsForOtherWindowsAndIsDroppedUnderAnOpenTip) {
  wordsState().LexiconPath = QStringLiteral("/p/facit/haupt.lex");
  settings().setCheck(QStringLiteral("UseGameLexTip"), 1);
  settings().setText(QStringLiteral("GameTipTime"), QStringLiteral("45"));
  start(2);
  host.otherOpen = true;
  fakes.clock.advance(45000);
  EXPECT_TRUE(tips.shown.isEmpty());
  EXPECT_EQ(fakes.clock.pending(), 2);  // tried again one interval later
  host.otherOpen = false;
  fakes.clock.advance(45000);
  EXPECT_EQ(tips.shown, QStringList{"/p/facit/haupt.lex|GAME"});
  EXPECT_EQ(fakes.clock.pending(), 1);  // the minute clock alone
  games->startOrStopGame();
  tips.visible = true;
  start(2);
  fakes.clock.advance(45000);
  EXPECT_EQ(tips.shown.size(), 1);
  EXPECT_EQ(fakes.clock.pending(), 1);
}

// The hint and the tips come when their time has come by the program clock, each once, the
// hint goes again after three seconds, and a stopped game leaves none of them pending.
TEST_F(WordGameTest, HintAndTipsComeOnTheProgramClockAndGoWithTheGame) {
  auto& ws = wordsState();
  ws.LexiconList.add(QStringLiteral("verlaufen"));
  ws.LexiconPath = QStringLiteral("/p/facit/haupt.lex");
  host.tiles = {{QStringLiteral("ver"), 0xFFFF}, {QStringLiteral("lauf"), 255}, {QStringLiteral("en"), 0xFF0000}};
  settings().setCheck(QStringLiteral("GameShowWordHint"), 1);
  settings().setText(QStringLiteral("GameShowWordHintTime"), QStringLiteral("20"));
  settings().setCheck(QStringLiteral("UseGameLexTip"), 1);
  settings().setText(QStringLiteral("GameTipTime"), QStringLiteral("45"));
  start(2);
  EXPECT_EQ(host.hint, QStringLiteral("verlaufen"));
  fakes.clock.advance(19999);
  EXPECT_FALSE(host.visible("TxtWordHint"));
  fakes.clock.advance(1);
  EXPECT_TRUE(host.visible("TxtWordHint"));
  fakes.clock.advance(2999);
  EXPECT_TRUE(host.visible("TxtWordHint"));
  fakes.clock.advance(1);
  EXPECT_FALSE(host.visible("TxtWordHint"));
  EXPECT_TRUE(tips.shown.isEmpty());
  fakes.clock.advance(45000 - 23000);
  EXPECT_EQ(tips.shown, QStringList{"/p/facit/haupt.lex|GAME"});
  fakes.clock.advance(5 * 60 * 1000);  // neither comes again
  EXPECT_EQ(tips.shown.size(), 1);
  EXPECT_FALSE(host.visible("TxtWordHint"));
  games->startOrStopGame();

  // The vowel game's tip; stopping the game calls every delay off.
  tickVowelBox(0, true);
  settings().setCheck(QStringLiteral("VokalTipEnabled"), 1);
  settings().setText(QStringLiteral("VokalTipTime"), QStringLiteral("30"));
  start(2);
  fakes.clock.advance(30000);
  EXPECT_EQ(tips.vokalTips, 1);
  games->startOrStopGame();
  tickVowelBox(0, false);
  start(2);
  EXPECT_EQ(fakes.clock.pending(), 3);  // the minute clock, the hint and the spelling tip
  games->startOrStopGame();
  EXPECT_EQ(fakes.clock.pending(), 0);
  fakes.clock.advance(60000);
  EXPECT_EQ(tips.shown.size(), 1);
}

TEST_F(WordGameTest, ShowingAMemoryListDoesNotSilenceTheGameTip) {
  fakes.prompts.answerButton(0);
  runMenuCommand(2902);
  EXPECT_FALSE(games->memoryOpen());
  settings().setCheck(QStringLiteral("UseGameLexTip"), 1);
  settings().setText(QStringLiteral("GameTipTime"), QStringLiteral("45"));
  start(2);
  fakes.clock.advance(45000);
  EXPECT_EQ(tips.shown.size(), 1);
}

TEST_F(WordGameTest, PointsAndRightWords) {
  auto& ws = wordsState();
  ws.GameCollectedList.add(QStringLiteral("Haus"));
  ws.GameCollectedList.add(QStringLiteral("Bäume"));
  ws.CorrectWordList.add(QStringLiteral("alt"));
  EXPECT_EQ(game().GetPoints(QStringLiteral("OTHER")), 0);
  EXPECT_EQ(ws.CorrectWordList.toStringList(), QStringList{"alt"});
  EXPECT_EQ(game().GetPoints(QStringLiteral("TILVEX")), 9);
  EXPECT_EQ(ws.CorrectWordList.toStringList(), (QStringList{"Bäume", "Haus"}));
  ws.LexiconList.add(QStringLiteral("Haus"));
  EXPECT_EQ(game().GetCorrectNumWords(QStringLiteral("TILVEX")), 1);
  ws.kurzvokalList.add(QStringLiteral("Bäume"));
  ws.langvokalList.add(QStringLiteral("Bäume"));
  EXPECT_EQ(game().GetCorrectNumWords(QStringLiteral("VOKAL")), 1);  // in both lists: counted once
  // No 16-bit limit on the points.
  ws.GameCollectedList.clear();
  for (int i = 0; i < 4000; ++i) ws.GameCollectedList.add(QStringLiteral("wort%1x").arg(i, 4, 10, QLatin1Char('0')));
  EXPECT_EQ(game().GetPoints(QStringLiteral("TILVEX")), 4000 * 9);
}

TEST_F(WordGameTest, CollectedWordsCountOnceDuringAGame) {
  games->wordCollected(QStringLiteral("Haus"));
  EXPECT_TRUE(wordsState().GameCollectedList.isEmpty());  // no game: nothing
  start(2);
  games->wordCollected(QStringLiteral("Haus"));
  games->wordCollected(QStringLiteral("haus"));
  games->wordCollected(QStringLiteral("Maus"));
  EXPECT_EQ(wordsState().GameCollectedList.count(), 2);
  EXPECT_EQ(host.caption(ToolBarItem::collectedCount), QStringLiteral("2"));
}

// The game collects, counts and hands its words over in the word material of its window; the
// program's stays as it was.
TEST_F(WordGameTest, WorksOnTheWordMaterialOfItsHost) {
  WordsState own;
  host.material = &own;
  own.CorrectWordList.add(QStringLiteral("alt"));
  wordsState().CorrectWordList.add(QStringLiteral("fremd"));
  start(2);
  EXPECT_TRUE(own.CorrectWordList.isEmpty());
  games->wordCollected(QStringLiteral("Haus"));
  games->wordCollected(QStringLiteral("Maus"));
  EXPECT_EQ(own.GameCollectedList.count(), 2);
  EXPECT_EQ(game().GetPoints(QStringLiteral("TILVEX")), 8);
  EXPECT_EQ(own.CorrectWordList.toStringList(), (QStringList{"Haus", "Maus"}));
  EXPECT_TRUE(wordsState().GameCollectedList.isEmpty());
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList{"fremd"});
  // The stop gives the learner's list back to the same material.
  games->startOrStopGame();
  EXPECT_EQ(own.CorrectWordList.toStringList(), QStringList{"alt"});
  EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList{"fremd"});
  host.material = nullptr;
}

// The level comes with its choice (a level button, the settings); the game button starts the
// last one chosen.
TEST_F(WordGameTest, TheGameButtonStartsTheLevelLastChosen) {
  games->setGameLevel(3);
  EXPECT_EQ(games->gameLevel(), 3);
  games->setGameLevel(7);
  EXPECT_EQ(games->gameLevel(), 3);
  games->startOrStopGame();
  EXPECT_EQ(game().GameLevel(), 3);
  EXPECT_EQ(caption(), QStringLiteral("7 Minuten zum Schreiben"));
}

TEST_F(WordGameTest, MenuCommands) {
  EXPECT_FALSE(runMenuCommand(601));
  // 701: both boxes cleared, their click action once each, then the game button.
  tickVowelBox(1, true);
  game().setGameLevel(2);
  host.calls.clear();
  EXPECT_TRUE(runMenuCommand(701));
  EXPECT_TRUE(games->running());
  EXPECT_FALSE(host.vowel[1]);
  EXPECT_FALSE(games->langVokalGame());
  // Unset by the command, then applied once each; the start shows every kind of tile.
  EXPECT_EQ(host.calls, (QStringList{"applyVowelBox(1)", "applyVowelBox(0)", "applyVowelBox(1)", "recallFilter(3)"}));
  // Best-list commands do nothing while a game runs.
  EXPECT_TRUE(runMenuCommand(2900));
  EXPECT_TRUE(runMenuCommand(2903));
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_TRUE(runMenuCommand(701));  // stops it
  EXPECT_FALSE(games->running());
  EXPECT_TRUE(runMenuCommand(2900));
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Bestenliste - Kobrel"));
  fakes.prompts.answerButton(0);
  EXPECT_TRUE(runMenuCommand(3107));
  EXPECT_EQ(fakes.prompts.asked.back().kind, PromptKind::MBox);
  EXPECT_TRUE(QFile::exists(env.userFolder() + QStringLiteral("ScoresVokal.lst")));
  EXPECT_TRUE(runMenuCommand(2906));
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Bestenliste - Pindary (Suffixe)"));
  EXPECT_TRUE(fakes.prompts.asked.back().text.isEmpty());
}
