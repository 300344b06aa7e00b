/*
 * clock() returns the clock installed by setClock, or else a real one made on first use, whose
 * msecs count from that moment.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace kv {
namespace {
class RealClock : public IClock {
 public:
  RealClock() { timer_.start(); }
  QDateTime now() override { return QDateTime::currentDateTime(); }
  qint64 msecs() override { return timer_.elapsed(); }
  void singleShot(int ms, const QObject* context, std::function<void()> fn) override {
    // A negative delay counts as 0.
    if (context)
      QTimer::singleShot(qMax(0, ms), context, std::move(fn));
    else
      QTimer::singleShot(qMax(0, ms), std::move(fn));
  }

 private:
  QElapsedTimer timer_;
};
// While this is nullptr, the real clock is used.
IClock* g_clock = nullptr;
}  // namespace

IClock& clock() {
  if (g_clock) return *g_clock;
  static RealClock real;
  return real;
}

void setClock(IClock* c) { g_clock = c; }

}  // namespace kv
