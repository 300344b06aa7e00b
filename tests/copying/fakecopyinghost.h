#pragma once
// The window around the copying exercise, scripted: what the mode shows and asks for.
#include "canvas/tilekind.h"
#include "copying/copyinghost.h"
#include "copying/copyingmode.h"
#include "support/material.h"
#include "words/wordsstate.h"

#include <QStringList>
#include <functional>
#include <vector>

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
    vowelPanel = v.vowelPanel;
    copyTip = v.copyButtonTip;
    copyColor = v.copyButtonColor;
    exerciseBar = v.exerciseLayout;
    wordBoxColor = v.wordBoxColor;
  }
  // Carries out the exercise's presses, as the window's wiring does.
  void attach(CopyingMode& mode) {
    QObject::connect(&mode, &CopyingMode::normalDragModePressed, &mode, [this] { ++normalDragPresses; });
    QObject::connect(&mode, &CopyingMode::vowelBoxesUnset, &mode, [this] {
      for (int i = 0; i < 2; ++i) setVowelBox(i, false);
    });
  }
  void clearWordBox() override { ++wordBoxCleared; }
  void focusWordBox() override { ++wordBoxFocused; }
  // A vowel box set or unset by the window; unsetting both clears the vowel modes' list.
  void setVowelBox(int i, bool on) {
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
  bool gameRunning() const override { return game; }
  void CreateMenus() override { ++menusBuilt; }
  std::vector<words::TileText> tiles() const override { return tileTexts; }
  int stemTileCount() const override {
    int n = 0;
    for (const auto& t : tileTexts) n += t.back == StemBack;
    return n;
  }
  void EraseSpecifiedTilvex(const QString& w) override { erased << w; }
  QString stemListPath() const override { return stemList; }

  // Runs whenever the mode hands on a changed view (after every step of a preparation that
  // shows something new): acts there as the learner would between two steps.
  std::function<void()> betweenSteps;
  CopyingView view;
  int normalDragPresses = 0;
  bool busy = false, cancelLabel = false, progressVisible = false;
  int progressMax = 0, progressValue = 0;
  QString caption;
  QStringList captions;
  bool toolBarEnabled = true, gameButtons = true, vowelBoxesEnabled = true, vowelPanel = true, exerciseBar = false;
  QString copyTip;
  quint32 copyColor = 0, wordBoxColor = 0;
  int wordBoxCleared = 0, wordBoxFocused = 0;
  bool boxes[2] = {false, false};
  bool kurz = false, lang = false;
  bool wordList = false, dictionaryView = false, game = false;
  int wordListShownAbove = 0, dictionaryClosed = 0, finderOpened = 0, menusBuilt = 0;
  std::vector<words::TileText> tileTexts;
  QStringList erased;
  QString stemList = QStringLiteral("/k/text/Hauptbausteine.Txt");
};

}  // namespace kv::test
