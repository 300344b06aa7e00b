#include "controls/minutetimer.h"
#include "controls/vberror.h"
#include "platform/log.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace kv;
using kv::test::Fakes;

namespace {
// The fakes with time moving only as a test says: the control's delays never run from the
// event loop.
struct ManualFakes : Fakes {
  ManualFakes() { clock.manual = true; }
};

// Records the events as text: "M5" minute alarm, "T" timer, with the time.
struct Recorder {
  explicit Recorder(MinuteTimer& t, kv::test::FakeClock& c) : c_(c) {
    QObject::connect(&t, &MinuteTimer::Timer, [this] { log << QStringLiteral("T@%1").arg(c_.ms); });
    QObject::connect(&t, &MinuteTimer::MinuteAlarm,
                     [this](qint16* m) { log << QStringLiteral("M%1@%2").arg(*m).arg(c_.ms); });
  }
  QStringList log;
  kv::test::FakeClock& c_;
};

// Moves the fake clock on to `until`; the control's ticks run as their times come.
void run(Fakes& f, qint64 until) { f.clock.advance(until - f.clock.ms); }

MinuteTimer* stopped(QObject* parent) {
  auto* t = new MinuteTimer(parent);
  t->setEnabled(false);
  return t;
}
}  // namespace

TEST(MinuteTimer, OneMinuteInModeZeroRepeats) {
  ManualFakes f;
  QObject owner;
  MinuteTimer* t = stopped(&owner);
  Recorder r(*t, f.clock);
  t->setTimerMode(0);
  t->setMinuteInterval(1);
  t->setEnabled(true);
  run(f, 120002);
  EXPECT_EQ(r.log, (QStringList{"M1@1", "T@60001", "M1@60002", "T@120002"}));
}

TEST(MinuteTimer, AlarmsAndDelay) {
  struct Case {
    int minutes, interval;
    qint64 until;
    QStringList expected;
  } cases[] = {
      {3, 0, 180001, {"M3@1", "M2@60001", "M1@120001", "T@180001"}},
      {2, 500, 120501, {"M2@501", "M1@60501", "T@120501"}},
      {0, 400, 1203, {"T@401", "T@802", "T@1203"}},
  };
  for (const Case& c : cases) {
    ManualFakes f;
    QObject owner;
    MinuteTimer* t = stopped(&owner);
    Recorder r(*t, f.clock);
    t->setMinuteInterval(c.minutes);
    t->setInterval(c.interval);
    t->setEnabled(true);
    run(f, c.until);
    EXPECT_EQ(r.log, c.expected) << c.minutes << " +" << c.interval;
  }
}

// The desktop's timers wake a long delay a few percent early: the minutes still end on time.
TEST(MinuteTimer, ADelayThatComesEarlyWaitsForTheMinutesEnd) {
  struct EarlyClock : kv::test::FakeClock {
    void singleShot(int delay, const QObject* context, std::function<void()> fn) override {
      FakeClock::singleShot(delay >= 2000 ? delay * 95 / 100 : delay, context, std::move(fn));
    }
  };
  ManualFakes f;
  EarlyClock early;
  early.manual = true;
  setClock(&early);
  QObject owner;
  MinuteTimer* t = stopped(&owner);
  Recorder r(*t, early);
  t->setMinuteInterval(3);
  t->setEnabled(true);
  early.advance(180001);
  EXPECT_EQ(r.log, (QStringList{"M3@1", "M2@60001", "M1@120001", "T@180001"}));
}

TEST(MinuteTimer, ModeOneStopsAndSettingTheModeArmsAgain) {
  ManualFakes f;
  QObject owner;
  MinuteTimer* t = stopped(&owner);
  Recorder r(*t, f.clock);
  t->setTimerMode(1);
  t->setMinuteInterval(1);
  t->setEnabled(true);
  run(f, 200000);
  EXPECT_EQ(r.log, (QStringList{"M1@1", "T@60001"}));
  EXPECT_FALSE(t->timerRunning());
  t->setTimerMode(1);
  run(f, 200100);
  EXPECT_EQ(r.log.size(), 3);
  EXPECT_EQ(r.log.last(), "M1@200001");
}

TEST(MinuteTimer, RefusedAndIgnoredSettings) {
  ManualFakes f;
  QObject owner;
  MinuteTimer* t = stopped(&owner);
  t->setMinuteInterval(5);
  t->setMinuteInterval(75);
  t->setInterval(60000);
  EXPECT_TRUE(f.prompts.asked.empty());
  t->setTimerMode(2);
  t->setMinuteInterval(40000);  // does not fit 16 bits
  ASSERT_EQ(f.prompts.asked.size(), 2u);
  EXPECT_EQ(f.prompts.asked[0].kind, PromptKind::StandardMessage);
  EXPECT_EQ(f.prompts.asked[0].text, QStringLiteral("Error 380"));
  // The control counts as it was set before: five minutes without a delay, then again (mode 0).
  Recorder kept(*t, f.clock);
  t->setEnabled(true);
  run(f, 300002);
  EXPECT_EQ(kept.log,
            (QStringList{"M5@1", "M4@60001", "M3@120001", "M2@180001", "M1@240001", "T@300001", "M5@300002"}));
  t->setEnabled(false);
  // Nothing to count: enabling starts nothing.
  MinuteTimer* idle = stopped(&owner);
  Recorder r(*idle, f.clock);
  idle->setEnabled(true);
  run(f, f.clock.ms + 200000);
  EXPECT_TRUE(r.log.isEmpty());
  EXPECT_FALSE(idle->timerRunning());
  // A new control does not start either, but it is on: given minutes, it counts at once.
  MinuteTimer fresh;
  EXPECT_FALSE(fresh.timerRunning());
  Recorder counted(fresh, f.clock);
  fresh.setMinuteInterval(1);
  run(f, f.clock.ms + 1);
  EXPECT_EQ(counted.log, QStringList{QStringLiteral("M1@%1").arg(f.clock.ms)});
}

TEST(MinuteTimer, HandlersChangeTheCountAndNeverGetANestedTick) {
  ManualFakes f;
  QObject owner;
  MinuteTimer* t = stopped(&owner);
  Recorder r(*t, f.clock);
  int nested = 0;
  QObject::connect(t, &MinuteTimer::MinuteAlarm, [&](qint16* m) {
    if (*m == 10) *m = 1;  // Timer comes at the next minute
  });
  QObject::connect(t, &MinuteTimer::Timer, [&] {
    // A box inside the handler: time passes and events run, but no tick comes.
    f.clock.advance(200000);
    ++nested;
    t->setTimerMode(1);
  });
  t->setMinuteInterval(10);
  t->setEnabled(true);
  run(f, 400000);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(r.log, (QStringList{"M10@1", "T@60001"}));
  EXPECT_FALSE(t->timerRunning());
}

TEST(MinuteTimer, AFailureInsideATickIsLoggedAndStopsTheControl) {
  ManualFakes f;
  QTemporaryDir dir;
  log::setPath(dir.path() + "/errors.log");
  log::setEnabled(true);
  QObject owner;
  MinuteTimer* t = stopped(&owner);
  QObject::connect(t, &MinuteTimer::MinuteAlarm,
                   [](qint16*) { throw VbError(5, QStringLiteral("Invalid procedure call or argument")); });
  t->setMinuteInterval(2);
  t->setEnabled(true);
  run(f, 200000);
  log::setEnabled(false);
  log::setPath(QString());
  QFile file(dir.path() + "/errors.log");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains("Error 5 (Invalid procedure call or argument)")) << text.toStdString();
  EXPECT_TRUE(text.contains(" in procedure Timer1_Timer of Control utimerCTL"));
  EXPECT_FALSE(t->timerRunning());
}
