// Random picks: the number a box asks for, marking list entries and picking found words.
#include <gtest/gtest.h>

#include "finder/finderpicks.h"
#include "support/fakes.h"

using namespace kv;
using namespace kv::finder;

TEST(FinderPicks, NumberOfPicksIsTheNumberTheBoxBeginsWith) {
  const struct {
    const char* text;
    int n;
  } cases[] = {{"10", 10}, {" 7", 7}, {"3x", 3}, {"", 0}, {"x3", 0}, {"2.5", 2}, {"3.5", 4}, {"-4", 0}, {"999", 999}};
  for (const auto& c : cases) EXPECT_EQ(pickCount(QString::fromUtf8(c.text)), c.n) << c.text;
}

TEST(FinderPicks, ListPickMarksDistinctEntriesAndGivesUpAfter500FailedDraws) {
  test::FakeRandom r;
  // 0.1 -> entry 0, again 0 (failed), 0.95 -> entry 3 of 4.
  r.values = {0.1, 0.0, 0.95};
  EXPECT_EQ(pickEntries(4, 2, r), (std::vector<char>{1, 0, 0, 1}));
  EXPECT_EQ(r.draws, 3);

  // More picks than entries: once all are marked, each further pick fails 500 times.
  test::FakeRandom all;
  all.values = {0.0, 0.5};
  all.fallback = 0.0;
  EXPECT_EQ(pickEntries(2, 3, all), (std::vector<char>{1, 1}));
  EXPECT_EQ(all.draws, 2 + 500);

  EXPECT_EQ(pickEntries(3, 0, r), (std::vector<char>{0, 0, 0}));
  EXPECT_TRUE(pickEntries(0, 5, r).empty());
}

TEST(FinderPicks, WordPickHonoursConditionsPumpsAfterFailuresAndStops) {
  const QStringList words{QStringLiteral("Vorsicht"), QStringLiteral("laufen"), QStringLiteral("Vorlauf"),
                          QStringLiteral("gelaufen")};
  auto startsVor = [](const QString& w) { return w.startsWith(QStringLiteral("Vor")); };
  int pumps = 0;
  auto pump = [&] { ++pumps; };
  auto never = [] { return false; };

  test::FakeRandom r;
  r.values = {0.3, 0.6, 0.1};  // laufen (refused), Vorlauf, Vorsicht
  EXPECT_EQ(pickWords(words, 2, startsVor, pump, never, r), (std::vector<char>{1, 0, 1, 0}));
  EXPECT_EQ(pumps, 1);

  // A condition nothing passes: every pick ends after 500 failed draws, nothing is marked.
  test::FakeRandom none;
  pumps = 0;
  auto nothing = [](const QString&) { return false; };
  EXPECT_EQ(pickWords(words, 2, nothing, pump, never, none), (std::vector<char>{0, 0, 0, 0}));
  EXPECT_EQ(none.draws, 1000);
  EXPECT_EQ(pumps, 1000);

  // A stop asked during a pick keeps the marks made so far and makes no further pick.
  test::FakeRandom s;
  s.values = {0.0, 0.0};
  int failedDraws = 0;
  auto stopAfterFirstFailure = [&] { return failedDraws > 0; };
  auto countingPump = [&] { ++failedDraws; };
  EXPECT_EQ(pickWords(words, 3, nullptr, countingPump, stopAfterFirstFailure, s), (std::vector<char>{1, 0, 0, 0}));
  EXPECT_EQ(s.draws, 2);

  EXPECT_TRUE(pickWords({}, 3, nullptr, pump, never, r).empty());
}
