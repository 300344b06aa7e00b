// The canvas print's steps: what the window shows at each pass of the event loop, when the
// page is made and when the job ends.
#include "printing/printjob.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

TEST(CanvasPrintJob, ShowsThePageOnTheScreenBeforeTheCaptureAndTheColoursBeforeTheEnd) {
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "black and white");
    test::Fakes fakes;
    fakes.clock.manual = true;
    CanvasPrintJob job;
    std::vector<PrintView> views;
    std::vector<QString> steps;
    job.setViewChanged([&](const PrintView& v) { views.push_back(v); });
    ASSERT_TRUE(job.start(colour, {[&] { steps.push_back("page"); }, [&] { steps.push_back("finish"); }}));

    // Nothing is captured before the screen had a pass to show the page's colours.
    EXPECT_EQ(job.state(), CanvasPrintJob::State::Showing);
    EXPECT_EQ(job.view(), (PrintView{true, !colour}));
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(job.start(colour, {})) << "a second print while one runs";

    ASSERT_TRUE(fakes.clock.runNext());
    EXPECT_EQ(steps, std::vector<QString>{"page"});
    EXPECT_EQ(job.state(), CanvasPrintJob::State::Restoring);
    EXPECT_EQ(job.view(), (PrintView{true, false}));

    ASSERT_TRUE(fakes.clock.runNext());
    EXPECT_EQ(steps, (std::vector<QString>{"page", "finish"}));
    EXPECT_EQ(job.state(), CanvasPrintJob::State::Idle);
    EXPECT_EQ(job.view(), PrintView{});
    EXPECT_FALSE(fakes.clock.runNext());
    EXPECT_EQ(fakes.clock.scheduled, (std::vector<int>{0, 0}));

    // Each change of what shows reaches the window once.
    std::vector<PrintView> expected = {{true, !colour}, {true, false}, {}};
    if (colour) expected.erase(expected.begin() + 1);
    EXPECT_EQ(views, expected);
    EXPECT_TRUE(job.start(colour, {})) << "a new print once the last has ended";
  }
}

TEST(CanvasPrintJob, AJobThatGoesWithItsWindowTakesNoFurtherStep) {
  test::Fakes fakes;
  fakes.clock.manual = true;
  int steps = 0;
  auto job = std::make_unique<CanvasPrintJob>();
  job->start(false, {[&] { ++steps; }, [&] { ++steps; }});
  job.reset();
  EXPECT_FALSE(fakes.clock.runNext());
  EXPECT_EQ(steps, 0);
}

}  // namespace
}  // namespace kv
