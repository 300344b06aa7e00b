#pragma once
// The real main window over the shipped word material, loaded as a start without file
// arguments, and the main menu's commands reached by their keys.
#include "canvas/menucommands.h"
#include "mainwindow/mainwindow.h"
#include "support/fakes.h"
#include "support/material.h"

#include <gtest/gtest.h>
#include <memory>

namespace kv::test {

// Runs a main-menu command as a click on its entry would.
inline bool dispatchMainMenu(const QString& key) {
  CommandContext c = CommandContext::now(canvasState());
  c.menu = QStringLiteral("MainMenu");
  c.key = key;
  return DispatchMenuCommand(canvasState(), c);
}
inline bool dispatchMainMenu(const char* key) { return dispatchMainMenu(QLatin1String(key)); }

// Time on the fake clock moves only where a test moves it: a shown window starts its spelling
// tip's timer, whose tip would otherwise come up over the canvas at the first pass of events.
struct LoadedMainWindow : ::testing::Test {
  TempEnv env{QStringLiteral(KV_SOURCE_DIR "/data")};
  Fakes fakes;
  std::unique_ptr<MainWindow> w;

  void SetUp() override {
    fakes.clock.manual = true;
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->setCommandLine({});
    w->prepare();
    ASSERT_FALSE(w->loadEnded());
  }
  void TearDown() override { w.reset(); }
};

}  // namespace kv::test
