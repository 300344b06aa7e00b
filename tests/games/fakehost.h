#pragma once
// A main window as the games see it: named controls with their visibility, enabled state,
// tool tip and caption, the drag-mode and vowel buttons, the progress bar and a log of what
// the game asked of the canvas.
#include <gtest/gtest.h>
#include "support/material.h"

#include "core/settingsstore.h"
#include "games/games.h"
#include "games/gameshost.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/toolbaritems.h"
#include "words/copyingport.h"
#include "words/tipsport.h"
#include "words/wordsstate.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

namespace kv::test {

struct FakeControl {
  bool visible = true;
  bool enabled = true;
  QString toolTip;
  QString caption;
  QPoint pos;
};

// A control of the fake: one of the tool bar's by its role, any other by the main window's name
// for it.
struct FakeControlKey {
  FakeControlKey(ToolBarItem item) : name(objectNameOf(item)) {}
  FakeControlKey(const char* objectName) : name(QLatin1String(objectName)) {}
  QString name;
};

class FakeGamesHost : public GamesHost {
 public:
  FakeGamesHost() {
    controls[QStringLiteral("GameProgress")].visible = false;
    controls[objectNameOf(ToolBarItem::collectedCount)].visible = false;
    controls[QStringLiteral("TxtWordHint")].visible = false;
    controls[QStringLiteral("CorrectWordList")].visible = false;
  }

  QWidget* window() override { return owner; }
  GamesLayout layout() const override { return {{1000, 700}, 640, 12, 200, {181, 37}}; }

  // The fake keeps the state of each control under the main window's name for it; it sets
  // every control from each view, so a control the view leaves wrong shows.
  void render(const games::WordGameView& v) override {
    ++renders;
    if (onRender) onRender();
    busy = v.busy;
    show({ToolBarItem::collectedCount}, v.collectedCountVisible);
    controls[objectNameOf(ToolBarItem::collectedCount)].caption = v.collectedCount;
    controls[objectNameOf(ToolBarItem::gameButton)].toolTip = v.gameButtonTip;
    controls[objectNameOf(ToolBarItem::checkButton)].toolTip = v.checkButtonTip;
    gameColour = v.gameButtonColour;
    enable({ToolBarItem::wordBox}, v.wordBoxEnabled);
    enable({ToolBarItem::checkButton}, v.checkButtonEnabled);
    enable({ToolBarItem::clearButton}, v.clearButtonEnabled);
    enable({ToolBarItem::dictionaryButton}, v.dictionaryButtonEnabled);
    enable({ToolBarItem::wordListButton}, v.wordListButtonEnabled);
    show({ToolBarItem::tileCount, ToolBarItem::allStems, ToolBarItem::stemButton}, v.stemControlsVisible);
    enable({ToolBarItem::tileCount, ToolBarItem::allStems, ToolBarItem::stemButton, ToolBarItem::stemListName},
           v.stemControlsEnabled);
    show({ToolBarItem::stemListName, ToolBarItem::allStemsLabel, ToolBarItem::optionsButton}, v.toolbarExtrasVisible);
    show({ToolBarItem::checkDragMode, ToolBarItem::normalDragMode}, v.dragButtonsVisible);
    enable({ToolBarItem::checkDragMode}, v.checkModeButtonEnabled);
    enable({ToolBarItem::copyButton}, v.copyButtonEnabled);
    enable({ToolBarItem::level1, ToolBarItem::level2, ToolBarItem::level3}, v.levelButtonsEnabled);
    enable({ToolBarItem::shortVowelBox, ToolBarItem::longVowelBox}, v.vowelBoxesEnabled);
    EXPECT_GT(v.progressMax, 0);  // the real bar refuses a maximum not above 0
    EXPECT_GE(v.progressValue, 0);
    EXPECT_LE(v.progressValue, v.progressMax);  // nor a value beyond its maximum
    barMax = v.progressMax;
    barValue = v.progressValue;
    barCaption = v.progressCaption;
    show({"GameProgress"}, v.progressVisible);
    controls[QStringLiteral("CorrectWordList")].pos = v.correctListPos;
    show({"CorrectWordList"}, v.correctListVisible);
    hint = v.hint;
    show({"TxtWordHint"}, v.hintVisible);
  }
  // Carries out the game's presses, as the window's wiring does.
  void attach(games::WordGame& game) {
    QObject::connect(&game, &games::WordGame::dragModePressed, &game, [this](int mode) {
      EXPECT_TRUE(mode == 0 || mode == 1);
      drag[mode] = true;
      drag[1 - mode] = false;
    });
    QObject::connect(&game, &games::WordGame::hintPlaced, &game, [this](games::WordGame::HintPlace place, QPoint pos) {
      if (place == games::WordGame::HintPlace::At)
        controls[QStringLiteral("TxtWordHint")].pos = pos;
      else
        calls << QStringLiteral("center TxtWordHint");
    });
    QObject::connect(&game, &games::WordGame::vowelBoxesUnset, &game, [this, &game] {
      for (int i = 0; i < 2; ++i) setVowelBox(game, i, false);
    });
  }
  // A vowel box set or unset, which tells the game as the window's box does; a change applies
  // it to the vowel modes.
  void setVowelBox(games::WordGame& game, int index, bool set) {
    const bool changed = vowel[index] != set;
    vowel[index] = set;
    if (!changed) return;
    applyVowelBox(index);
    game.vowelBoxChanged(index, set);
  }
  void focusWordBox() override {
    enable({ToolBarItem::wordBox}, true);
    show({ToolBarItem::wordBox}, true);
    focused = objectNameOf(ToolBarItem::wordBox);
  }
  void clearWordBox() override { controls[objectNameOf(ToolBarItem::wordBox)].caption.clear(); }

  void applyVowelBox(int index) override { calls << QStringLiteral("applyVowelBox(%1)").arg(index); }
  void enterVowelMode(int index) override { calls << QStringLiteral("enterVowelMode(%1)").arg(index); }

  // The program's word material unless a test hands the window its own.
  WordsState& words() override { return material ? *material : wordsState(); }
  CanvasState& board() override { return canvasState(); }
  QList<QPair<QString, quint32>> canvasTiles() const override { return tiles; }
  void unselectAllTiles() override { calls << QStringLiteral("unselect"); }
  void recallFilter(int kind) override { calls << QStringLiteral("recallFilter(%1)").arg(kind); }
  void showAllKinds() override { calls << QStringLiteral("showAllKinds"); }
  void closeDictionaryView() override {
    if (!lexiconView) return;
    lexiconView = false;
    calls << QStringLiteral("closeDictionaryView");
    // Closing gives the view's buttons back.
    for (ToolBarItem c :
         {ToolBarItem::wordListButton, ToolBarItem::checkButton, ToolBarItem::checkDragMode, ToolBarItem::wordBox})
      controls[objectNameOf(c)].enabled = true;
  }
  void rebuildMenus() override { ++menusBuilt; }
  bool sarnolOrChooseOpen() const override { return otherOpen; }

  void show(std::initializer_list<FakeControlKey> keys, bool v) {
    for (const FakeControlKey& c : keys) controls[c.name].visible = v;
  }
  void enable(std::initializer_list<FakeControlKey> keys, bool e) {
    for (const FakeControlKey& c : keys) controls[c.name].enabled = e;
  }
  bool visible(const FakeControlKey& c) const { return controls.value(c.name).visible; }
  bool enabled(const FakeControlKey& c) const { return controls.value(c.name).enabled; }
  QString toolTip(const FakeControlKey& c) const { return controls.value(c.name).toolTip; }
  QString caption(const FakeControlKey& c) const { return controls.value(c.name).caption; }

  QMap<QString, FakeControl> controls;
  int barMax = 10;
  int barValue = 0;
  QString barCaption;
  bool drag[2] = {false, true};
  bool vowel[2] = {false, false};
  bool lexiconView = false;
  bool gameColour = false;
  bool busy = false;
  bool otherOpen = false;
  int menusBuilt = 0;
  int renders = 0;
  QString focused;
  QString hint;
  QStringList calls;
  QList<QPair<QString, quint32>> tiles;
  std::function<void()> onRender;
  QWidget* owner = nullptr;  // the main window the games' windows belong to
  WordsState* material = nullptr;
};

class FakeTips : public TipsPort {
 public:
  void ShowLexiconTip2(const QString& path, const QString& kind) override { shown << path + QLatin1Char('|') + kind; }
  void ShowVokalTip(const QString&, const QString&) override {}
  void showLexiconTip() override {}
  void showVokalTip() override { ++vokalTips; }
  void tipPictureClicked() override {}
  bool tipVisible() const override { return visible; }
  void hideTip() override { visible = false; }
  QStringList shown;
  int vokalTips = 0;
  bool visible = false;
};

using FakeCopying = test::FakeCopying;

// The games attached to the fake window, with the fake tips and copying exercise, in a fresh
// user environment on the fake clock.
struct GamesFixture : ::testing::Test {
  TempEnv env;
  Fakes fakes;
  FakeGamesHost host;
  FakeTips tips;
  FakeCopying copying;
  std::unique_ptr<games::Games> games;

  // Creates the games once the test's settings are in place; both phases last `minutes`.
  void attachGames(int minutes) {
    games = std::make_unique<games::Games>(host);
    host.attach(games->wordGame());
    games->setTips(&tips);
    games->setCopying(&copying);
    setMinutes(minutes, minutes);
  }
  games::WordGame& game() { return games->wordGame(); }
  // The options' minutes of a game and of its building phase.
  static void setMinutes(int typing, int building) {
    settings().setText(QStringLiteral("GameTimeOut"), QString::number(typing));
    settings().setText(QStringLiteral("GamePrepareTimeOut"), QString::number(building));
  }
  // Chooses the games' main-menu command filed under `key`; false when the games have none.
  bool runMenuCommand(int key) { return RunCommandRow(canvasState(), games->commandRows(), QString::number(key)); }
  // The minute clocks run on the fake clock, so time moves only where a test moves it.
  GamesFixture() { fakes.clock.manual = true; }
  // One minute of the running minute clock, with its tick. (The clock takes its first step
  // 1 ms after its start and then counts the minute.)
  void minute() { fakes.clock.advance(60 * 1000 + 1); }
  // A left press on the game button with the level button of `level` pressed.
  void start(int level) {
    game().setGameLevel(level);
    games->startOrStopGame();
  }
  // The learner ticks or unticks a vowel box.
  void tickVowelBox(int index, bool set) { host.setVowelBox(game(), index, set); }
};

}  // namespace kv::test
