#include "controls/utimerctl.h"
#include "controls/vberror.h"
#include "platform/log.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace kv;
using kv::test::Fakes;

namespace {
// Records the events as text: "M5" minute alarm, "H2" hour alarm, "T" timer, with the time.
struct Recorder {
  explicit Recorder(utimerCTL& t, Fakes& f) : f_(f) {
    QObject::connect(&t, &utimerCTL::Timer, [this] { log << QStringLiteral("T@%1").arg(f_.clock.ms); });
    QObject::connect(&t, &utimerCTL::MinuteAlarm,
                     [this](qint16* m) { log << QStringLiteral("M%1@%2").arg(*m).arg(f_.clock.ms); });
    QObject::connect(&t, &utimerCTL::HourAlarm,
                     [this](qint16* h) { log << QStringLiteral("H%1@%2").arg(*h).arg(f_.clock.ms); });
  }
  QStringList log;
  Fakes& f_;
};

void run(Fakes& f, utimerCTL& t, qint64 until, qint64 step = 1) {
  while (f.clock.ms < until) {
    f.clock.advance(step);
    t.poll();
  }
}

utimerCTL* stopped(QObject* parent) {
  auto* t = new utimerCTL(parent);
  t->ReadProperties({{"Enabled", false}});
  return t;
}
}  // namespace

TEST(MinuteTimer, OneMinuteInModeZeroRepeats) {
  Fakes f;
  QObject owner;
  utimerCTL* t = stopped(&owner);
  Recorder r(*t, f);
  t->setTimerMode(0);
  t->setMinuteInterval(1);
  t->setEnabled(true);
  run(f, *t, 120002);
  EXPECT_EQ(r.log, (QStringList{"M1@1", "T@60001", "M1@60002", "T@120002"}));
}

TEST(MinuteTimer, AlarmsHoursAndDelay) {
  struct Case {
    int hours, minutes, interval;
    qint64 until;
    QStringList expected;
  } cases[] = {
      {0, 3, 0, 180001, {"M3@1", "M2@60001", "M1@120001", "T@180001"}},
      {0, 2, 500, 120501, {"M2@501", "M1@60501", "T@120501"}},
      {2, 30, 0, 2, {"H2@1", "M150@1"}},
      {1, 0, 0, 60001, {"M60@1", "M59@60001"}},
      {1, 31, 0, 2, {"H2@1", "M91@1"}},
      {0, 0, 400, 1203, {"T@401", "T@802", "T@1203"}},
  };
  for (const Case& c : cases) {
    Fakes f;
    QObject owner;
    utimerCTL* t = stopped(&owner);
    Recorder r(*t, f);
    t->setHourInterval(c.hours);
    t->setMinuteInterval(c.minutes);
    t->setInterval(c.interval);
    t->setEnabled(true);
    run(f, *t, c.until);
    EXPECT_EQ(r.log, c.expected) << c.hours << ":" << c.minutes << " +" << c.interval;
  }
}

TEST(MinuteTimer, ModeOneStopsAndSettingTheModeArmsAgain) {
  Fakes f;
  QObject owner;
  utimerCTL* t = stopped(&owner);
  Recorder r(*t, f);
  t->setTimerMode(1);
  t->setMinuteInterval(1);
  t->setEnabled(true);
  run(f, *t, 200000, 100);
  EXPECT_EQ(r.log, (QStringList{"M1@100", "T@60100"}));
  EXPECT_FALSE(t->timerRunning());
  t->setTimerMode(1);
  run(f, *t, 200100, 100);
  EXPECT_EQ(r.log.size(), 3);
  EXPECT_EQ(r.log.last(), "M1@200100");
}

TEST(MinuteTimer, RefusedAndIgnoredSettings) {
  Fakes f;
  QObject owner;
  utimerCTL* t = stopped(&owner);
  t->setMinuteInterval(5);
  t->setMinuteInterval(75);
  t->setInterval(60000);
  EXPECT_EQ(t->MinuteInterval(), 5);
  EXPECT_EQ(t->Interval(), 0);
  EXPECT_TRUE(f.prompts.asked.empty());
  t->setTimerMode(2);
  t->setHourInterval(600);  // 600 * 60 + 5 does not fit 16 bits
  EXPECT_EQ(t->TimerMode(), 0);
  EXPECT_EQ(t->HourInterval(), 0);
  ASSERT_EQ(f.prompts.asked.size(), 2u);
  EXPECT_EQ(f.prompts.asked[0].kind, PromptKind::StandardMessage);
  EXPECT_EQ(f.prompts.asked[0].text, QStringLiteral("Error 380"));
  // Nothing to count: enabling starts nothing.
  utimerCTL* idle = stopped(&owner);
  Recorder r(*idle, f);
  idle->setEnabled(true);
  run(f, *idle, 200000, 1000);
  EXPECT_TRUE(r.log.isEmpty());
  EXPECT_FALSE(idle->timerRunning());
  // A new control without stored settings does not start either.
  utimerCTL fresh;
  EXPECT_TRUE(fresh.Enabled());
  EXPECT_FALSE(fresh.timerRunning());
}

TEST(MinuteTimer, HandlersChangeTheCountAndNeverGetANestedTick) {
  Fakes f;
  QObject owner;
  utimerCTL* t = stopped(&owner);
  Recorder r(*t, f);
  int nested = 0;
  QObject::connect(t, &utimerCTL::MinuteAlarm, [&](qint16* m) {
    if (*m == 10) *m = 1;  // Timer comes at the next minute
  });
  QObject::connect(t, &utimerCTL::Timer, [&] {
    // A box inside the handler: time passes and events run, but no tick comes.
    f.clock.advance(200000);
    t->poll();
    ++nested;
    t->setTimerMode(1);
  });
  t->setMinuteInterval(10);
  t->setEnabled(true);
  run(f, *t, 400000, 500);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(r.log, (QStringList{"M10@500", "T@60500"}));
  EXPECT_FALSE(t->timerRunning());
}

TEST(MinuteTimer, AFailureInsideATickIsLoggedAndStopsTheControl) {
  Fakes f;
  QTemporaryDir dir;
  log::setPath(dir.path() + "/errors.log");
  log::setEnabled(true);
  QObject owner;
  utimerCTL* t = stopped(&owner);
  QObject::connect(t, &utimerCTL::MinuteAlarm, [](qint16*) { throw VbError(5, QStringLiteral("Invalid procedure call or argument")); });
  t->setMinuteInterval(2);
  t->setEnabled(true);
  run(f, *t, 200000, 1000);
  log::setEnabled(false);
  log::setPath(QString());
  QFile file(dir.path() + "/errors.log");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains("Error 5 (Invalid procedure call or argument)")) << text.toStdString();
  EXPECT_TRUE(text.contains(" in procedure Timer1_Timer of Control utimerCTL"));
  EXPECT_FALSE(t->timerRunning());
}
