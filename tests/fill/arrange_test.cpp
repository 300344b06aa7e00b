/*
 * Tests the fill module's arranging operations: random dealing, binary sorting, grid line-up,
 * shuffling, spreading without overlap, random stems with replacement, and undo after a spread.
 * The pure helpers are checked directly. The Arrange fixture lays twelve tiles of three kinds at
 * known places, and each test then runs one operation through the host. It checks tile order,
 * object identity, positions and the kind buttons' captions. Fake random draws, prompt answers and
 * the host's pump callback let a test steer candidates, decline a question, or cancel or close the
 * window partway through a spread.
 */
#include <gtest/gtest.h>
#include "support/material.h"

#include "fill/fillmath.h"
#include "fill/fillops.h"
#include "fillhelpers.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"

#include <algorithm>

using namespace kv;
using namespace kv::test;

namespace {

// Fixture built on FillFixture that adds a known twelve-tile layout and a check that the kind
// captions agree with a fresh count of the canvas.
struct Arrange : FillFixture {
  // Twelve tiles of all kinds at distinct places, in a known order.
  std::vector<TileRef> twelve() {
    std::vector<TileRef> v;
    const char* texts[12] = {"Haus", "ver", "Baum", "ung", "Kind", "be", "Rad", "lich", "Tag", "ent", "Weg", "heit"};
    const int kinds[12] = {0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 0, 2};
    // Tile i sits at (50 i, 40 + 7 i), so tile 5 lies at (250, 75). Kinds cycle 0, 1, 0, 2, which
    // gives six stems of kind 0 and three tiles each of kinds 1 and 2.
    for (int i = 0; i < 12; ++i) v.push_back(put(50 * i, 40 + 7 * i, QLatin1String(texts[i]), kinds[i]));
    // Recounting here makes the captions match the new tiles before any operation runs, so later
    // checks such as caption(0) == "6" start from a true count.
    canvasState().counters.recount(tiles());
    return v;
  }
  // The kind buttons' captions say what a walk over the canvas counts.
  void expectCountsOfTheCanvas() {
    // A separate counter, recounted from scratch, shows whether an operation left the fixture's
    // own counters stale.
    KindCounters walked;
    walked.recount(tiles());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(caption(k), walked.caption(k)) << k;
  }
};

}  // namespace

// RandomArray deals each index below n exactly once, and the fake's draws choose which remaining
// entry comes next.
TEST(FillMath, RandomArrayDealsEachIndexOnce) {
  test::FakeRandom r;
  r.fallback = 0.0;  // always the first entry left: the identity
  EXPECT_EQ(fill::RandomArray(r, 4), (std::vector<int>{0, 1, 2, 3}));
  r.fallback = 0.99;  // CLng(0.99 * r + 1) is capped at r: always the last entry left
  EXPECT_EQ(fill::RandomArray(r, 4), (std::vector<int>{3, 2, 1, 0}));
  r.values = {0.5, 0.2, 0.9};  // CLng(2.5) rounds to even: the second of 3, then CLng(1.4): the first of 2
  EXPECT_EQ(fill::RandomArray(r, 3), (std::vector<int>{1, 0, 2}));
  // A length of zero yields an empty deal.
  EXPECT_TRUE(fill::RandomArray(r, 0).empty());
}

// The sort compares code units, so capitals come before lower case and the non-ASCII "Ähre" and
// "ßen" come after every ASCII word.
TEST(FillMath, BinarySortPutsCapitalsFirstAndUmlautsLast) {
  QStringList l{"zebra", "Ähre", "Rad", "rad", "Ab", "A", "a", "ßen", "Zahn"};
  fill::sortBinary(l);
  EXPECT_EQ(l, (QStringList{"A", "Ab", "Rad", "Zahn", "a", "rad", "zebra", "Ähre", "ßen"}));
}

TEST(FillMath, LineUpGridPlaces) {
  // The grid's columns are 5, and its horizontal space, vertical space and top are each 100. Slot
  // j lands at x = (j % 5) * 100 and y = (j / 5) * 100 + 100, so slot 11 maps to (100, 300).
  fill::LineUpGrid g{5, 100, 100, 100};
  struct Case {
    long long j;
    int x, y;
  };
  for (const Case& c : {Case{0, 0, 100}, Case{4, 400, 100}, Case{5, 0, 200}, Case{6, 100, 200}, Case{11, 100, 300}}) {
    EXPECT_EQ(g.place(c.j).x, c.x) << c.j;
    EXPECT_EQ(g.place(c.j).y, c.y) << c.j;
  }
  g.columns = 0;  // no column count: one column
  EXPECT_EQ(g.place(3).x, 0);
  // With one column every slot gets its own row: slot 3 lands at y = 3 * 100 + 100 = 400.
  EXPECT_EQ(g.place(3).y, 400);
  g.columns = 1;
  g.vSpace = 999;  // rows beyond the 16-bit canvas stop at its edge instead of wrapping
  EXPECT_EQ(g.place(500).y, 32767);
}

// Only stems are shuffled here, and the setting makes them lower case.
TEST_F(Arrange, ShuffleOfOneKindKeepsPlacesCountsAndTexts) {
  auto before = twelve();
  settings().setCheck(QStringLiteral("LCaseOnShuffle"), 1);
  fakes.random.fallback = 0.99;  // the reversed deal
  ShuffleAllTilvex(host);
  ASSERT_EQ(tiles().Count(), 12);
  // The reversed deal turns the stems Haus, Baum, Kind, Rad, Tag, Weg into weg, tag, rad, kind,
  // baum, haus. Each stem still sits where the old tile in its slot stood.
  EXPECT_EQ(textsOf(0), (QStringList{"weg", "tag", "rad", "kind", "baum", "haus"}));
  for (int i = 0; i < 12; ++i) {
    const TileRef& t = tiles().Item(i + 1);
    EXPECT_EQ(t->xLeft(), before[i]->xLeft());
    EXPECT_EQ(t->yTop(), before[i]->yTop());
    EXPECT_EQ(t->kind(), before[i]->kind());
    // Stems are new tiles; the others are the very same.
    EXPECT_EQ(t == before[i], t->kind() != 0) << i;
  }
  // caption(0) counts stems and caption(3) counts all tiles, and a shuffle changes neither.
  EXPECT_EQ(caption(0), QStringLiteral("6"));
  EXPECT_EQ(caption(3), QStringLiteral("12"));
}

TEST_F(Arrange, AffixShufflesLowerCaseAndShuffleAllKeepsObjectsAndCase) {
  put(0, 0, QStringLiteral("Ver"), 1);
  put(60, 0, QStringLiteral("Be"), 1);
  put(120, 0, QStringLiteral("Ung"), 2);
  put(180, 0, QStringLiteral("Haus"), 0);
  canvasState().counters.recount(tiles());
  const auto objects = tiles().tiles();
  fakes.random.fallback = 0.99;
  // Shuffling all kinds swaps texts among the existing objects within each kind and keeps their
  // case. The reversed deal turns Ver, Be into Be, Ver, and the lone suffix stays put.
  ShuffleAllMorpheme(host);
  EXPECT_EQ(tiles().tiles(), objects);
  EXPECT_EQ(textsOf(1), (QStringList{"Be", "Ver"}));
  EXPECT_EQ(textsOf(2), QStringList{"Ung"});

  // The prefix shuffle reverses Be, Ver back and lowers their case. It lays new objects, unlike
  // the shuffle of all kinds.
  ShuffleAllPrefix(host);
  EXPECT_EQ(textsOf(1), (QStringList{"ver", "be"}));
  EXPECT_NE(tiles().Item(1), objects[0]);
  ShuffleAllSuffix(host);
  EXPECT_EQ(textsOf(2), QStringList{"ung"});
  // The suffix shuffle leaves stems untouched.
  EXPECT_EQ(textsOf(0), QStringList{"Haus"});
}

TEST_F(Arrange, SortStemsAscendingAndDropRepeatedStems) {
  const char* texts[] = {"zebra", "Ähre", "Rad", "rad", "Ab", "A", "a"};
  int x = 0;
  for (const char* t : texts) put(x += 45, 300, QString::fromUtf8(t), 0);
  put(5, 5, QStringLiteral("a"), 1);  // a prefix never clashes with a stem

  // Sorting stems keeps every text, including those that differ only in case.
  LineUpTilvexes(host, true, false);
  EXPECT_EQ(textsOf(0), (QStringList{"A", "Ab", "Rad", "a", "rad", "zebra", "Ähre"}));

  // Dropping repeats removes "a" and "rad", because "A" and "Rad" come first and the comparison
  // ignores case. Only stems are compared with each other.
  LineUpTilvexes(host, true, true);
  EXPECT_EQ(textsOf(0), (QStringList{"A", "Ab", "Rad", "zebra", "Ähre"}));
  EXPECT_EQ(textsOf(1), QStringList{"a"});
}

TEST_F(Arrange, LineUpPutsStemsOnTheGridInOrder) {
  settings().setText(QStringLiteral("ColumnsOnLineUp"), QStringLiteral("5"));
  settings().setText(QStringLiteral("HorizSpaceOnLineUp"), QStringLiteral("100"));
  settings().setText(QStringLiteral("VertSpaceOnLineUp"), QStringLiteral("100"));
  // The settings are stored as text, and these values give the same grid as the LineUpGrid test.
  settings().setText(QStringLiteral("StartPosTopOnLineUp"), QStringLiteral("100"));
  auto before = twelve();
  // Pressing the prefix button first shows that the line-up leaves the pressed kind alone.
  PressKindButton(canvasState(), KindPrefix);
  LineUpTilvexes(host, false, false);
  ASSERT_EQ(tiles().Count(), 12);
  int j = 0;
  for (int i = 0; i < 12; ++i) {
    const TileRef& t = tiles().Item(i + 1);
    EXPECT_EQ(t->txt(), before[i]->txt());
    if (t->kind() == 0) {
      // The j-th stem in list order takes grid slot j as a new object, while affixes keep their
      // object and their old x of 50 i.
      EXPECT_EQ(t->xLeft(), (j % 5) * 100);
      EXPECT_EQ(t->yTop(), (j / 5) * 100 + 100);
      EXPECT_NE(t, before[i]);
      ++j;
    } else {
      EXPECT_EQ(t, before[i]);
      EXPECT_EQ(t->xLeft(), 50 * i);
    }
  }
  EXPECT_EQ(PressedKind(canvasState()), KindPrefix);

  // Sorted first: the grid reads alphabetically.
  LineUpTilvexes(host, true, false);
  EXPECT_EQ(textsOf(0), (QStringList{"Baum", "Haus", "Kind", "Rad", "Tag", "Weg"}));
  // Stems keep their list positions (items 1, 3, 5, ...) but take grid slots in sorted order. Item
  // 1 is therefore Baum in slot 0, and item 3 is Haus in slot 1.
  EXPECT_EQ(tiles().Item(1)->xLeft(), 0);
  EXPECT_EQ(tiles().Item(3)->xLeft(), 100);
}

TEST_F(Arrange, StoppedSpreadPutsTheRestBackWhereItWas) {
  auto before = twelve();
  varied();
  host.onPump = [&] {
    // The first caption is "Bitte warten...", so seven captions mean six tiles have been placed.
    if (host.captions.size() == 7) host.cancel = true;  // "X" after the sixth tile
  };
  SpreadAllMorpheme(host, false);
  ASSERT_EQ(tiles().Count(), 12);
  EXPECT_EQ(host.captions.back(), QStringLiteral("6 von 12 Morphemen platziert"));
  // The tiles the spread did not reach keep their objects and places.
  for (int i = 6; i < 12; ++i) {
    EXPECT_EQ(tiles().Item(i + 1), before[i]) << i;
    EXPECT_EQ(tiles().Item(i + 1)->xLeft(), 50 * i);
  }
  EXPECT_EQ(caption(0), QStringLiteral("6"));
  EXPECT_EQ(caption(3), QStringLiteral("12"));
  // After a stop the busy state is cleared, the controls are enabled again, and the stop button
  // and progress are hidden.
  EXPECT_FALSE(host.xVisible);
  EXPECT_FALSE(fillBusy(host));
  EXPECT_TRUE(host.views.back().controlsEnabled);
  EXPECT_FALSE(host.views.back().progressVisible);
  EXPECT_FALSE(host.views.back().busy);

  // The stop asked for last time does not stop the next spread.
  host.onPump = nullptr;
  // A stop flag left over from the last spread would end this one at once, so the full count shows
  // it was reset.
  SpreadAllMorpheme(host, false);
  EXPECT_EQ(host.captions.back(), QStringLiteral("12 von 12 Morphemen platziert"));
}

TEST_F(Arrange, DeclinedQuestionKeepsEveryTile) {
  auto before = twelve();
  host.placerState().MaxPlaceTries = 20;
  host.size = QSize(1, 1);  // every candidate falls on the same place: one tile fits
  fakes.prompts.answerButton(AnsNo);
  SpreadAllMorpheme(host, false);
  // The shortfall is reported once, and declining keeps the tiles as they were except the one that
  // was placed.
  ASSERT_EQ(asked(PromptKind::StandardMessage), 1);
  EXPECT_TRUE(fakes.prompts.asked[0].text.startsWith(QStringLiteral("Ich habe 1 Morphem ohne Überdeckung platziert.")));
  ASSERT_EQ(tiles().Count(), 12);
  EXPECT_EQ(tiles().Item(1)->xLeft(), 40);
  EXPECT_EQ(tiles().Item(1)->yTop(), 98);
  for (int i = 1; i < 12; ++i) EXPECT_EQ(tiles().Item(i + 1), before[i]);
  EXPECT_EQ(caption(3), QStringLiteral("12"));
  expectCountsOfTheCanvas();
}

TEST_F(Arrange, FullSpreadLeavesNoOverlapAndDropsRepeatsWhenAsked) {
  twelve();
  varied();
  // A stem whose text repeats the prefix "ver" regardless of case, added as a thirteenth tile.
  put(600, 600, QStringLiteral("Ver"), 0);  // repeats the prefix "ver"
  canvasState().counters.recount(tiles());
  SpreadAllMorpheme(host, true);
  ASSERT_EQ(tiles().Count(), 12);
  EXPECT_FALSE(textsOf(0).contains(QStringLiteral("Ver")));
  const auto& v = tiles().tiles();
  for (size_t a = 0; a < v.size(); ++a)
    for (size_t b = a + 1; b < v.size(); ++b)
      EXPECT_FALSE(candidateMeetsTile(v[a]->xLeft(), v[a]->yTop(), v[b]->xLeft(), v[b]->yTop(),
                                      v[b]->xLeft() + morphemeBoxWidth(v[b]->BGColor(), v[b]->txt()),
                                      v[b]->yTop() + 25))
          << a << " " << b;
  EXPECT_EQ(caption(0), QStringLiteral("6"));
  EXPECT_EQ(caption(3), QStringLiteral("12"));
  expectCountsOfTheCanvas();
  EXPECT_EQ(host.captions.front(), QStringLiteral("Bitte warten..."));
  EXPECT_EQ(host.captions.back(), QStringLiteral("12 von 12 Morphemen platziert"));
  // A full placement asks no question.
  EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST_F(Arrange, SpreadOfStemsKeepsAffixesAndOrder) {
  auto before = twelve();
  varied();
  // Spreading only stems lays new stem objects but keeps affixes and the list order.
  SpreadMorpheme(host, StemBack);
  ASSERT_EQ(tiles().Count(), 12);
  for (int i = 0; i < 12; ++i) {
    const TileRef& t = tiles().Item(i + 1);
    EXPECT_EQ(t->txt(), before[i]->txt());
    if (t->kind() == 0) {
      EXPECT_NE(t, before[i]);
    } else
      EXPECT_EQ(t, before[i]);
  }
  EXPECT_EQ(caption(0), QStringLiteral("6"));
}

TEST_F(Arrange, RandomStemsAndReplacement) {
  PressKindButton(canvasState(), KindPrefix);
  // index, x, y for each stem.
  draws({0.5, 0.0, 0.0});
  // Three stems are added while the prefix button stays pressed, and the stem caption rises to 3.
  AddRandomTilvex(host, 3);
  ASSERT_EQ(tiles().Count(), 3);
  EXPECT_EQ(tiles().Item(1)->txt(), QStringLiteral("stem10"));
  EXPECT_EQ(tiles().Item(1)->xLeft(), 100);
  EXPECT_EQ(tiles().Item(1)->yTop(), 380);
  EXPECT_EQ(caption(0), QStringLiteral("3"));
  EXPECT_EQ(PressedKind(canvasState()), KindPrefix);
  // A count of zero adds nothing.
  AddRandomTilvex(host, 0);
  EXPECT_EQ(tiles().Count(), 3);

  const auto objects = tiles().tiles();
  std::vector<QPoint> places;
  for (const auto& t : objects) places.push_back({t->xLeft(), t->yTop()});
  draws({0.0, 0.05, 0.95});
  // Replacing keeps every object and place but draws new texts: the draws 0.0, 0.05 and 0.95 yield
  // stem0, stem1 and stem19.
  ReplaceAllTilvex(host);
  EXPECT_EQ(tiles().tiles(), objects);
  EXPECT_EQ(textsOf(0), (QStringList{"stem0", "stem1", "stem19"}));
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(QPoint(objects[i]->xLeft(), objects[i]->yTop()), places[i]);
}

TEST_F(Arrange, WindowClosedInAPauseEndsTheSpreadWithoutLosingTiles) {
  auto before = twelve();
  varied();
  host.onPump = [&] {
    // Four captions mean three tiles were placed before the window closed, so tiles 4 to 12 remain
    // the old objects.
    if (host.captions.size() == 4) host.gone = true;
  };
  SpreadAllMorpheme(host, false);
  EXPECT_EQ(tiles().Count(), 12);
  for (int i = 3; i < 12; ++i) EXPECT_EQ(tiles().Item(i + 1), before[i]) << i;
  EXPECT_FALSE(fillBusy(host));

  // Gone before the first tile: every tile stays where it was.
  const std::vector<TileRef> kept = tiles().tiles();
  host.onPump = [&] { host.gone = true; };
  // The flag from the first run must be cleared, or the spread would end before its first pump.
  host.gone = false;
  SpreadAllMorpheme(host, false);
  EXPECT_EQ(tiles().tiles(), kept);
  EXPECT_FALSE(fillBusy(host));
}

// A tile laid between two steps (a choice in a source list) stays, and no tile is placed on it.
TEST_F(Arrange, TileLaidDuringASpreadStaysUncovered) {
  // Each tile's draw pair maps through rx and ry onto its intended candidate.
  twelve();
  host.size = QSize(1000, 600);
  // Tile j's first candidate is (80 j, 298); tile 3, the next after the guest, has a second one
  // at (240, 398).
  auto rx = [](int x) { return (x + 40.5) / 1000.0; };
  auto ry = [](int y) { return (y + 2 + 100.5) / 600.0; };
  std::vector<double> d;
  for (int j = 0; j < 12; ++j) {
    d.insert(d.end(), {rx(80 * j), ry(298)});
    if (j == 3) d.insert(d.end(), {rx(240), ry(398)});
  }
  fakes.random.values.assign(d.begin(), d.end());
  TileRef guest;
  host.onPump = [&] {
    // The guest takes tile 3's first candidate at (240, 298), so tile 3 falls back to its second
    // one at (240, 398).
    if (host.captions.size() == 4 && !guest) guest = put(240, 298, QStringLiteral("Gast"), 0);  // after 3 tiles
  };
  SpreadAllMorpheme(host, false);
  ASSERT_TRUE(guest);
  ASSERT_EQ(tiles().Count(), 13);
  // The guest is listed after the three tiles already laid, which shifts every later spread tile
  // one item down.
  EXPECT_EQ(tiles().Item(4), guest);
  EXPECT_EQ(QPoint(tiles().Item(5)->xLeft(), tiles().Item(5)->yTop()), QPoint(240, 398));
  for (int j = 0; j < 12; ++j) {
    const TileRef& t = tiles().Item(j < 3 ? j + 1 : j + 2);
    if (j != 3) {
      EXPECT_EQ(QPoint(t->xLeft(), t->yTop()), QPoint(80 * j, 298)) << j;
    }
  }
  // The guest counts with the tiles the spread laid.
  EXPECT_EQ(caption(3), QStringLiteral("13"));
  expectCountsOfTheCanvas();
}

// The undo ring keeps the tiles of each step: a spread lays copies, so an undo puts every tile
// back where it was.
TEST_F(Arrange, UndoAfterASpreadBringsBackTheOldPlaces) {
  // Undo must be switched on in the settings area before any step is buffered.
  settingsarea::save(QStringLiteral("Settings"), QStringLiteral("UseUndo"), QStringLiteral("1"));
  twelve();
  std::vector<QPoint> places;
  for (const auto& t : tiles()) places.push_back({t->xLeft(), t->yTop()});
  // Buffering before and after the spread gives the undo ring two steps to move between.
  host.setCollBuffer();
  varied();
  SpreadAllMorpheme(host, false);
  host.setCollBuffer();
  std::vector<QPoint> spread;
  for (const auto& t : tiles()) spread.push_back({t->xLeft(), t->yTop()});
  ASSERT_NE(spread, places);
  host.undo();
  std::vector<QPoint> undone;
  for (const auto& t : tiles()) undone.push_back({t->xLeft(), t->yTop()});
  EXPECT_EQ(undone, places);
}
