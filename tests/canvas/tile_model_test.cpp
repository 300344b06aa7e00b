// The tile, the collection, the counters and the undo ring as plain logic.
#include <gtest/gtest.h>

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/collbuffer.h"
#include "canvas/kindcounters.h"
#include "canvas/morphemecoll.h"
#include "canvas/morphemetile.h"
#include "canvas/tilefocus.h"
#include "canvas/tilesurface.h"
#include "platform/program.h"
#include "platform/settingsarea.h"
#include "support/fakes.h"

using namespace kv;

namespace {
TileRef tile(int x, int y, int w, const QString& text = QString(), WinColor back = StemBack) {
  auto t = std::make_shared<MorphemeTile>();
  t->setXLeft(x);
  t->setYTop(y);
  t->setExtent(w);
  t->setTxt(text);
  t->setBGColor(back);
  t->setTxtColor(textOfKind(kindOfColor(back)));
  return t;
}
}  // namespace

TEST(Tile, NewTileStartsEmptyAtOrigin) {
  MorphemeTile t;
  EXPECT_EQ(t.xLeft(), 0);
  EXPECT_EQ(t.yTop(), 0);
  EXPECT_EQ(t.Extent(), 0);
  EXPECT_EQ(t.right(), 0);
  EXPECT_EQ(t.bottom(), 25);
  EXPECT_FALSE(t.Selected());
  EXPECT_EQ(t.Canvas(), nullptr);
  // Width 0 draws nothing, even without a canvas.
  EXPECT_NO_THROW(t.Draw());
}

TEST(Tile, InsideIsStrictOnAllFourBorders) {
  auto t = tile(100, 50, 40);
  struct Case {
    int x, y;
    bool in;
  } cases[] = {
      {101, 51, true},  {139, 74, true}, {120, 60, true},  {100, 60, false}, {140, 60, false}, {120, 50, false},
      {120, 75, false}, {99, 60, false}, {141, 60, false}, {120, 49, false}, {120, 76, false},
  };
  for (const auto& c : cases) EXPECT_EQ(t->Inside(c.x, c.y), c.in) << c.x << "," << c.y;
  // Tiles of width 0 or 1 hold no point.
  for (int w : {0, 1}) {
    auto thin = tile(10, 10, w);
    for (int x = 9; x <= 12; ++x)
      for (int y = 9; y <= 36; ++y) EXPECT_FALSE(thin->Inside(x, y));
  }
}

TEST(Tile, MovingMovesTheHitBoxButANewTextKeepsTheWidth) {
  auto t = tile(100, 50, 40, "ab");
  t->setXLeft(200);
  t->setYTop(300);
  EXPECT_TRUE(t->Inside(201, 301));
  EXPECT_FALSE(t->Inside(101, 51));
  t->setTxt("a much longer text than before");
  EXPECT_EQ(t->Extent(), 40);
  EXPECT_FALSE(t->Inside(241, 310));
  EXPECT_THROW(t->setExtent(2147483647), std::overflow_error);
}

TEST(Tile, DrawsInKindColoursWithFrameOnlyWhenNotSelected) {
  TileSurface surf;
  surf.resize(QSize(200, 100));
  auto t = tile(10, 10, 60, "", StemBack);
  t->setCanvas(&surf);
  t->Draw();
  QImage img = surf.image();
  EXPECT_EQ(img.pixelColor(30, 20), QColor(255, 0, 0));      // box
  EXPECT_EQ(img.pixelColor(10, 20), QColor(255, 255, 255));  // white frame, left edge
  EXPECT_EQ(img.pixelColor(30, 35), QColor(255, 255, 255));  // bottom edge at yTop + 25
  EXPECT_EQ(img.pixelColor(9, 20), toQColor(CanvasBack));
  surf.clear();
  t->setSelected(true);
  t->Draw();
  img = surf.image();
  EXPECT_EQ(img.pixelColor(10, 20), QColor(255, 0, 0));  // no frame: the box reaches the edge
  t->DrawBAndW();
  img = surf.image();
  EXPECT_EQ(img.pixelColor(30, 20), QColor(255, 255, 255));
  t->setSelected(false);
  t->DrawBAndW();
  EXPECT_EQ(surf.image().pixelColor(10, 20), QColor(0, 0, 0));
  MorphemeTile noCanvas;
  noCanvas.setExtent(10);
  EXPECT_THROW(noCanvas.Draw(), std::logic_error);
}

// A copy (what a spread lays for a tile the undo ring holds) starts without the original's
// picture and shows the same one wherever it is drawn; whole redraws leave out the tiles beside
// the picture and still draw the others.
TEST(Tile, CopyShowsTheSamePictureAndRedrawsSkipOnlyTilesBesideThePicture) {
  CanvasState board;
  board.surface.resize(QSize(200, 100));
  auto t = tile(10, 10, 60, QStringLiteral("Haus"), StemBack);
  t->setCanvas(&board.surface);
  t->Draw();
  const QImage first = board.surface.image().copy(10, 10, 61, 26);
  auto copy = std::make_shared<MorphemeTile>(*t);
  copy->setXLeft(120);
  copy->setYTop(60);
  auto beside = tile(300, 10, 60, QStringLiteral("Baum"), StemBack);
  beside->setCanvas(&board.surface);
  board.MorphemeColl.Add(copy);
  board.MorphemeColl.Add(beside);
  CanvasRedrawAll(board);
  const QImage img = board.surface.image();
  EXPECT_EQ(img.copy(120, 60, 61, 26), first);
  EXPECT_EQ(img.pixelColor(30, 20), toQColor(CanvasBack));  // the old place erased
}

TEST(Tile, BackgroundPictureStaysUnderTheTilesThroughClearAndGrowth) {
  TileSurface surf;
  surf.resize(QSize(100, 60));
  QImage picture(150, 80, QImage::Format_RGB32);
  picture.fill(QColor(0, 200, 0));
  surf.setBackground(picture);
  auto t = tile(10, 10, 40, "", StemBack);
  t->setCanvas(&surf);
  t->Draw();
  EXPECT_EQ(surf.image().pixelColor(30, 20), QColor(255, 0, 0));
  EXPECT_EQ(surf.image().pixelColor(80, 50), QColor(0, 200, 0));
  surf.clear();
  EXPECT_EQ(surf.image().pixelColor(30, 20), QColor(0, 200, 0));
  t->Draw();
  // Growing shows more of the picture, and the back colour beyond its edge.
  surf.resize(QSize(200, 100));
  EXPECT_EQ(surf.image().pixelColor(30, 20), QColor(255, 0, 0));
  EXPECT_EQ(surf.image().pixelColor(140, 70), QColor(0, 200, 0));
  EXPECT_EQ(surf.image().pixelColor(160, 90), toQColor(CanvasBack));
  surf.setBackground(QImage());
  EXPECT_EQ(surf.image().pixelColor(80, 50), toQColor(CanvasBack));
}

TEST(Tile, KindIsToldByBackColourAlone) {
  EXPECT_EQ(kindOfColor(255), KindStem);
  EXPECT_EQ(kindOfColor(0xFFFF), KindPrefix);
  EXPECT_EQ(kindOfColor(0xFF0000), KindSuffix);
  EXPECT_EQ(kindOfColor(0xFFFFFF), -1);
  EXPECT_EQ(kindOfColor(CanvasBack), -1);
  EXPECT_EQ(toQColor(0xFF0000), QColor(0, 0, 255));
  EXPECT_EQ(inputBoxKind(KindStem), 2);
  EXPECT_EQ(inputBoxKind(KindPrefix), 1);
  EXPECT_EQ(inputBoxKind(KindSuffix), 3);
}

TEST(Tile, WidthIsRegularTextWidthPlusTen) {
  EXPECT_EQ(TileExtent(""), 10);
  const int w = TileExtent("Haus");
  EXPECT_GT(w, 20);
  EXPECT_LT(w, 45);
  EXPECT_GT(TileExtent("Hausmeister"), w);
}

TEST(Collection, HitTestsFindTheEarliestTileUnderThePoint) {
  MorphemeColl c;
  c.Add(tile(0, 0, 50, "a"));
  c.Add(tile(20, 10, 50, "b"));  // overlaps a
  c.Add(tile(200, 0, 50, "c"));
  EXPECT_EQ(c.firstAt(25, 15), 1);
  EXPECT_EQ(c.firstAt(60, 20), 2);
  EXPECT_EQ(c.firstAt(225, 10), 3);
  EXPECT_EQ(c.firstAt(50, 20), 2);  // right border of a belongs to b only
  EXPECT_EQ(c.firstAt(150, 10), 0);
  c.Remove(1);
  EXPECT_EQ(c.firstAt(25, 15), 1);
  EXPECT_EQ(c.Item(1)->txt(), "b");
}

TEST(Counters, FormsKeepTextsAndNeverGoBelowZero) {
  KindCounters k;
  int changes = 0;
  k.onChanged = [&] { ++changes; };
  k.addOne(KindStem);
  k.addOne(KindStem);
  k.addOne(KindPrefix);
  EXPECT_EQ(k.caption(KindStem), "2");
  k.subtractOne(KindSuffix);  // at 0 it stays 0
  EXPECT_EQ(k.caption(KindSuffix), "0");
  ASSERT_TRUE(k.updateTotal());
  EXPECT_EQ(k.caption(KindAll), "3");
  k.setCaption(KindStem, "32767");
  EXPECT_FALSE(k.updateTotal());  // a 16-bit overflow keeps the old total
  EXPECT_EQ(k.caption(KindAll), "3");
  k.setCaption(KindSuffix, "abc");
  EXPECT_EQ(k.value(KindSuffix), 0);
  EXPECT_GT(changes, 0);

  MorphemeColl c;
  for (int i = 0; i < 3; ++i) c.Add(tile(i * 50, 0, 40, "s", StemBack));
  for (int i = 0; i < 2; ++i) c.Add(tile(i * 50, 100, 40, "p", PrefixBack));
  c.Add(tile(0, 200, 40, "x", 0x123456));  // no kind: counted nowhere
  k.recount(c);
  EXPECT_EQ(k.caption(KindStem), "3");
  EXPECT_EQ(k.caption(KindPrefix), "2");
  EXPECT_EQ(k.caption(KindSuffix), "0");
  EXPECT_EQ(k.caption(KindAll), "5");
}

TEST(UndoRing, WorkedSequenceOfSixSnapshots) {
  CollBuffer b;
  MorphemeColl c;
  std::vector<TileRef> made;
  auto state = [&](int n) {  // state Sn: n tiles
    c.Clear();
    for (int i = 0; i < n; ++i) c.Add(made[size_t(i)]);
  };
  for (int i = 0; i < 10; ++i) made.push_back(tile(i * 50, 0, 40));
  state(0);
  b.clear(c);
  EXPECT_FALSE(b.CanUndo());
  EXPECT_FALSE(b.CanRedo());
  for (int n = 1; n <= 6; ++n) {
    state(n);
    b.set(c);
    EXPECT_TRUE(b.CanUndo());
    EXPECT_FALSE(b.CanRedo());
  }
  // The ring keeps six states: five undos walk back S5..S1; the last one offers no further undo.
  for (int n = 5; n >= 1; --n) {
    EXPECT_EQ(int(b.undo().size()), n);
    EXPECT_EQ(b.CanUndo(), n != 1);
    EXPECT_TRUE(b.CanRedo());
  }
  for (int n = 2; n <= 6; ++n) {
    EXPECT_EQ(int(b.redo().size()), n);
    EXPECT_TRUE(b.CanUndo());
    EXPECT_EQ(b.CanRedo(), n != 6);
  }
  // Two undos show S4; a new snapshot takes the place after it and S5, S6 are gone: undo goes
  // back to S4, redo forward to the new state and no further.
  b.undo();
  EXPECT_EQ(int(b.undo().size()), 4);
  state(9);
  b.set(c);
  EXPECT_FALSE(b.CanRedo());
  EXPECT_EQ(int(b.undo().size()), 4);
  EXPECT_EQ(int(b.redo().size()), 9);
  EXPECT_FALSE(b.CanRedo());
}

TEST(UndoRing, SnapshotsShareTilesSoInPlaceChangesAreNotUndone) {
  CollBuffer b;
  MorphemeColl c;
  auto t = tile(10, 10, 40, "a");
  c.Add(t);
  b.clear(c);
  c.Add(tile(100, 10, 40, "b"));
  b.set(c);
  t->setXLeft(300);  // dragged after the snapshot
  const auto& back = b.undo();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->xLeft(), 300);
}

// A board of two rows, as a learner lays a word:   ver  kauf  en
//                                                  ab   lauf
// with a wider tile far off to the lower right, one far below whose centre lies left of "ver",
// one far off to the right and a little lower, and a wide one below "en" that reaches under it.
TEST(TileFocus, ArrowsReachTheNearestTileThatWay) {
  const TileRef ver = tile(100, 100, 40, "ver"), kauf = tile(150, 100, 50, "kauf"), en = tile(210, 100, 30, "en");
  const TileRef ab = tile(100, 140, 30, "ab"), lauf = tile(150, 140, 50, "lauf");
  const TileRef far = tile(400, 400, 80, "Zuckerwatte");
  const TileRef low = tile(60, 518, 30, "tief");
  const TileRef right = tile(700, 160, 30, "weit");
  const TileRef wide = tile(230, 200, 120, "Wortbaustein");
  // Lower and a little to the right: a nearer gap than "kauf" across, yet off the row.
  const TileRef below = tile(145, 128, 20, "x");
  const std::vector<TileRef> tiles{ver, kauf, en, ab, lauf, far, low, right, wide};
  struct Case {
    TileRef from;
    KeyDirection d;
    TileRef to;
  };
  const Case cases[] = {
      {ver, KeyDirection::Right, kauf},
      {kauf, KeyDirection::Right, en},
      {en, KeyDirection::Left, kauf},
      {ver, KeyDirection::Down, ab},
      {kauf, KeyDirection::Down, lauf},
      {lauf, KeyDirection::Up, kauf},
      // Off the row, the nearest beyond: up a row before far down.
      {lauf, KeyDirection::Right, en},
      // Only tiles within 45 degrees of the arrow count, or those in the row (or column)
      // itself: a tile far to the side is no step that way, however far it lies ahead.
      {en, KeyDirection::Right, right},
      {ver, KeyDirection::Left, nullptr},
      {ab, KeyDirection::Left, nullptr},
      {far, KeyDirection::Left, low},
      {right, KeyDirection::Down, nullptr},
      {en, KeyDirection::Down, wide},
      {wide, KeyDirection::Right, right},
      {ver, KeyDirection::Up, nullptr},
      {far, KeyDirection::Down, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestTileToward(tiles, *c.from, c.d), c.to)
        << c.from->txt().toStdString() << " " << int(c.d) << " -> " << (c.to ? c.to->txt().toStdString() : "none");
  std::vector<TileRef> withBelow = tiles;
  withBelow.push_back(below);
  EXPECT_EQ(NearestTileToward(withBelow, *ver, KeyDirection::Right), kauf);
}

// Where a tile lies, said as a child says it: by the thirds of the board its centre is in.
TEST(TileFocus, APlaceIsSaidByTheThirdsOfTheBoard) {
  const QSize area(900, 600);
  const struct {
    int x, y;
    const char* said;
  } cases[] = {
      {10, 10, "oben links"},          {430, 10, "oben in der Mitte"},   {850, 10, "oben rechts"},
      {10, 280, "in der Mitte links"}, {430, 280, "in der Mitte"},       {850, 280, "in der Mitte rechts"},
      {10, 560, "unten links"},        {430, 560, "unten in der Mitte"}, {850, 560, "unten rechts"},
      {270, 180, "oben links"},        {1200, 900, "unten rechts"},  // the centre decides; beyond: the edge
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceInWords(*tile(c.x, c.y, 40), area), QString::fromUtf8(c.said)) << c.x << "," << c.y;
}

// A tile the keys carry is said by its place and by the tile it would cover if put down there,
// the topmost under its centre, also one that it hides wholly; only a carried tile is said.
TEST(TileFocus, ACarriedTileIsSaidByItsPlaceAndTheTileItIsOver) {
  test::TempEnv env;
  test::Fakes fakes;
  CanvasState board;
  board.surface.resize(QSize(900, 600));
  board.filter = KindAll;
  CanvasDrawTilvex(board, 400, 300, "kauf", StemBack, textOfKind(KindStem));
  CanvasDrawTilvex(board, 420, 300, "be", PrefixBack, textOfKind(KindPrefix));
  CanvasDrawTilvex(board, 700, 500, "ung", SuffixBack, textOfKind(KindSuffix));
  const TileRef ver = CanvasDrawTilvex(board, 20, 20, "ver", PrefixBack, textOfKind(KindPrefix));
  CanvasDrawTilvex(board, 60, 500, "zusammen", PrefixBack, textOfKind(KindPrefix));
  board.keyFocus.tile = ver;
  EXPECT_EQ(CarriedPlaceInWords(board), QString());
  board.keyFocus.carrying = true;
  // Where the carried tile's centre is put.
  const struct {
    int x, y;
    const char* said;
  } cases[] = {
      {40, 30, "oben links"},
      {425, 310, "in der Mitte, über be"},      // over kauf and be: be, drawn last, lies on top
      {405, 310, "in der Mitte, über kauf"},    // over kauf's left end only
      {398, 310, "in der Mitte"},               // its centre beside kauf: nothing under it
      {710, 512, "unten rechts, über ung"},     // covering ung
      {90, 512, "unten links, über zusammen"},  // wholly over zusammen, drawn after it
  };
  for (const auto& c : cases) {
    ver->setXLeft(c.x - ver->Extent() / 2);
    ver->setYTop(c.y - MorphemeTile::Height / 2);
    EXPECT_EQ(CarriedPlaceInWords(board), QString::fromUtf8(c.said)) << c.x << "," << c.y;
    // Carried in the proxy over all others, the tile keeps the keys wherever it is.
    EXPECT_EQ(FocusedTile(board), ver) << c.x << "," << c.y;
  }
  // Hidden by the filter, a tile is not there to cover.
  ver->setXLeft(700);
  board.filter = KindPrefix;
  EXPECT_EQ(CarriedPlaceInWords(board), QStringLiteral("unten rechts"));
  board.filter = KindAll;
  // On its way to the word box it is over the word box, wherever it was picked up.
  board.drag.toWordBox = true;
  EXPECT_EQ(CarriedPlaceInWords(board), QString::fromUtf8("über dem Wortfeld"));
}

TEST(TileFocus, FocusStartsInReadingOrderFollowsTheFilterAndStaysWithACarriedTile) {
  test::TempEnv env;
  test::Fakes fakes;
  CanvasState board;
  board.filter = KindAll;
  const TileRef lauf = CanvasDrawTilvex(board, 300, 100, "lauf", StemBack, textOfKind(KindStem));
  const TileRef ver = CanvasDrawTilvex(board, 100, 100, "ver", PrefixBack, textOfKind(KindPrefix));
  const TileRef ung = CanvasDrawTilvex(board, 50, 300, "ung", SuffixBack, textOfKind(KindSuffix));
  EXPECT_EQ(FocusedTile(board), nullptr);
  EXPECT_EQ(MoveTileFocus(board, KeyDirection::Left), ver);  // top row first, from the left
  EXPECT_EQ(MoveTileFocus(board, KeyDirection::Right), lauf);
  EXPECT_EQ(FocusedTile(board), lauf);
  board.keyFocus.carrying = true;
  EXPECT_EQ(MoveTileFocus(board, KeyDirection::Left), lauf);
  board.keyFocus.carrying = false;
  // A tile the filter hides has no focus: the keys go on from the first shown tile.
  board.filter = KindSuffix;
  EXPECT_EQ(FocusedTile(board), nullptr);
  EXPECT_EQ(MoveTileFocus(board, KeyDirection::Up), ung);
  // A removed tile loses it.
  board.filter = KindAll;
  CanvasEraseTile(board, ung);
  EXPECT_EQ(FocusedTile(board), nullptr);
  EXPECT_EQ(CarryStep(QPoint(10, 20), KeyDirection::Up, 10), QPoint(10, 10));
  EXPECT_EQ(CarryStep(QPoint(10, 20), KeyDirection::Right, 1), QPoint(11, 20));
}

// On a screen at twice the scale the drawing and the tiles' pictures are made at that ratio:
// the letters get their own pixels instead of each pixel of the plain drawing doubled.
TEST(Tile, DrawnAtTheScreensPixelRatioTheLettersAreSharp) {
  test::TempEnv env;
  test::Fakes fakes;
  auto drawn = [](qreal dpr) {
    CanvasState board;
    board.surface.resize(QSize(200, 100));
    board.surface.setDevicePixelRatio(dpr);
    CanvasDrawTilvex(board, 20, 30, "Wald", StemBack, textOfKind(KindStem));
    return board.surface.image();
  };
  const QImage plain = drawn(1), sharp = drawn(2);
  EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
  EXPECT_EQ(sharp.size(), QSize(400, 200));
  // The tile stands where it stands at the plain ratio, edge for edge.
  const QColor back = toQColor(StemBack);
  EXPECT_EQ(sharp.pixelColor(2 * 30, 2 * 32), back);
  EXPECT_NE(sharp.pixelColor(2 * 19, 2 * 32), back);
  // The letters: the sharp drawing is not the plain one with its pixels doubled.
  const QRect letters(2 * 22, 2 * 35, 2 * 25, 2 * 12);
  const QImage doubled = plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  int differing = 0;
  for (int y = letters.top(); y <= letters.bottom(); ++y)
    for (int x = letters.left(); x <= letters.right(); ++x) differing += sharp.pixel(x, y) != doubled.pixel(x, y);
  EXPECT_GT(differing, letters.width() * letters.height() / 20);
  // Each 2x2 block of a doubled drawing is one colour; in the sharp one many are not.
  int mixedBlocks = 0;
  for (int y = letters.top(); y < letters.bottom(); y += 2)
    for (int x = letters.left(); x < letters.right(); x += 2)
      mixedBlocks += sharp.pixel(x, y) != sharp.pixel(x + 1, y) || sharp.pixel(x, y) != sharp.pixel(x, y + 1);
  EXPECT_GT(mixedBlocks, 10);
}
