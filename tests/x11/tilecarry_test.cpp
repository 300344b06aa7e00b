// A tile carried by keys typed through the X server, as a child carries it: an arrow key held
// down is repeated by the server, and a reader hears where the tile got to at the first press
// and as the key is let go, not at each repeat.
#include "support/a11yevents.h"
#include "x11/mainwindowonx.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/tilefocus.h"
#include "fill/fillmath.h"

namespace kv::test {
namespace {

struct TileCarryOnX : MainWindowOnX {};

TEST_F(TileCarryOnX, AHeldArrowKeyIsHeardAtItsFirstPressAndAsItIsLetGo) {
  ClearCanvas(canvasState());
  const TileRef ver = CanvasDrawTilvex(canvasState(), 100, 100, "ver", fill::PrefixBack, fill::PrefixFore);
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

  ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("Right")}));
  // Held until the server has repeated it a few times.
  const bool repeated = waitUntil([&] { return ver->xLeft() >= 150; });
  ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("Right")}));
  ASSERT_TRUE(repeated) << "the held key carried the tile to " << ver->xLeft() << " only";
  ASSERT_TRUE(waitUntil([&] { return alertNames().size() >= 2; })) << alertNames().join(" | ").toStdString();
  const QString letGo = CarriedPlaceInWords(canvasState());
  // Esc puts the tile back: all the held key's events were handled before it.
  ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
  ASSERT_TRUE(waitUntil([&] { return !canvasState().keyFocus.carrying; }));
  ASSERT_TRUE(waitUntil([&] { return heard.alerted(QString::fromUtf8("ver zurückgelegt")); }));
  const QStringList names = alertNames();
  ASSERT_EQ(names.size(), 3) << names.join(" | ").toStdString();
  EXPECT_EQ(names[0], QStringLiteral("oben links"));
  EXPECT_EQ(names[1], letGo);
  EXPECT_EQ(names[2], QString::fromUtf8("ver zurückgelegt"));
}

}  // namespace
}  // namespace kv::test
