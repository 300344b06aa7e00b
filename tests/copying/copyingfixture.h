#pragma once
// The copying exercise with a scripted window around it.
#include "canvas/tilekind.h"
#include "support/material.h"
#include "copying/copyingexercise.h"
#include "platform/program.h"
#include "core/settingsstore.h"
#include "support/fakes.h"
#include "support/wait.h"
#include "words/wordsstate.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace kv::test {

class FakeCopyingHost : public CopyingHost {
 public:
  // Keeps what the view says in the fields the tests read.
  void render(const CopyingView& v, const CopyingView&) override {
    view = v;
    busy = v.busy;
    cancelLabel = v.cancelLabel;
    progressVisible = v.progressVisible;
    progressMax = v.progressMax;
    progressValue = v.progressValue;
    if (v.progressCaption != caption) {
      caption = v.progressCaption;
      captions << caption;
    }
    toolBarEnabled = v.toolBarEnabled;
    gameButtons = v.gameButtons;
    vowelBoxesEnabled = v.vowelBoxes;
    picture3 = v.picture3;
    copyTip = v.copyButtonTip;
    copyColor = v.copyButtonColor;
    exerciseBar = v.exerciseLayout;
    wordBoxColor = v.wordBoxColor;
  }
  void pressNormalDragMode() override { ++normalDragPresses; }
  // The preparation reads the stop request before every step: `onCancelPoll` acts there as
  // the learner would between two steps.
  bool cancelRequested() const override {
    if (onCancelPoll) onCancelPoll();
    return cancel;
  }
  void setCancelRequested(bool on) override { cancel = on; }
  void clearWordBox() override { ++wordBoxCleared; }
  void focusWordBox() override { ++wordBoxFocused; }
  bool vowelBox(int i) const override { return boxes[i]; }
  void setVowelBox(int i, bool on) override {
    if (boxes[i] == on) return;
    boxes[i] = on;
    if (!boxes[0] && !boxes[1]) {
      kurz = lang = false;
      wordsState().CorrectWordList.clear();
    }
  }
  bool kurzVokalMode() const override { return kurz; }
  bool langVokalMode() const override { return lang; }
  void setVowelModes(bool k, bool l) override {
    kurz = k;
    lang = l;
  }
  bool wordListVisible() const override { return wordList; }
  void setWordListVisible(bool v) override { wordList = v; }
  void showWordListAboveToolBar() override {
    wordList = true;
    ++wordListShownAbove;
  }
  void closeDictionaryView() override {
    if (!dictionaryView) return;
    dictionaryView = false;
    ++dictionaryClosed;
  }
  void openWordFinderForCopying() override { ++finderOpened; }
  QSize clientSize() const override { return {1000, 600}; }
  int toolBarTop() const override { return 520; }
  int toolBarHeight() const override { return 73; }
  int wordListLeft() const override { return 30; }
  bool gameRunning() const override { return game; }
  void CreateMenus() override { ++menusBuilt; }
  std::vector<copying::TileText> tiles() const override { return tileTexts; }
  int stemTileCount() const override {
    int n = 0;
    for (const auto& t : tileTexts) n += t.back == StemBack;
    return n;
  }
  void EraseSpecifiedTilvex(const QString& w) override { erased << w; }
  QString stemListPath() const override { return stemList; }

  std::function<void()> onCancelPoll;
  CopyingView view;
  int normalDragPresses = 0;
  bool busy = false, cancel = false, cancelLabel = false, progressVisible = false;
  int progressMax = 0, progressValue = 0;
  QString caption;
  QStringList captions;
  bool toolBarEnabled = true, gameButtons = true, vowelBoxesEnabled = true, picture3 = true, exerciseBar = false;
  QString copyTip;
  quint32 copyColor = 0, wordBoxColor = 0;
  int wordBoxCleared = 0, wordBoxFocused = 0;
  bool boxes[2] = {false, false};
  bool kurz = false, lang = false;
  bool wordList = false, dictionaryView = false, game = false;
  int wordListShownAbove = 0, dictionaryClosed = 0, finderOpened = 0, menusBuilt = 0;
  std::vector<copying::TileText> tileTexts;
  QStringList erased;
  QString stemList = QStringLiteral("/k/text/Hauptbausteine.Txt");
};

class CopyingFixture : public ::testing::Test {
 protected:
  CopyingFixture() {
    program().reset();
    strip = createMsgScroller(nullptr);
    strip->resize(181, 37);
    exercise = std::make_unique<CopyingExercise>(host, ws(), strip);
    ex = &exercise->mode();
    settings().setOption(QStringLiteral("ScrollerLeftUpPos"), true);
    settings().setCheck(QStringLiteral("ShowCorrectListAfterReType"), 1);
    settings().setCheck(QStringLiteral("SoundOnAllReTyped"), 1);
    settings().setCheck(QStringLiteral("ScrollerCanPan"), 1);
    fakes.random.fallback = 0.0;
  }
  ~CopyingFixture() override {
    exercise.reset();
    delete strip;
    program().reset();
  }

  WordsState& ws() { return wordsState(); }
  // Lets a preparation that runs in steps come to its end.
  void settle() { ASSERT_TRUE(waitUntil([this] { return !ex->preparing(); })); }
  // A press of the copying button, and the preparation it starts run to its end.
  void press(int button, int shift) {
    ex->copyButtonPressed(button, shift);
    settle();
  }
  QStringList stripTexts() const { return strip->model().texts(); }
  // The texts of the information boxes shown so far.
  QStringList boxes() const {
    QStringList t;
    for (const auto& r : fakes.prompts.asked) t << r.text;
    return t;
  }

  Fakes fakes;
  FakeCopyingHost host;
  MsgScroller* strip = nullptr;
  std::unique_ptr<CopyingExercise> exercise;
  // The exercise's mode, which the tests drive.
  CopyingMode* ex = nullptr;
};

}  // namespace kv::test
