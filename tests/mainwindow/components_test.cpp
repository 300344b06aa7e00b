#include <gtest/gtest.h>

#include "platform/blend.h"
#include "platform/timercomponent.h"
#include "support/wait.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace kv;

TEST(TimerComponent, TicksUntilDisabled) {
  TimerComponent t;
  QSignalSpy ticks(&t, &TimerComponent::Tick);
  t.setEnabled(true);  // no interval yet: nothing happens
  QTest::qWait(40);
  EXPECT_EQ(ticks.count(), 0);

  t.setInterval(10);
  ASSERT_TRUE(test::waitUntil([&] { return ticks.count() >= 3; }, 2000));  // keeps ticking while enabled
  t.setEnabled(false);
  const int seen = ticks.count();
  QTest::qWait(50);
  EXPECT_EQ(ticks.count(), seen);

  // A one-shot use: the handler disables the timer on its first tick.
  TimerComponent once;
  int fired = 0;
  QObject::connect(&once, &TimerComponent::Tick, [&] { ++fired; once.setEnabled(false); });
  once.setInterval(5);
  once.setEnabled(true);
  ASSERT_TRUE(test::waitUntil([&] { return fired == 1; }, 2000));
  QTest::qWait(40);
  EXPECT_EQ(fired, 1);
}

TEST(Blend, FaintCopyLeavesTheKeyColourOut) {
  QImage dest(4, 1, QImage::Format_RGB32);
  dest.fill(Qt::white);
  QImage src(4, 1, QImage::Format_RGB32);
  src.setPixel(0, 0, qRgb(255, 0, 0));
  src.setPixel(1, 0, qRgb(255, 0, 255));  // the key colour &HFF00FF
  src.setPixel(2, 0, qRgb(0, 0, 0));
  src.setPixel(3, 0, qRgb(0, 0, 0));
  LuvanaBlend(dest, 0, 0, 3, 1, src, 0, 0, 32, 0xFF00FF, 1);
  EXPECT_EQ(dest.pixel(0, 0), qRgb(255, 223, 223));  // red shines through faintly
  EXPECT_EQ(dest.pixel(1, 0), qRgb(255, 255, 255));  // key colour skipped
  EXPECT_EQ(dest.pixel(2, 0), qRgb(223, 223, 223));
  EXPECT_EQ(dest.pixel(3, 0), qRgb(255, 255, 255));  // outside the width
}
