#pragma once
// Scripted neighbours for the subsystems that call the copying exercise and the games: a test
// sets what they answer and records what they are asked, then puts them on the wiring board
// (MainWindow::ports()) between building the window and loading it.
#include "support/material.h"
#include "words/copyingport.h"
#include "words/gameport.h"
#include "words/wordsstate.h"

#include <QString>
#include <functional>
#include <vector>

namespace kv::test {

class FakeCopying : public CopyingPort {
 public:
  bool isRunning = false;
  bool madeUp = false;
  std::function<void(const QString&, const QString&)> onFillScroller;
  std::function<void(bool)> onScroll;

  bool running() const override { return isRunning; }
  bool preparing() const override { return false; }
  bool pseudoWords() const override { return madeUp; }
  void FillScroller(const QString& w, const QString& k) override {
    if (onFillScroller) onFillScroller(w, k);
  }
  void setScrollerEnabled(bool) override {}
  void setScrollerScroll(bool on) override {
    if (onScroll) onScroll(on);
  }
  // Each change of the word list told, with whether a word was added.
  void wordListChanged(bool wordAdded) override { wordListChanges.push_back(wordAdded); }
  void clearStrip() override { ++stripClears; }
  void setScrollerAllowPan(bool on) override { allowPan = on; }
  void setScrollerToolTip(const QString& tip) override { toolTip = tip; }
  void setScrollerSpeed(int pixels) override { speed = pixels; }
  // Each start ("start <source number>") and stop asked for.
  void startCopying(CopySource source) override { presses << QStringLiteral("start %1").arg(int(source)); }
  void stopCopying() override { presses << QStringLiteral("stop"); }
  void EscPressed() override { ++escapes; }
  void copyWordListFromDictionaryView() override {}
  void chooseWordsToCopy() override {}
  // The words each start was handed.
  void RetypeWithChoosenTilvex(const QStringList& chosen) override { started.push_back(chosen); }

  QStringList presses;
  std::vector<bool> wordListChanges;
  int stripClears = 0;
  int escapes = 0;
  std::vector<QStringList> started;
  bool allowPan = false;
  QString toolTip;
  int speed = -1;
};

class FakeGames : public GamePort {
 public:
  bool isRunning = false;
  // The game button's left press, told as button 1 without shift keys.
  std::function<void(int, int)> onCheck3;
  QStringList collected;  // the words handed to the game, in order

  bool running() const override { return isRunning; }
  void startOrStopGame() override {
    if (onCheck3) onCheck3(1, 0);
  }
  void wordCollected(const QString& word) override { collected << word; }
};

}  // namespace kv::test
