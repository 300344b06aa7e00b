#include "support/fakes.h"

#include "platform/folders.h"
#include "platform/program.h"
#include "platform/settingsarea.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <limits>
#include <memory>

namespace kv::test {

// A handler queued by answerWith is used before any scripted answer; each one is used once, in
// queue order.
PromptAnswer FakePrompts::ask(const PromptRequest& r) {
  asked.push_back(r);
  PromptAnswer a = fallback;
  if (!handlers.empty()) {
    auto h = std::move(handlers.front());
    handlers.pop_front();
    a = h(r);
  } else if (!script.empty()) {
    a = script.front();
    script.pop_front();
  }
  // What runs as a real box is answered runs once the answer is there, before the caller has it.
  if (r.answered) r.answered();
  return a;
}

FakeClock::FakeClock() : alive_(std::make_unique<QObject>()) {}

void FakeClock::singleShot(int delay, const QObject* context, std::function<void()> fn) {
  // A negative delay counts as zero, so it falls due at the current time.
  delay = qMax(0, delay);
  scheduled.push_back(delay);
  delays_.push_back({ms + delay, order_++, context != nullptr, context, std::move(fn)});
  // Each delay queues one event-loop run of runNext. With alive_ as the context, runs still queued
  // after the clock is destroyed are dropped.
  if (!manual && QCoreApplication::instance()) QTimer::singleShot(0, alive_.get(), [this] { runNext(); });
}

// Ties on due time go to the earlier request: two delays due at 100 with order 3 and 5 run as 3,
// then 5. A delay whose context object is gone is discarded, and the search goes on.
bool FakeClock::takeNext(qint64 until, Delay& out) {
  for (;;) {
    auto next = delays_.end();
    for (auto it = delays_.begin(); it != delays_.end(); ++it)
      if (next == delays_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) next = it;
    if (next == delays_.end() || next->due > until) return false;
    out = std::move(*next);
    delays_.erase(next);
    if (!out.hasContext || out.context) return true;
  }
}

bool FakeClock::runNext() {
  Delay d;
  if (!takeNext(std::numeric_limits<qint64>::max(), d)) return false;
  // qMax keeps time from moving backwards.
  ms = qMax(ms, d.due);
  d.fn();
  return true;
}

void FakeClock::advance(qint64 d) {
  const qint64 until = ms + d;
  Delay next;
  // A delay scheduled by a running fn that falls due by `until` also runs within this call.
  while (takeNext(until, next)) {
    ms = qMax(ms, next.due);
    next.fn();
  }
  // Time ends at `until` even when no delay fell due that late.
  ms = qMax(ms, until);
}

int FakeClock::pending() const {
  int n = 0;
  for (const auto& d : delays_)
    if (!d.hasContext || d.context) ++n;
  return n;
}

Fakes::Fakes() {
  setPrompts(&prompts);
  setSound(&sound);
  setClock(&clock);
  setRandom(&random);
  setProgramExit(&exit);
}

Fakes::~Fakes() {
  setPrompts(nullptr);
  setSound(nullptr);
  setClock(nullptr);
  setRandom(nullptr);
  setProgramExit(nullptr);
}

namespace {
const char* kVars[4] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KALVENTO_HOME"};
std::unique_ptr<QTemporaryDir> g_dir;
}  // namespace

TempEnv::TempEnv(const QString& programFolder) {
  for (int i = 0; i < 4; ++i) {
    had_[i] = qEnvironmentVariableIsSet(kVars[i]);
    old_[i] = qgetenv(kVars[i]);
  }
  // The process id plus the counter give each TempEnv its own folder. The removal clears anything
  // left from an earlier process with the same id.
  static int counter = 0;
  QString base =
      QDir::tempPath() + QStringLiteral("/kvtest-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
  QDir(base).removeRecursively();
  QDir().mkpath(base);
  home_ = base;
  qputenv("HOME", base.toUtf8());
  qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toUtf8());
  qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toUtf8());
  if (!programFolder.isEmpty()) qputenv("KALVENTO_HOME", programFolder.toUtf8());
  // Both caches are reset so later lookups read the new variables.
  folders::resetForTests();
  settingsarea::reload();
}

TempEnv::~TempEnv() {
  for (int i = 0; i < 4; ++i) {
    if (had_[i])
      qputenv(kVars[i], old_[i]);
    else
      qunsetenv(kVars[i]);
  }
  QDir(home_).removeRecursively();
  folders::resetForTests();
  settingsarea::reload();
  program().reset();
}

QString TempEnv::userFolder() const { return home_ + QStringLiteral("/data/Kalvento/"); }
QString TempEnv::configFile() const { return home_ + QStringLiteral("/config/Kalvento/Kalvento.conf"); }

QString TempEnv::writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // If the open fails, nothing is written, but the path is still returned.
  if (f.open(QIODevice::WriteOnly)) f.write(content);
  return path;
}

}  // namespace kv::test
