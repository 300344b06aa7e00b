// The placers on the real canvas: the grid they keep between calls trusts the canvas's layout
// version, so every way a tile can move or go must change it.
#include <gtest/gtest.h>
#include "support/material.h"
#include "support/placerreference.h"

#include "fillhelpers.h"

namespace kv::test {
namespace {

struct PlacerOnCanvas : FillFixture {};

TEST_F(PlacerOnCanvas, LayoutVersionFollowsEveryChangeOfHeldTiles) {
  TileRef a = put(10, 40, "a", 0), b = put(100, 40, "b", 0);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool changes;
  };
  TileRef loose = std::make_shared<MorphemeTile>();
  MorphemeColl::Tiles snapshot = tiles().tiles();
  const Case cases[] = {
      {"tile appended", [] { put(200, 40, "c", 0); }, false},
      {"held tile set to its own place",
       [&] {
         a->setXLeft(10);
         a->setYTop(40);
       },
       false},
      {"tile outside any collection moved", [&] { loose->setXLeft(55); }, false},
      {"held tile moved across", [&] { a->setXLeft(11); }, true},
      {"held tile moved down", [&] { b->setYTop(41); }, true},
      {"tile removed", [] { tiles().Remove(3); }, true},
      {"collection replaced", [&] { tiles().assign(snapshot); }, true},
      {"collection emptied", [] { tiles().Clear(); }, true},
      {"removed tile moved", [&] { a->setXLeft(500); }, false},
      {"collection gone", [] { program().reset(); }, true},
  };
  for (const Case& c : cases) {
    const quint64 before = tileLayoutVersion();
    c.change();
    EXPECT_EQ(tileLayoutVersion() != before, c.changes) << c.what;
  }
}

// A spread's placements with the canvas changed behind the placer between calls: the first
// candidate the walk over every tile finds free is always the one taken.
TEST_F(PlacerOnCanvas, CanvasChangesBetweenCallsAreSeen) {
  host.size = QSize(1000, 1000);
  host.placerState().MaxPlaceTries = 10;
  auto drawX = [](int x) { return (x + 100) / 1000.0; };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"tile moved", [] { tiles().Item(1)->setXLeft(150); }},
      {"tile removed", [] { tiles().Remove(1); }},
      {"tile put back elsewhere",
       [] {
         TileRef t = tiles().Item(2);
         tiles().Remove(2);
         t->setXLeft(150);
         tiles().Add(t);
       }},
      {"nothing", [] {}},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    ClearCanvas(canvasState());
    for (int x : {400, 650}) {
      draws({drawX(x), 0.5});
      NoTilvexCollision2(host, 1, "A");
    }
    ASSERT_EQ(tiles().Count(), 2);
    change();
    int walk = -1;
    fakes.random.values.clear();
    for (int x : {150, 400, 650, 775}) {
      if (walk < 0 && !checkOverlapInList(host, x, 380, x + TileBoxRight, 380 + TileBoxBottom)) walk = x;
      fakes.random.values.push_back(drawX(x));
      fakes.random.values.push_back(0.5);
    }
    NoTilvexCollision2(host, 1, "C");
    EXPECT_EQ(tiles().Item(tiles().Count())->xLeft(), walk);
  }
}

}  // namespace
}  // namespace kv::test
