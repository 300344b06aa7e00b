#include <gtest/gtest.h>
#include "support/material.h"

#include "fill/fillmath.h"
#include "fill/fillops.h"
#include "fillhelpers.h"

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

TEST_F(Refill, StemPlacesAndTextsFollowTheDraws) {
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
