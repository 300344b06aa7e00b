// The real main window over the shipped word material, shown and active on the X display, with
// the program's own boxes and file dialogs where a test asks for them.
#pragma once

#include "support/mainwindowfixture.h"
#include "support/xdisplay.h"

#include "boxes/install.h"
#include "platform/prompts.h"

#include <memory>

namespace kv::test {

// The main window over the shipped word material, shown and active on the X display.
struct MainWindowOnX : XDisplayTest {
  // The boxes and file dialogs the program shows, in place of the scripted prompts.
  bool realBoxes = false;
  std::unique_ptr<TempEnv> env;
  std::unique_ptr<Fakes> fakes;
  std::unique_ptr<MainWindow> w;

  void SetUp() override {
    XDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    env = std::make_unique<TempEnv>(QStringLiteral(KV_SOURCE_DIR "/data"));
    fakes = std::make_unique<Fakes>();
    fakes->clock.manual = true;
    if (realBoxes) {
      boxes::install();
      setPrompts(nullptr);
    }
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->setCommandLine({});
    w->prepare();
    ASSERT_FALSE(w->loadEnded());
    w->show();
    ASSERT_TRUE(waitTakesKeys(w.get()));
  }
  void TearDown() override {
    w.reset();
    fakes.reset();
    env.reset();
  }

  // Tab, typed until `target` has the focus.
  ::testing::AssertionResult tabTo(QWidget* target) {
    for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) {
      QWidget* before = QApplication::focusWidget();
      if (auto typed = typeKey(QStringLiteral("Tab")); !typed) return typed;
      waitUntil([&] { return QApplication::focusWidget() != before; });
    }
    if (QApplication::focusWidget() == target) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Tab never reached " << target->objectName().toStdString();
  }
};

}  // namespace kv::test
