#pragma once
// An X display of the test's own for the real program, which the test can take away from under
// it (a lost remote session, a crashed desktop): Xvfb on a free display number, and openbox
// managing its windows where the test asks, with a configuration folder of its own so that a
// user's settings change nothing.

#include "support/wait.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace kv::test {

// Waits until `done` or `ms` passed, sleeping between looks; the last answer of `done`.
inline bool within(int ms, const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QThread::msleep(20);
  return done();
}

// Ends a process the test started, at once.
inline void stop(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.kill();
  p.waitForFinished(5000);
}

class OwnDisplay {
 public:
  // Whether Xvfb (and openbox, where one is wanted) are installed; else the test is skipped.
  static bool available(bool windowManager) {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           (!windowManager || !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
  }

  explicit OwnDisplay(bool windowManager) {
    server_.start(QStringLiteral("Xvfb"),
                  {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    if (!server_.waitForStarted(kHangDeadlineMs)) return;
    QByteArray number;
    within(kHangDeadlineMs, [&] {
      server_.waitForReadyRead(50);
      number += server_.readAllStandardOutput();
      return number.contains('\n') || server_.state() == QProcess::NotRunning;
    });
    if (!number.contains('\n')) return;
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    if (windowManager && !startWindowManager(display)) return;
    name_ = display;
  }
  ~OwnDisplay() {
    stop(wm_);
    stop(server_);
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

  // ":N", empty when the display did not come up.
  const QString& name() const { return name_; }
  QString failure() { return QString::fromLocal8Bit(server_.readAllStandardError() + wm_.readAllStandardError()); }
  // The display goes away under whatever runs on it.
  void lose() {
    stop(wm_);
    server_.kill();
    server_.waitForFinished(10000);
  }

 private:
  bool startWindowManager(const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("XDG_CONFIG_HOME", wmHome_.path() + "/config");
    env.insert("XDG_CACHE_HOME", wmHome_.path() + "/cache");
    wm_.setProcessEnvironment(env);
    wm_.start(QStringLiteral("openbox"), {"--sm-disable"});
    if (!wm_.waitForStarted(kHangDeadlineMs)) return false;
    // A window manager that manages windows names its check window on the root window
    // (_NET_SUPPORTING_WM_CHECK), as the EWMH desktop standard asks.
    return within(kHangDeadlineMs,
                  [&] {
                    if (wm_.state() != QProcess::Running) return true;
                    QProcess prop;
                    prop.setProcessEnvironment(env);
                    prop.start(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"});
                    return prop.waitForFinished(kHangDeadlineMs) && prop.readAllStandardOutput().contains("window id");
                  }) &&
           wm_.state() == QProcess::Running;
  }

  QProcess server_, wm_;
  QTemporaryDir wmHome_;
  QString name_;
};

}  // namespace kv::test
