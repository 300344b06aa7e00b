#include <gtest/gtest.h>

#include "platform/blend.h"
#include "platform/timercomponent.h"
#include "support/fakes.h"

#include <QSignalSpy>

using namespace kv;

TEST(TimerComponent, TicksUntilDisabled) {
  test::Fakes fakes;
  fakes.clock.manual = true;
  TimerComponent t;
  QSignalSpy ticks(&t, &TimerComponent::Tick);
  t.setEnabled(true);  // no interval yet: nothing happens
  fakes.clock.advance(60000);
  EXPECT_EQ(ticks.count(), 0);

  t.setInterval(1000);
  fakes.clock.advance(999);
  EXPECT_EQ(ticks.count(), 0);
  fakes.clock.advance(2001);
  EXPECT_EQ(ticks.count(), 3);  // keeps ticking while enabled, one interval apart
  t.setInterval(5000);          // the next tick a full new interval later
  fakes.clock.advance(4999);
  EXPECT_EQ(ticks.count(), 3);
  fakes.clock.advance(1);
  EXPECT_EQ(ticks.count(), 4);
  t.setEnabled(false);
  fakes.clock.advance(60000);
  EXPECT_EQ(ticks.count(), 4);
  EXPECT_EQ(fakes.clock.pending(), 0);

  // A one-shot use: the handler disables the timer on its first tick.
  TimerComponent once;
  int fired = 0;
  QObject::connect(&once, &TimerComponent::Tick, [&] {
    ++fired;
    once.setEnabled(false);
  });
  once.setInterval(500);
  once.setEnabled(true);
  fakes.clock.advance(60000);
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
