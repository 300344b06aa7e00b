#pragma once
// An X display of the test's own for the real program, which the test can take away from under
// it (a lost remote session, a crashed desktop): Xvfb on a free display number, and openbox
// managing its windows where the test asks, with a configuration folder of its own so that a
// user's settings change nothing. And a Wayland compositor of the test's own on such a display.

#include "support/wait.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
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

// Runs `tool` with `args` on `env` (its display); its output.
inline QString runTool(const QProcessEnvironment& env, const QString& tool, const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(tool, args);
  if (!p.waitForFinished(kHangDeadlineMs)) stop(p);
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Whether the tests must run where a tool they need is missing: under CI (CI set to anything but
// "false", as CI services and .ci/run set it), a test that would be skipped fails instead.
inline bool mustRunEverywhere() {
  const QByteArray ci = qgetenv("CI");
  return !ci.isEmpty() && ci != "false";
}

class OwnDisplay {
 public:
  // Whether Xvfb (and openbox, where one is wanted) are installed; else the test is skipped.
  static bool available(bool windowManager) {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           (!windowManager || !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
  }

  explicit OwnDisplay(bool windowManager) {
    // Without key repeat (-r), as tests/support/xsession.sh starts its server: a server starved by
    // a busy machine may take a typed key's release after its repeat delay and type it twice.
    server_.start(QStringLiteral("Xvfb"),
                  {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset", "-r"});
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

// A Wayland compositor of the test's own, which the test can take away from under the program
// (a crashed desktop): weston on an X display of its own through weston's X11 backend, so that
// keys typed through that X server (xdotool) reach the program from weston's keyboard, which
// weston's headless backend lacks. Its socket lies in a runtime folder of its own, with its own
// configuration beside it: no key repeat (a Wayland client repeats a key itself until its
// release comes, which a busy machine delivers late), never idle.
class OwnCompositor {
 public:
  // Whether Xvfb, xdotool, weston and Qt's Wayland plugin are installed; else the test is
  // skipped (scripts/setup --tests installs them).
  static bool available() {
    return OwnDisplay::available(false) && !QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() && waylandPluginInstalled();
  }

  OwnCompositor() : display_(false) {
    if (display_.name().isEmpty() || !runtime_.isValid()) return;
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("DISPLAY", display_.name());
    env_.insert("XDG_RUNTIME_DIR", runtime_.path());
    env_.remove("WAYLAND_DISPLAY");
    QFile config(runtime_.filePath(QStringLiteral("weston.ini")));
    if (!config.open(QIODevice::WriteOnly) || config.write("[keyboard]\nrepeat-rate=0\n") < 0) return;
    config.close();
    weston_.setProcessEnvironment(env_);
    weston_.start(QStringLiteral("weston"),
                  {"--backend=x11-backend.so", "--use-pixman", "--config=" + config.fileName(),
                   "--socket=kalvento-test", "--width=1024", "--height=768", "--idle-time=0"});
    if (!weston_.waitForStarted(kHangDeadlineMs)) return;
    const QString socket = runtime_.filePath(QStringLiteral("kalvento-test"));
    QString output;
    // The socket is made before the output's window: weston serves once its window is there.
    if (!within(kHangDeadlineMs,
                [&] {
                  if (weston_.state() != QProcess::Running) return true;
                  output = runTool(env_, "xdotool", {"search", "--class", "^Weston Compositor$"});
                  return QFile::exists(socket) && !output.isEmpty();
                }) ||
        weston_.state() != QProcess::Running)
      return;
    // Keys go to the window with the X server's focus: weston's, which hands them to the client
    // it has given its keyboard.
    runTool(env_, "xdotool", {"windowfocus", "--sync", output.section(u'\n', 0, 0)});
    socket_ = socket;
  }
  ~OwnCompositor() { stop(weston_); }
  OwnCompositor(const OwnCompositor&) = delete;
  OwnCompositor& operator=(const OwnCompositor&) = delete;

  // The socket's path, for WAYLAND_DISPLAY; empty when the compositor did not come up.
  const QString& socket() const { return socket_; }
  // The X display that types the keys the compositor hands on.
  const QString& keyboardDisplay() const { return display_.name(); }
  QString failure() { return display_.failure() + QString::fromLocal8Bit(weston_.readAllStandardError()); }
  // The compositor goes away under whatever runs on it.
  void lose() {
    weston_.kill();
    weston_.waitForFinished(10000);
  }

 private:
  // Qt's Wayland plugin, which Qt finds among its platform plugins.
  static bool waylandPluginInstalled() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return !QDir(folder).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty();
  }

  OwnDisplay display_;
  QTemporaryDir runtime_;
  QProcessEnvironment env_;
  QProcess weston_;
  QString socket_;
};

}  // namespace kv::test
