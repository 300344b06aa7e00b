#include <gtest/gtest.h>
#include "support/material.h"

#include "fill/fillmath.h"
#include "fill/fillops.h"
#include "fillhelpers.h"

#include <algorithm>

using namespace kv;
using namespace kv::test;

namespace {

struct Refill : FillFixture {};

// How many tiles of each kind, in the order of the collection, and the captions.
struct Shape {
  int stems, prefixes, suffixes;
};
Shape shape() {
  Shape s{0, 0, 0};
  for (const auto& t : tiles()) {
    if (t->kind() == 0) ++s.stems;
    if (t->kind() == 1) ++s.prefixes;
    if (t->kind() == 2) ++s.suffixes;
  }
  return s;
}

}  // namespace

TEST_F(Refill, LaysStemsThenHomeRowsWithOrWithoutCopies) {
  struct Case {
    const char* name;
    int fillAffix;
    const char* copies;
    int total, prefixes;
  };
  const Case cases[] = {
      {"no copies", 0, "5", 60, 20},
      {"five copies", 1, "5", 260, 120},
      {"copies box empty", 1, "", 60, 20},
      {"a hand-edited million is cut back to the options' 99", 1, "1000000", 20 + 40 * 100, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings().setCheck(QStringLiteral("FillAffix"), c.fillAffix);
    settings().setText(QStringLiteral("NumAffixToFill"), QLatin1String(c.copies));
    ASSERT_TRUE(kv::Refill(host));
    ASSERT_EQ(tiles().Count(), c.total);
    const int copies = (c.prefixes / 20) - 1;
    // 20 stems first, then each home place with its copies right after it.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(tiles().Item(i + 1)->kind(), 0);
    for (int p = 0; p < 20; ++p) {
      for (int c2 = 0; c2 <= copies; ++c2) {
        const TileRef& t = tiles().Item(21 + p * (copies + 1) + c2);
        EXPECT_EQ(t->txt(), QStringLiteral("pre%1").arg(p));
        EXPECT_EQ(t->xLeft(), homePrefixX(p));
        EXPECT_EQ(t->yTop(), 5);
      }
    }
    EXPECT_EQ(tiles().Item(c.total)->txt(), QStringLiteral("suf19"));
    EXPECT_EQ(caption(0), QStringLiteral("20"));
    EXPECT_EQ(caption(1), QString::number(c.prefixes));
    EXPECT_EQ(caption(2), QString::number(c.prefixes));
    EXPECT_EQ(caption(3), QString::number(c.total));
  }
}

// Where the canvas shows everything the deal's places hold, also a stem that reaches onto the
// suffix row where the rows lie as recorded.
TEST_F(Refill, StemPlacesAndTextsFollowTheDraws) {
  for (const QRect room : {QRect(), QRect(0, 0, 1024, 650)}) {
    SCOPED_TRACE(room.isEmpty() ? "no view told" : "a view that shows all");
    host.shown.room = room;
    host.count = QStringLiteral("2");
    // x, y, list index for each stem; W 1024, H 700.
    draws({0.0, 0.0, 0.5, 0.999, 0.999, 0.1});
    kv::Refill(host);
    EXPECT_EQ(tiles().Item(1)->xLeft(), 100);  // |floor(0 - 100)|
    EXPECT_EQ(tiles().Item(1)->yTop(), 265);   // |floor(0 - 200)| + 65
    EXPECT_EQ(tiles().Item(1)->txt(), QStringLiteral("stem10"));
    EXPECT_EQ(tiles().Item(2)->xLeft(), 922);
    EXPECT_EQ(tiles().Item(2)->yTop(), 564);
    EXPECT_EQ(tiles().Item(2)->txt(), QStringLiteral("stem2"));

    // The fixed-number refill uses the lower band: y from 80.
    draws({0.0, 0.0, 0.0, 0.999, 0.999, 0.0});
    kv::RefillWithSpecNum(host, 2);
    EXPECT_EQ(tiles().Item(1)->yTop(), 380);
    EXPECT_EQ(tiles().Item(2)->yTop(), 479);
    EXPECT_EQ(caption(0), QStringLiteral("2"));
    EXPECT_FALSE(KeepTilesInView(host));
  }
}

TEST_F(Refill, EmptyCountLeavesAnEmptyCanvasAndTheFilter) {
  PressKindButton(canvasState(), KindPrefix);
  for (const char* count : {"0", ""}) {
    SCOPED_TRACE(count);
    put(10, 10, QStringLiteral("alt"), 0);
    host.count = QLatin1String(count);
    kv::Refill(host);
    EXPECT_EQ(tiles().Count(), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(caption(k), QStringLiteral("0"));
    EXPECT_EQ(PressedKind(canvasState()), KindPrefix);
  }
  put(10, 10, QStringLiteral("alt"), 0);
  kv::RefillWithSpecNum(host, 0);
  EXPECT_EQ(tiles().Count(), 0);
  EXPECT_EQ(caption(3), QStringLiteral("0"));
  EXPECT_EQ(PressedKind(canvasState()), KindPrefix);
}

TEST_F(Refill, AlleLaysTheWholeListInOrder) {
  loadWords(host, 150);
  host.all = 1;
  host.count = QStringLiteral("7");
  kv::Refill(host);
  ASSERT_EQ(shape().stems, 150);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(tiles().Item(i + 1)->txt(), QStringLiteral("stem%1").arg(i));
  EXPECT_EQ(caption(0), QStringLiteral("150"));
}

TEST_F(Refill, CountBeyondThreeDigitsIsCutBack) {
  host.count = QStringLiteral("25000");
  kv::Refill(host);
  EXPECT_EQ(shape().stems, fill::MaxStemCount);
  EXPECT_EQ(caption(0), QStringLiteral("999"));
}

TEST_F(Refill, ShortListsLeaveHomePlacesEmptyAndCountersCountTiles) {
  loadWords(host, 3, 30, 12);
  host.count = QStringLiteral("5");
  kv::Refill(host);
  const Shape s = shape();
  EXPECT_EQ(s.stems, 5);
  // The counters show the tiles on the canvas, not the list lengths: 20 home places of
  // prefixes; the suffix places beyond a list of 12 stay empty, as at start-up.
  EXPECT_EQ(caption(1), QStringLiteral("20"));
  EXPECT_EQ(caption(2), QStringLiteral("12"));
  EXPECT_EQ(caption(3), QStringLiteral("37"));
  for (const auto& t : tiles()) EXPECT_FALSE(t->txt().isEmpty());
}

TEST_F(Refill, NoOverlapPlacerCountsOnlyTheStemsItPlaced) {
  settings().setCheck(QStringLiteral("NoOverlapOnStart"), 1);
  host.placerState().MaxPlaceTries = 50;
  // A window so small that only a handful of boxes fit.
  host.size = QSize(130, 230);
  host.count = QStringLiteral("40");
  kv::Refill(host);
  const int stems = shape().stems;
  EXPECT_LT(stems, 40);
  EXPECT_EQ(caption(0), QString::number(stems));
  EXPECT_EQ(shape().prefixes, 20);  // the home rows follow all the same
}

TEST_F(Refill, FilterPressedBeforeIsPressedAgain) {
  PressKindButton(canvasState(), KindSuffix);
  kv::Refill(host);
  EXPECT_EQ(PressedKind(canvasState()), KindSuffix);
  EXPECT_EQ(caption(3), QStringLiteral("60"));
}

TEST_F(Refill, VowelRefillWithAlleIgnoresTheNoOverlapPlacer) {
  settings().setCheck(QStringLiteral("NoOverlapOnStart"), 1);
  host.placerState().MaxPlaceTries = 5;
  host.size = QSize(130, 230);  // the placer could not fit the list here
  loadWords(host, 30);
  host.all = 1;
  kv::Refill_Vokals(host);
  EXPECT_EQ(textsOf(0).size(), 30);
  EXPECT_EQ(textsOf(0).first(), QStringLiteral("stem0"));
  EXPECT_EQ(textsOf(0).last(), QStringLiteral("stem29"));
}

TEST_F(Refill, SecondOperationWhileASpreadRunsIsRefused) {
  RefillWithSpecNum(host, 5);
  varied();
  bool inner = true;
  host.onPump = [&] {
    if (inner) {
      inner = false;
      EXPECT_TRUE(fillBusy(host));
      EXPECT_FALSE(kv::RefillWithSpecNum(host, 3));
      EXPECT_FALSE(kv::Refill(host));
      EXPECT_FALSE(kv::SpreadAllMorpheme(host, false));
    }
  };
  int finished = 0;
  EXPECT_TRUE(kv::SpreadAllMorpheme(host, false, [&] { ++finished; }));
  EXPECT_FALSE(inner);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(shape().stems, 5);
  EXPECT_FALSE(fillBusy(host));
}

namespace {
const QStringList shippedPrefixes = {"ab",  "an",   "auf",  "aus",  "be", "ein", "ent",   "er",  "ge",  "her",
                                     "hin", "miss", "nach", "über", "um", "un",  "unter", "ver", "vor", "zu"};
const QStringList shippedSuffixes = {"bar",  "e",   "en",  "end", "er",  "erei",   "haft", "heit", "ig",  "keit",
                                     "lich", "los", "nis", "s",   "sam", "schaft", "st",   "t",    "tum", "ung"};
QRect boxOf(const TileRef& t) { return {t->xLeft(), t->yTop(), t->Extent(), MorphemeTile::Height}; }
QList<QPoint> placesOf(int kind) {
  QList<QPoint> out;
  for (const auto& t : tiles())
    if (t->kind() == kind) out << QPoint(t->xLeft(), t->yTop());
  return out;
}
}  // namespace

// The rows as the program ships them, laid for the designed window, then kept in what the
// canvas shows: where it shows them whole they stay, even under the welcome note, as designed.
// At twice the scale on a 1280 x 800 screen it is 640 points wide and ends at the tool bar's
// top, with the note standing on the tool bar at the right: each home tile, with its copies,
// lies whole inside it and off the note's place; the rows keep their order and the places that
// fitted; a tile the child moved stays; the refills lay the rows where they now are; and a
// canvas showing all again brings the recorded places back.
TEST_F(Refill, HomeRowsFitIntoTheCanvasThatShows) {
  settings().setCheck(QStringLiteral("FillAffix"), 1);
  settings().setText(QStringLiteral("NumAffixToFill"), QStringLiteral("1"));
  RecordHomeRows(host, shippedPrefixes, shippedSuffixes, 423);
  host.count = QStringLiteral("0");
  LayStartupCanvas(host, 0);
  ASSERT_EQ(tiles().Count(), 80);
  const TileRef moved = tiles().Item(1);  // "ab", taken away from its place by the child
  moved->setXLeft(300);
  moved->setYTop(100);
  const QList<QPoint> recordedPrefixes = placesOf(KindPrefix), recordedSuffixes = placesOf(KindSuffix);

  // The welcome note stands over the suffix row there, as the window was designed.
  host.shown = {QRect(0, 0, 1280, 700), QRect(448, 400, 246, 182), {}};
  EXPECT_FALSE(KeepTilesInView(host)) << "a canvas that shows all keeps the places";
  EXPECT_EQ(placesOf(KindSuffix), recordedSuffixes);
  EXPECT_EQ(placesOf(KindPrefix), recordedPrefixes);

  const QRect room(0, 0, 640, 262), note(394, 80, 246, 182);
  host.shown = {room, note, {}};
  ASSERT_TRUE(KeepTilesInView(host));
  auto checkInside = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const auto& t : tiles()) {
      if (t == moved || t->kind() == 0) continue;
      EXPECT_TRUE(room.contains(boxOf(t)) && !note.intersects(boxOf(t)))
          << t->txt().toStdString() << " at " << t->xLeft() << "," << t->yTop() << " width " << t->Extent();
    }
    // Place by place in the rows' order, the home tile and its copy together.
    for (const int kind : {KindPrefix, KindSuffix}) {
      QList<QPoint> places;
      for (const auto& t : tiles())
        if (t->kind() == kind && t != moved) places << QPoint(t->xLeft(), t->yTop());
      places.erase(std::unique(places.begin(), places.end()), places.end());
      EXPECT_EQ(places.size(), HomeRows::Places) << kind;
      for (qsizetype i = 1; i < places.size(); ++i) {
        const QPoint a = places[i - 1], b = places[i];
        EXPECT_TRUE(b.y() > a.y() || (b.y() == a.y() && b.x() > a.x())) << kind << " " << i;
      }
    }
  };
  checkInside("fitted");
  EXPECT_EQ(QPoint(moved->xLeft(), moved->yTop()), QPoint(300, 100));
  const QList<QPoint> fitted = placesOf(KindPrefix);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(fitted[1 + 2 * i], recordedPrefixes[1 + 2 * i]) << "prefix " << i + 1;
  EXPECT_EQ(placesOf(KindSuffix)[0].x(), 0);

  host.count = QStringLiteral("2");
  ASSERT_TRUE(kv::Refill(host));
  checkInside("refilled");

  host.shown = {QRect(0, 0, 1280, 700), QRect(448, 518, 246, 182), {}};
  ASSERT_TRUE(KeepTilesInView(host));
  EXPECT_EQ(placesOf(KindSuffix), recordedSuffixes);
  EXPECT_EQ(host.homeRows().PrefixLeftColl[19], homePrefixX(19)) << "the recorded places never change";
  EXPECT_EQ(host.homeRows().SuffixTopColl[0], 423);
}

// The stems the start-up dealt for the designed window, and those of a refill or an addition in
// a window that shows less, lie where it shows them whole, clear of the home rows, of the
// welcome note's corner and of each other, each as wide as it is drawn, at random as without
// overlap; a stem the child moved stays where the child put it, also off the canvas that shows.
TEST_F(Refill, DealtStemsLieWhereTheCanvasShowsThemClearOfTheHomeRows) {
  RecordHomeRows(host, shippedPrefixes, shippedSuffixes, 423);
  host.size = QSize(624, 543);
  const QRect room(0, 0, 640, 262), note(394, 80, 246, 182);
  auto homeBoxes = [] {
    QList<QRect> out;
    for (const auto& t : tiles())
      if (t->kind() != KindStem) out << boxOf(t);
    return out;
  };
  auto expectStemsShown = [&](const char* when, const TileRef& except = nullptr) {
    SCOPED_TRACE(when);
    const QList<QRect> home = homeBoxes();
    QList<QRect> stemBoxes;
    int stems = 0;
    for (const auto& t : tiles()) {
      if (t->kind() != KindStem || t == except) continue;
      ++stems;
      const QRect box = boxOf(t);
      for (const QRect& s : stemBoxes)
        EXPECT_FALSE(s.intersects(box)) << t->txt().toStdString() << " on another stem at " << box.x() << ","
                                        << box.y();
      stemBoxes << box;
      EXPECT_TRUE(room.contains(box)) << t->txt().toStdString() << " at " << box.x() << "," << box.y();
      EXPECT_FALSE(note.intersects(box)) << t->txt().toStdString() << " under the note at " << box.x() << ","
                                         << box.y();
      for (const QRect& h : home)
        EXPECT_FALSE(h.intersects(box)) << t->txt().toStdString() << " at " << box.x() << "," << box.y();
    }
    EXPECT_GT(stems, 0);
  };
  for (const int noOverlap : {0, 1}) {
    SCOPED_TRACE(noOverlap ? "without overlap" : "at random");
    settings().setCheck(QStringLiteral("NoOverlapOnStart"), noOverlap);
    ClearCanvas(canvasState());
    host.shown = {};
    varied();
    LayStartupCanvas(host, 20);
    ASSERT_EQ(tiles().Count(), 60);
    const TileRef carried = tiles().Item(1);
    carried->setXLeft(600);
    carried->setYTop(500);
    const QList<QPoint> dealt = placesOf(KindStem);
    EXPECT_TRUE(std::any_of(dealt.begin(), dealt.end(), [&](QPoint p) { return p.y() + 25 > 200; }))
        << "the draws reach below what shows";

    host.shown = {room, note, note};
    ASSERT_TRUE(KeepTilesInView(host));
    expectStemsShown("dealt at the start", carried);
    EXPECT_EQ(QPoint(carried->xLeft(), carried->yTop()), QPoint(600, 500));

    host.size = QSize(640, 391);
    ASSERT_TRUE(kv::Refill(host));
    expectStemsShown("refilled");
    ASSERT_TRUE(AddRandomTilvex(host, 10));
    ASSERT_TRUE(AddOneRandomTilvex(host));
    const int before = tiles().Count();
    AddOneStemWithoutOverlap(host);
    EXPECT_EQ(tiles().Count(), before + 1);
    expectStemsShown("added");
    host.size = QSize(624, 543);
  }
}
