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

TEST(FinderPicks, WordPickHonoursConditionsDrawsOneAtATimeAndStops) {
  const QStringList words{QStringLiteral("Vorsicht"), QStringLiteral("laufen"), QStringLiteral("Vorlauf"),
                          QStringLiteral("gelaufen")};
  auto startsVor = [](const QString& w) { return w.startsWith(QStringLiteral("Vor")); };
  auto nothing = [](const QString&) { return false; };
  // Runs the pick a draw at a time, stopping it after `stopAfter` draws (-1: never); the
  // number of draws that did not end it.
  auto run = [](WordPick& pick, int stopAfter = -1) {
    int calls = 0;
    while (!pick.draw()) {
      if (++calls == stopAfter) pick.stop();
    }
    return calls;
  };

  test::FakeRandom r;
  r.values = {0.3, 0.6, 0.1};  // laufen (refused), Vorlauf, Vorsicht
  WordPick two(words, 2, startsVor, r);
  EXPECT_EQ(run(two), 2);  // the last draw ends the run
  EXPECT_EQ(two.taken(), (std::vector<char>{1, 0, 1, 0}));
  EXPECT_EQ(r.draws, 3);

  // A condition nothing passes: every pick ends after 500 failed draws, nothing is marked.
  test::FakeRandom none;
  WordPick refused(words, 2, nothing, none);
  run(refused);
  EXPECT_EQ(refused.taken(), (std::vector<char>{0, 0, 0, 0}));
  EXPECT_EQ(none.draws, 1000);

  // A stop after a failed draw keeps the marks made so far and draws no more.
  test::FakeRandom s;
  s.values = {0.0, 0.0};
  WordPick stopped(words, 3, nullptr, s);
  run(stopped, 2);
  EXPECT_EQ(stopped.taken(), (std::vector<char>{1, 0, 0, 0}));
  EXPECT_EQ(s.draws, 2);

  WordPick empty({}, 3, nullptr, r);
  EXPECT_TRUE(empty.draw());
  EXPECT_TRUE(empty.taken().empty());
}
