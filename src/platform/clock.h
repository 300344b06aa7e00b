#pragma once
// Time as the program sees it. Tests install a fake whose time moves only when told.
#include <QDateTime>
#include <QtGlobal>
#include <functional>

class QObject;

namespace kv {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual QDateTime now() = 0;
  // Milliseconds on a monotonic clock (differences only).
  virtual qint64 msecs() = 0;
  // Runs `fn` once from the event loop `ms` milliseconds from now (0: on the next pass),
  // unless `context` is destroyed first. Delays of a mode (a notice's time, an animation's
  // step) go through here so that tests can move time on by hand.
  virtual void singleShot(int ms, const QObject* context, std::function<void()> fn) = 0;
};

IClock& clock();
// Test seam: tests install FakeClock (tests/support/fakes.h), whose time moves only when told;
// nullptr restores the real one.
void setClock(IClock* c);

}  // namespace kv
