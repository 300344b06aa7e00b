#pragma once
// Waiting for something the event loop brings about. Qt's QTRY_ macros report to Qt's own
// test log, which these gtest programs never read: a check that timed out would pass
// silently. Use ASSERT_TRUE(waitUntil(...)) instead.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace kv::test {

// How long a wait for what the program surely brings about may take before the test fails. It
// guards against a hang and never measures speed (that is the benchmarks' work), so it leaves
// room for the sanitizer build on a machine with every core busy.
constexpr int kHangDeadlineMs = 120000;

// Built with the sanitizers (KALVENTO_SANITIZE), where the tests run about ten times slower: the
// few tests that walk very many cases walk a share of them there. Said by the build, since clang
// 16 defines no __SANITIZE_ADDRESS__.
#ifdef KV_SANITIZED
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

// Lets events run until `done` answers true or `ms` milliseconds have passed; the answer is
// `done`'s last one.
inline bool waitUntil(const std::function<bool()>& done, int ms = kHangDeadlineMs) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

}  // namespace kv::test
