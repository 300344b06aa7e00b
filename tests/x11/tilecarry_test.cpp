// A tile carried by keys typed through the X server, as a child carries it: an arrow key held
// down is repeated by the server, and a reader hears where the tile got to at the first press
// and once the key is let go, never during the hold, however busy the machine is (the test is
// meant to pass beside a load on every core as well).
#include "support/a11yevents.h"
#include "x11/mainwindowonx.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/tilefocus.h"
#include "fill/fillmath.h"

#include <QDeadlineTimer>
#include <cstdlib>

namespace kv::test {
namespace {

// The server repeats a held key here, as a child's desktop does; the other tests on its display
// go without (tests/support/xsession.sh).
struct TileCarryOnX : MainWindowOnX {
  void SetUp() override {
    MainWindowOnX::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(setKeyRepeat(true));
  }
  void TearDown() override {
    EXPECT_TRUE(setKeyRepeat(false));
    MainWindowOnX::TearDown();
  }
};

TEST_F(TileCarryOnX, AHeldArrowKeyIsHeardAtItsFirstPressAndOnceItIsLetGo) {
  ClearCanvas(canvasState());
  const TileRef ver = CanvasDrawTilvex(canvasState(), 400, 100, "ver", fill::PrefixBack, fill::PrefixFore);
  RecallFilter(canvasState(), KindAll);
  ASSERT_TRUE(tabTo(w->controls().canvas));
  ASSERT_TRUE(typeKeys({QStringLiteral("Down"), QStringLiteral("space")}));
  ASSERT_TRUE(waitUntil([&] { return canvasState().keyFocus.carrying; }));
  A11yEvents heard;
  const auto alertNames = [&] {
    QStringList names;
    for (const A11yShow& e : heard.alerts()) names << e.name;
    return names;
  };

  // Several holds, right and left in turn, each past the server's delay before it repeats and
  // past the canvas's quiet moment.
  constexpr int kHolds = 6;
  for (int hold = 0; hold < kHolds; ++hold) {
    SCOPED_TRACE(hold);
    const QString key = hold % 2 ? QStringLiteral("Left") : QStringLiteral("Right");
    const int from = ver->xLeft();
    heard.clear();
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), key}));
    // Held until the server has repeated it a few times, and a while longer.
    const bool repeated = waitUntil([&] { return std::abs(ver->xLeft() - from) >= 50; });
    waitUntil([] { return false; }, 800);
    const QStringList duringHold = alertNames();
    ASSERT_TRUE(xdotool({QStringLiteral("keyup"), key}));
    ASSERT_TRUE(repeated) << "the held key carried the tile from " << from << " to " << ver->xLeft() << " only";
    ASSERT_TRUE(waitUntil([&] { return alertNames().size() >= 2; })) << alertNames().join(" | ").toStdString();
    // Anything a late event would still bring is heard by then.
    waitUntil([] { return false; }, 1000);
    const QStringList names = alertNames();
    EXPECT_EQ(duringHold.size(), 1) << "heard during the hold: " << duringHold.join(" | ").toStdString();
    ASSERT_EQ(names.size(), 2) << names.join(" | ").toStdString();
    EXPECT_EQ(names[1], CarriedPlaceInWords(canvasState()));
  }

  // Esc puts the tile back: all the held keys' events were handled before it.
  heard.clear();
  ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
  ASSERT_TRUE(waitUntil([&] { return !canvasState().keyFocus.carrying; }));
  ASSERT_TRUE(waitUntil([&] { return heard.alerted(QString::fromUtf8("ver zurückgelegt")); }));
  EXPECT_EQ(alertNames(), QStringList{QString::fromUtf8("ver zurückgelegt")});
}

}  // namespace
}  // namespace kv::test
