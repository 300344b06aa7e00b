#pragma once
// Time as the program sees it. Tests install a fake whose time moves only when told.
#include <QDateTime>
#include <QtGlobal>

namespace kv {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual QDateTime now() = 0;
  // Milliseconds on a monotonic clock (differences only).
  virtual qint64 msecs() = 0;
  // Waits `ms` milliseconds while window events keep running.
  virtual void wait(int ms) = 0;
};

IClock& clock();
void setClock(IClock* c);  // nullptr restores the real one

}  // namespace kv
