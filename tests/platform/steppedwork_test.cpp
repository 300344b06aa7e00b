// The stepped work runner, the fake clock's delays and the delay that can be called off, which
// every mode's long work and timed steps run on.
#include "platform/steppedwork.h"
#include "platform/clockdelay.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace kv {
namespace {

TEST(SteppedWork, RunsStepsFromTheEventLoopUntilDoneAndLetsEventsRunBetweenSlices) {
  SteppedWork work;
  work.setSliceMs(1);
  int steps = 0;
  int done = -1;
  bool otherEventRan = false;
  // Each step takes about 2 ms, so every slice ends after one step and a posted event gets in.
  work.start(
      [&] {
        ++steps;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 2) {
        }
        return steps == 10;
      },
      [&](bool completed) { done = completed; });
  EXPECT_EQ(steps, 0) << "no step may run inside start()";
  QTimer::singleShot(0, [&] { otherEventRan = true; });
  ASSERT_TRUE(test::waitUntil([&] { return done != -1; }));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(steps, 10);
  EXPECT_TRUE(otherEventRan);
  EXPECT_FALSE(work.running());
}

TEST(SteppedWork, CancelFromAStepOrFromOutsideStopsAndReportsIt) {
  struct Case {
    const char* name;
    bool fromStep;
  };
  for (const Case c : {Case{"from a step", true}, Case{"from outside", false}}) {
    SCOPED_TRACE(c.name);
    SteppedWork work;
    int steps = 0;
    std::vector<bool> ends;
    work.start(
        [&] {
          ++steps;
          if (c.fromStep && steps == 3) work.cancel();
          return false;
        },
        [&](bool completed) { ends.push_back(completed); });
    if (!c.fromStep) {
      ASSERT_TRUE(test::waitUntil([&] { return steps >= 3; }));
      work.cancel();
    } else {
      ASSERT_TRUE(test::waitUntil([&] { return !ends.empty(); }));
    }
    const int stepsAtCancel = steps;
    EXPECT_EQ(ends, std::vector<bool>{false});
    // No step runs after the cancel, and a second cancel reports nothing.
    work.cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(steps, stepsAtCancel);
    EXPECT_EQ(ends.size(), 1u);
  }
}

TEST(SteppedWork, AStepThatStartsNewWorkEndsTheOldOnceAndRunsTheNew) {
  SteppedWork work;
  std::vector<QString> log;
  work.start(
      [&] {
        log.push_back("old step");
        work.start(
            [&] {
              log.push_back("new step");
              return true;
            },
            [&](bool completed) { log.push_back(completed ? "new done" : "new cancelled"); });
        return false;
      },
      [&](bool completed) { log.push_back(completed ? "old done" : "old cancelled"); });
  ASSERT_TRUE(test::waitUntil([&] { return !work.running(); }));
  EXPECT_EQ(log, (std::vector<QString>{"old step", "old cancelled", "new step", "new done"}));
}

TEST(FakeClock, DelaysRunInDueOrderByHandOrFromTheEventLoop) {
  test::FakeClock clock;
  clock.manual = true;
  std::vector<int> ran;
  QObject context;
  auto gone = std::make_unique<QObject>();
  clock.singleShot(300, &context, [&] { ran.push_back(300); });
  clock.singleShot(100, &context, [&] {
    ran.push_back(100);
    clock.singleShot(50, &context, [&] { ran.push_back(150); });
  });
  clock.singleShot(200, gone.get(), [&] { ran.push_back(200); });
  gone.reset();  // its delay never runs
  EXPECT_EQ(clock.pending(), 2);
  clock.advance(99);
  EXPECT_TRUE(ran.empty());
  clock.advance(201);
  EXPECT_EQ(ran, (std::vector<int>{100, 150, 300}));
  EXPECT_EQ(clock.ms, 300);
  EXPECT_EQ(clock.scheduled, (std::vector<int>{300, 100, 200, 50}));

  // Left to itself the clock runs each delay from the event loop, time moved on to it.
  test::FakeClock autoClock;
  ran.clear();
  autoClock.singleShot(1000, &context, [&] { ran.push_back(int(autoClock.ms)); });
  autoClock.singleShot(10, &context, [&] { ran.push_back(int(autoClock.ms)); });
  EXPECT_TRUE(ran.empty()) << "a delay never runs inside singleShot()";
  ASSERT_TRUE(test::waitUntil([&] { return ran.size() == 2; }));
  EXPECT_EQ(ran, (std::vector<int>{10, 1000}));
}

// A delay that can be called off: once per start, a new start replaces a pending one, and a
// delay called off neither runs nor moves a test clock's time. On the real clock it runs from
// the event loop and may start itself again from its own handler.
TEST(ClockDelay, RunsOncePerStartAndNotWhenCalledOff) {
  {
    test::Fakes fakes;
    fakes.clock.manual = true;
    int runs = 0;
    ClockDelay delay([&] { ++runs; });
    delay.start(45000);
    delay.stop();
    EXPECT_FALSE(fakes.clock.runNext());
    EXPECT_EQ(fakes.clock.ms, 0);
    delay.start(100);
    delay.start(300);
    EXPECT_EQ(delay.interval(), 300);
    fakes.clock.advance(299);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(delay.isActive());
    fakes.clock.advance(1000);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(delay.isActive());
    delay.start(0);  // nothing to wait for: nothing runs
    EXPECT_FALSE(delay.isActive());
    EXPECT_FALSE(fakes.clock.runNext());
  }
  int runs = 0;
  std::unique_ptr<ClockDelay> delay;
  delay = std::make_unique<ClockDelay>([&] {
    if (++runs < 3) delay->start(5);
  });
  delay->start(5);
  ASSERT_TRUE(test::waitUntil([&] { return runs == 3; }));
  EXPECT_FALSE(delay->isActive());
  delay->start(5);
  delay.reset();  // gone before its time: nothing runs
  EXPECT_FALSE(test::waitUntil([&] { return runs > 3; }, 100));
}

}  // namespace
}  // namespace kv
