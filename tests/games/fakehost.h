#pragma once
// A main window as the games see it: named controls with their visibility, enabled state,
// tool tip and caption, the level, drag-mode and vowel buttons, the progress bar and a log of
// what the game asked of the canvas.
#include <gtest/gtest.h>
#include "support/material.h"

#include "words/copyingport.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "games/games.h"
#include "games/gameshost.h"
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

class FakeGamesHost : public GamesHost {
 public:
  FakeGamesHost() {
    controls[QStringLiteral("GameProgress")].visible = false;
    controls[QStringLiteral("Label1")].visible = false;
    controls[QStringLiteral("TxtWordHint")].visible = false;
    controls[QStringLiteral("CorrectWordList")].visible = false;
  }

  QWidget* window() override { return owner; }
  bool pump() override {
    ++pumps;
    if (onPump) onPump();
    return true;
  }
  void busyPointer(bool on) override { busy = on; }
  QSize clientSize() const override { return {1000, 700}; }
  int toolbarTop() const override { return 640; }
  int wordListLeft() const override { return 12; }
  int wordListHeight() const override { return 200; }

  // The fake keeps the state of each control under the main window's name for it.
  void showCollectedCount(bool v) override { show({"Label1"}, v); }
  void setCollectedCount(const QString& t) override { controls[QStringLiteral("Label1")].caption = t; }
  void setGameButtonTip(const QString& t) override { controls[QStringLiteral("Check3")].toolTip = t; }
  void setCheckButtonTip(const QString& t) override { controls[QStringLiteral("Command2")].toolTip = t; }
  void enableWordEntry(bool e) override { enable({"Command2", "Command5", "Dropper1"}, e); }
  void enableWordBoxButtons(bool e) override { enable({"Command2", "Command3", "Command4", "Command5"}, e); }
  void enableDictionaryButton(bool e) override { enable({"Command3"}, e); }
  void enableWordListButton(bool e) override { enable({"Command4"}, e); }
  void openWordBox() override {
    enable({"Dropper1"}, true);
    show({"Dropper1"}, true);
    focused = QStringLiteral("Dropper1");
  }
  void enableWordBox(bool e) override { enable({"Dropper1"}, e); }
  void clearWordBox() override { controls[QStringLiteral("Dropper1")].caption.clear(); }
  void showStemControls(bool v) override { show({"Text1", "Check1", "Check2"}, v); }
  void enableStemControls(bool e) override { enable({"Text1", "Check1", "Check2", "Label3"}, e); }
  void showToolbarExtras(bool v) override { show({"Label3", "Label6", "Command6"}, v); }
  void showDragButtons(bool v) override { show({"Option1(0)", "Option1(1)"}, v); }
  void enableCheckModeButton(bool e) override { enable({"Option1(0)"}, e); }
  void enableCopyButton(bool e) override { enable({"Check4"}, e); }
  void enableLevelButtons(bool e) override { enable({"Option2(0)", "Option2(1)", "Option2(2)"}, e); }
  void enableVowelBoxes(bool e) override { enable({"ChkVokal(0)", "ChkVokal(1)"}, e); }
  void showGameProgress(bool v) override { show({"GameProgress"}, v); }
  void showCorrectWordList(const QPoint& p) override {
    controls[QStringLiteral("CorrectWordList")].pos = p;
    show({"CorrectWordList"}, true);
  }
  void hideCorrectWordList() override { show({"CorrectWordList"}, false); }

  void setGameButtonColour(bool game) override { gameColour = game; }
  void setGameButtonPressed(bool p) override { gamePressed = p; }
  int pressedLevelButton() const override { return level; }
  void pressLevelButton(int index) override { level = index; }
  void setDragButton(int index, bool pressed) override {
    drag[index] = pressed;
    if (pressed) drag[1 - index] = false;
    calls << QStringLiteral("drag%1=%2").arg(index).arg(pressed);
  }
  bool vowelBox(int index) const override { return vowel[index]; }
  void setVowelBox(int index, bool set) override {
    const bool changed = vowel[index] != set;
    vowel[index] = set;
    if (changed) ChkVokal_Click(index);
  }
  void ChkVokal_Click(int index) override { calls << QStringLiteral("ChkVokal_Click(%1)").arg(index); }
  void ChkVokal_RightPress(int index) override { calls << QStringLiteral("ChkVokal_RightPress(%1)").arg(index); }

  // The program's word material unless a test hands the window its own.
  WordsState& words() override { return material ? *material : wordsState(); }
  CanvasState& board() override { return canvasState(); }
  QList<QPair<QString, quint32>> canvasTiles() const override { return tiles; }
  void CanvasUnSelectAllTilvex() override { calls << QStringLiteral("unselect"); }
  void RecallFilter(int kind) override { calls << QStringLiteral("RecallFilter(%1)").arg(kind); }
  void showAllKinds() override { calls << QStringLiteral("OptType(3)"); }
  bool lexiconViewVisible() const override { return lexiconView; }
  void Command3_LeftPress() override {
    lexiconView = false;
    calls << QStringLiteral("Command3_LeftPress");
    for (const char* c : {"Command4", "Command2", "Option1(0)", "Dropper1"}) controls[QLatin1String(c)].enabled = true;
  }
  void CreateMenus() override { ++menusBuilt; }
  bool sarnolOrChooseOpen() const override { return otherOpen; }
  int progressMax() const override { return barMax; }
  void setProgressMax(int m) override {
    EXPECT_GT(m, 0);  // the real bar refuses a maximum not above 0
    barMax = m;
  }
  int progressValue() const override { return barValue; }
  void setProgressValue(int v) override {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, barMax);  // nor a value beyond its maximum
    barValue = v;
  }
  QString progressCaption() const override { return barCaption; }
  void setProgressCaption(const QString& c) override { barCaption = c; }
  void setWordHint(const QString& t) override { hint = t; }
  QString wordHint() const override { return hint; }
  QSize wordHintSize() const override { return {181, 37}; }
  void showWordHint(bool v) override { show({"TxtWordHint"}, v); }
  void moveWordHint(const QPoint& p) override { controls[QStringLiteral("TxtWordHint")].pos = p; }
  void centreWordHint() override { calls << QStringLiteral("center TxtWordHint"); }

  void show(std::initializer_list<const char*> names, bool v) {
    for (const char* c : names) controls[QLatin1String(c)].visible = v;
  }
  void enable(std::initializer_list<const char*> names, bool e) {
    for (const char* c : names) controls[QLatin1String(c)].enabled = e;
  }
  bool visible(const char* c) const { return controls.value(QLatin1String(c)).visible; }
  bool enabled(const char* c) const { return controls.value(QLatin1String(c)).enabled; }
  QString toolTip(const char* c) const { return controls.value(QLatin1String(c)).toolTip; }
  QString caption(const char* c) const { return controls.value(QLatin1String(c)).caption; }

  QMap<QString, FakeControl> controls;
  int barMax = 10;
  int barValue = 0;
  QString barCaption;
  int level = 1;  // Option2(1) pressed: level 2
  bool drag[2] = {false, true};
  bool vowel[2] = {false, false};
  bool lexiconView = false;
  bool gameColour = false;
  bool gamePressed = false;
  bool busy = false;
  bool otherOpen = false;
  int menusBuilt = 0;
  int pumps = 0;
  QString focused;
  QString hint;
  QStringList calls;
  QList<QPair<QString, quint32>> tiles;
  std::function<void()> onPump;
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
    games->setTips(&tips);
    games->setCopying(&copying);
    games->setGameMinutes(minutes);
    games->setPreparationMinutes(minutes);
  }
  games::WordGame& game() { return games->wordGame(); }
  // Chooses the games' main-menu command filed under `key`; false when the games have none.
  bool runMenuCommand(int key) { return RunCommandRow(canvasState(), games->commandRows(), QString::number(key)); }
  // One minute on the program clock, and the running minute timer's tick.
  // (The timer takes its first step at once and then counts the minute.)
  void minute() {
    for (int step : {1, 60 * 1000}) {
      fakes.clock.advance(step);
      game().PreparationTimer().poll();
      game().GameTimer().poll();
    }
  }
  // A left press on the game button with the level button of `level` pressed.
  void start(int level) {
    host.level = level - 1;
    games->Check3_MouseDown(1, 0);
  }
};

}  // namespace kv::test
