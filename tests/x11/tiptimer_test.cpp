// The spelling tip's timer on a real display: its time comes while the learner walks the main
// menu or holds a key down, and the tip waits until the menu is closed and the key let go, so that
// it never breaks into what a reader is telling.
#include "support/modal.h"
#include "x11/mainwindowonx.h"

#include "canvas/canvasview.h"
#include "mainwindow/wiring.h"
#include "platform/heldkeys.h"
#include "platform/timercomponent.h"
#include "words/tipsport.h"

namespace kv::test {
namespace {

struct TipTimer : MainWindowOnX {
  bool tipShown() { return w->ports().tips->tipVisible(); }
  // The timer's time comes (on the test's clock) with nothing shown yet.
  void timeComes() {
    TimerComponent* timer = w->TipTimer();
    ASSERT_TRUE(timer);
    ASSERT_FALSE(tipShown());
    timer->setInterval(1000);
    timer->setEnabled(true);
    fakes->clock.advance(1000);
  }
  // A while longer on the test's clock, which the timer looks again by.
  void later() { fakes->clock.advance(2000); }
};

TEST_F(TipTimer, WaitsUntilTheMainMenuIsClosed) {
  ASSERT_TRUE(tabTo(w->controls().canvas));
  bool walked = false;
  whenPopupShown([&](QWidget*) {
    timeComes();
    later();
    EXPECT_FALSE(tipShown()) << "the tip came while the menu was open";
    ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
    walked = true;
  });
  ASSERT_TRUE(typeKey(QStringLiteral("Menu")));
  ASSERT_TRUE(waitUntil([&] { return walked && !QApplication::activePopupWidget(); }));
  later();
  EXPECT_TRUE(tipShown());
}

TEST_F(TipTimer, WaitsUntilTheHeldKeyIsLetGo) {
  ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("Right")}));
  ASSERT_TRUE(waitUntil([] { return anyKeyHeldDown().value_or(false); })) << "the server holds no key";
  timeComes();
  later();
  EXPECT_FALSE(tipShown()) << "the tip came while a key was held";
  ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("Right")}));
  ASSERT_TRUE(waitUntil([] { return !anyKeyHeldDown().value_or(true); }));
  later();
  EXPECT_TRUE(tipShown());
}

}  // namespace
}  // namespace kv::test
