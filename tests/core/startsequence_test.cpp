// The start's sequence on a fake clock moved on by hand: what shows when, and a failing step.
#include <gtest/gtest.h>

#include "core/startsequence.h"
#include "support/fakes.h"

#include <QObject>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kv::test {
namespace {

using View = StartSequence::View;
using State = StartSequence::State;

struct StartSequenceTest : ::testing::Test {
  StartSequenceTest() { fakes.clock.manual = true; }
  // The sequence with a load that takes `loadMs` of fake time and throws when told to.
  void make(qint64 loadMs = 0) {
    seq = std::make_unique<StartSequence>(&context, [this, loadMs] {
      loadedAt = fakes.clock.ms;
      fakes.clock.ms += loadMs;
      if (loadThrows) throw std::runtime_error("load broke");
    });
    seq->viewChanged = [this](const View& v) {
      views.push_back(v);
      if (renderThrowsWhen && *renderThrowsWhen == v) throw std::runtime_error("render broke");
    };
    seq->finished = [this](bool shown) { results.push_back(shown); };
  }
  Fakes fakes;
  QObject context;
  std::unique_ptr<StartSequence> seq;
  std::vector<View> views;
  std::vector<bool> results;
  qint64 loadedAt = -1;
  bool loadThrows = false;
  std::optional<View> renderThrowsWhen;
};

constexpr View kSplash{true, false, false}, kRaised{true, true, false}, kGone{}, kMain{false, false, true};

TEST_F(StartSequenceTest, SplashShowsRisesAndGivesWayToTheMainWindowOnTime) {
  make();
  bool prepared = false;
  seq->start([&] { prepared = true; });
  EXPECT_TRUE(prepared);
  EXPECT_TRUE(views.empty());  // nothing shows before the shadow has
  fakes.clock.ms = 20;
  seq->shadowShown();
  EXPECT_EQ(views, std::vector<View>{kSplash});
  EXPECT_EQ(loadedAt, -1);  // the load waits for the next pass, after the splash's show
  ASSERT_TRUE(fakes.clock.runNext());
  EXPECT_EQ(loadedAt, 20);
  fakes.clock.advance(599);
  EXPECT_EQ(seq->state(), State::Showing);
  fakes.clock.advance(1);
  EXPECT_EQ(views.back(), kRaised);
  fakes.clock.advance(499);
  EXPECT_EQ(views.back(), kRaised);
  ASSERT_TRUE(fakes.clock.runNext());
  EXPECT_EQ(fakes.clock.ms, 20 + 1100);
  EXPECT_EQ(views.back(), kGone);
  EXPECT_TRUE(results.empty());  // the main window shows on the pass after the splash goes
  ASSERT_TRUE(fakes.clock.runNext());
  EXPECT_EQ(views, (std::vector<View>{kSplash, kRaised, kGone, kMain}));
  EXPECT_EQ(seq->state(), State::MainShown);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(fakes.clock.ms, 20 + 1100);
}

// The display times are minimums counted from the splash's show: a long load uses them up.
TEST_F(StartSequenceTest, ALongLoadShortensTheWaitsAfterIt) {
  make(800);
  seq->start([] {});
  seq->shadowShown();
  while (fakes.clock.runNext()) {
  }
  EXPECT_EQ(views, (std::vector<View>{kSplash, kRaised, kGone, kMain}));
  EXPECT_EQ(fakes.clock.scheduled, (std::vector<int>{0, 0, 300, 0}));
  EXPECT_EQ(fakes.clock.ms, 1100);
}

// A failing step, wherever it comes, takes the splash away, skips what is still to come and
// says the main window was not shown, once.
TEST_F(StartSequenceTest, AFailingStepEndsTheSequenceWithoutTheMainWindow) {
  struct Case {
    const char* what;
    bool prepareThrows, loadThrows;
    std::optional<View> renderThrowsWhen;
    std::vector<View> views;
  };
  const Case cases[] = {
      {"preparing the splash", true, false, {}, {}},
      {"loading the main window", false, true, {}, {kSplash, kGone}},
      {"raising the splash", false, false, kRaised, {kSplash, kRaised, kGone}},
      {"showing the main window", false, false, kMain, {kSplash, kRaised, kGone, kMain, kGone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    views.clear();
    results.clear();
    loadThrows = c.loadThrows;
    renderThrowsWhen = c.renderThrowsWhen;
    make();
    seq->start([&] {
      if (c.prepareThrows) throw std::runtime_error("splash broke");
    });
    seq->shadowShown();
    while (fakes.clock.runNext()) {
    }
    EXPECT_EQ(seq->state(), State::Failed);
    EXPECT_EQ(views, c.views);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(fakes.clock.pending(), 0);
  }
}

}  // namespace
}  // namespace kv::test
