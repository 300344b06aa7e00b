// A print's steps: what the window shows at each pass of the event loop, when the pages'
// content is taken, the pages made off the UI thread with the window's events running
// meanwhile, and when the job ends.
#include "printing/printjob.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <semaphore>

namespace kv {
namespace {

// Pages that are made only when the test lets them, on whatever thread runs them.
struct HeldPages {
  std::shared_ptr<std::binary_semaphore> go = std::make_shared<std::binary_semaphore>(0);
  std::shared_ptr<std::atomic<QThread*>> madeOn = std::make_shared<std::atomic<QThread*>>(nullptr);
  PrintJob::MakePages make(PageOutcome outcome = {}) {
    return [go = go, madeOn = madeOn, outcome] {
      // A deadline, so that a test that fails before it lets the pages go ends all the same.
      go->try_acquire_for(std::chrono::milliseconds(test::kHangDeadlineMs));
      madeOn->store(QThread::currentThread());
      return outcome;
    };
  }
};

TEST(PrintJob, ShowsThePageBeforeTheCaptureMakesItOffTheUiThreadAndShowsTheColoursBeforeTheEnd) {
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "black and white");
    test::Fakes fakes;
    fakes.clock.manual = true;
    PrintJob job;
    HeldPages pages;
    std::vector<PrintView> views;
    std::vector<QString> steps;
    PageOutcome finished{-1, {}, 0};
    // The pages' hand-over (a PDF's file work): where and when it ran.
    auto deliveredOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    auto deliveredAfterPages = std::make_shared<std::atomic<bool>>(false);
    job.setViewChanged([&](const PrintView& v) { views.push_back(v); });
    ASSERT_TRUE(job.start(colour, {[&] {
                                     steps.push_back("take");
                                     return pages.make({482, QStringLiteral("Printer error"), 8});
                                   },
                                   [&](const PageOutcome& made) {
                                     steps.push_back("finish");
                                     finished = made;
                                   },
                                   [deliveredOn, deliveredAfterPages, madeOn = pages.madeOn] {
                                     deliveredAfterPages->store(madeOn->load() != nullptr);
                                     deliveredOn->store(QThread::currentThread());
                                   }}));

    // Nothing is captured before the screen had a pass to show the page's colours.
    EXPECT_EQ(job.state(), PrintJob::State::Showing);
    EXPECT_EQ(job.view(), (PrintView{true, !colour}));
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(job.start(colour, {})) << "a second print while one runs";

    ASSERT_TRUE(fakes.clock.runNext());
    EXPECT_EQ(steps, std::vector<QString>{"take"});
    EXPECT_EQ(job.state(), PrintJob::State::Making);
    EXPECT_EQ(job.view(), (PrintView{true, !colour})) << "the page shows until it is made";
    // The event loop runs while the pages are made; nothing more happens until they are.
    EXPECT_FALSE(test::waitUntil([&] { return job.state() != PrintJob::State::Making; }, 100));
    EXPECT_FALSE(job.start(colour, {})) << "a second print while the pages are made";
    EXPECT_FALSE(fakes.clock.runNext());

    pages.go->release();
    ASSERT_TRUE(test::waitUntil([&] { return job.state() == PrintJob::State::Restoring; }));
    EXPECT_NE(pages.madeOn->load(), QThread::currentThread());
    // Handed on by the worker that made them, before the UI thread hears of them.
    EXPECT_EQ(deliveredOn->load(), pages.madeOn->load());
    EXPECT_TRUE(deliveredAfterPages->load());
    EXPECT_EQ(job.view(), (PrintView{true, false}));
    EXPECT_EQ(steps, std::vector<QString>{"take"}) << "the colours reach the screen before the end";

    ASSERT_TRUE(fakes.clock.runNext());
    EXPECT_EQ(steps, (std::vector<QString>{"take", "finish"}));
    EXPECT_EQ(finished.error, 482) << "the worker's report reaches the end of the job";
    EXPECT_EQ(finished.line, 8);
    EXPECT_EQ(job.state(), PrintJob::State::Idle);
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

// Nothing to make (no picture was taken): the job ends as one whose pages were made.
TEST(PrintJob, NothingToMakeStillEndsTheJob) {
  test::Fakes fakes;
  fakes.clock.manual = true;
  PrintJob job;
  int finished = 0;
  ASSERT_TRUE(job.start(false, {[] { return PrintJob::MakePages(); }, [&](const PageOutcome&) { ++finished; }}));
  ASSERT_TRUE(fakes.clock.runNext());
  EXPECT_EQ(job.state(), PrintJob::State::Restoring);
  ASSERT_TRUE(fakes.clock.runNext());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(job.view(), PrintView{});
}

TEST(PrintJob, AJobThatGoesWithItsWindowTakesNoFurtherStep) {
  test::Fakes fakes;
  fakes.clock.manual = true;
  int steps = 0;
  auto job = std::make_unique<PrintJob>();
  job->start(false, {[&] {
                       ++steps;
                       return PrintJob::MakePages();
                     },
                     [&](const PageOutcome&) { ++steps; }});
  job.reset();
  EXPECT_FALSE(fakes.clock.runNext());
  EXPECT_EQ(steps, 0);
}

// The window goes while the worker makes the pages: the worker ends with what it owns, hands
// nothing on (no PDF is written), and its end reaches nothing.
TEST(PrintJob, AWindowGoneWhileThePagesAreMadeGetsNoEnd) {
  test::Fakes fakes;
  fakes.clock.manual = true;
  HeldPages pages;
  int finished = 0;
  auto delivered = std::make_shared<std::atomic<int>>(0);
  auto job = std::make_unique<PrintJob>();
  job->start(false,
             {[&] { return pages.make(); }, [&](const PageOutcome&) { ++finished; }, [delivered] { ++*delivered; }});
  ASSERT_TRUE(fakes.clock.runNext());
  ASSERT_EQ(job->state(), PrintJob::State::Making);
  job.reset();
  pages.go->release();
  ASSERT_TRUE(test::waitUntil([&] { return pages.madeOn->load() != nullptr; }));
  ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(test::kHangDeadlineMs));
  test::waitUntil([] { return false; }, 50);  // any late delivery would come now
  EXPECT_FALSE(fakes.clock.runNext());
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(delivered->load(), 0);
}

}  // namespace
}  // namespace kv
