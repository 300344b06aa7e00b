#pragma once
// The whole main window offscreen over the small program folder, with the words attached: for
// the tests of what the window itself does with the word check (the controls it hands over,
// the tiles its canvas carries to the word box, its load).
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "wordcheckfixture.h"

namespace kv::test {

class WindowFixture : public WordCheckFixtureBase {
 protected:
  void SetUp() override {
    prepareProgramFolder();
    // The copying exercise and the games are scripted neighbours on the wiring board.
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->ports().copying = &copying;
    w->ports().games = &games;
    w->setCommandLine({});
    w->prepare();
    ui = w->findChild<WordsUi*>();
    showActive(w.get());
  }
  void TearDown() override {
    w.reset();
    env.reset();
  }

  WordsState& st() { return wordsState(); }
  CanvasState& board() { return canvasState(); }
  using WordCheckFixtureBase::ctl;
  QWidget* ctl(const char* name) const override { return w->control(QLatin1String(name)); }

  std::unique_ptr<MainWindow> w;
};

}  // namespace kv::test
