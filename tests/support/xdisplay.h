// Tests on a real X display with a window manager. Focus, activation, stacking and the screen's
// size are the window system's work, which Qt's offscreen platform only imitates: a test of
// them runs in a program started by tests/support/xsession.sh (Xvfb and openbox of its own,
// QT_QPA_PLATFORM=xcb), as the test programs listed in KV_X11_TEST_PROGRAMS of
// tests/CMakeLists.txt are (ctest label x11). By hand:
//
//   bash tests/support/xsession.sh build-dev/tests/test_x11 --gtest_filter='...'
//   bash tests/support/xsession.sh --screen 1280x800x24 --dpi 192 build-dev/tests/test_x11scale
//   bash tests/support/xsession.sh --screen 1366x768x24 env QT_SCALE_FACTOR=1.5 build-dev/tests/test_x11scale
//
// Keys are typed with xdotool, through the X server, so they reach whichever window and
// control the window system and Qt gave the keyboard to, as a child's keys do; QTest's key
// functions hand an event to the widget named and prove nothing about focus.
#pragma once

#include "support/wait.h"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#ifdef KV_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace kv::test {

// Switches the X server's key repeat on or off. tests/support/xsession.sh starts the server
// without it (it says why); a test that holds a key down switches it on for itself.
inline ::testing::AssertionResult setKeyRepeat(bool on) {
#ifdef KV_HAVE_XCB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return ::testing::AssertionFailure() << "no connection to the X server";
  const uint32_t mode = on ? XCB_AUTO_REPEAT_MODE_ON : XCB_AUTO_REPEAT_MODE_OFF;
  xcb_generic_error_t* error = xcb_request_check(
      x11->connection(), xcb_change_keyboard_control_checked(x11->connection(), XCB_KB_AUTO_REPEAT_MODE, &mode));
  if (error) {
    std::free(error);
    return ::testing::AssertionFailure() << "the X server refused to change its key repeat";
  }
  return ::testing::AssertionSuccess();
#else
  (void)on;
  return ::testing::AssertionFailure() << "built without xcb: the key repeat cannot be set";
#endif
}

// A test on the X display: failed where the program runs on another platform (started without
// the harness, which skips the whole program where Xvfb or openbox is not installed).
struct XDisplayTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "this test needs the X display of tests/support/xsession.sh";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        << "xdotool is not installed (scripts/setup --tests installs it)";
  }
};

// Runs xdotool with `arguments` on the test's display; its output, or the failure.
inline ::testing::AssertionResult xdotool(const QStringList& arguments, QString* output = nullptr) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  if (!tool.waitForFinished(kHangDeadlineMs)) {
    tool.kill();
    tool.waitForFinished();
    return ::testing::AssertionFailure() << "xdotool " << arguments.join(' ').toStdString() << " did not end";
  }
  if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    return ::testing::AssertionFailure() << "xdotool " << arguments.join(' ').toStdString() << ": "
                                         << tool.readAllStandardError().toStdString();
  if (output) *output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
  return ::testing::AssertionSuccess();
}

// The output of `program` run with `arguments` on the test's display, empty where it failed.
inline QString toolOutput(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(kHangDeadlineMs)) {
    tool.kill();
    tool.waitForFinished();
    return {};
  }
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0
             ? QString::fromLocal8Bit(tool.readAllStandardOutput())
             : QString();
}

// The place and size on the screen, in its pixels, of the X window `id` as xwininfo tells them,
// and with `withFrame` of the frame round it, as the window manager tells it on the window
// (_NET_FRAME_EXTENTS: left, right, top, bottom). Invalid where a tool failed or the window has
// no frame yet.
inline QRect xWindowGeometry(WId id, bool withFrame = false) {
  int x = 0, y = 0, width = -1, height = -1;
  for (const QString& line :
       toolOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)}).split(QLatin1Char('\n'))) {
    const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
    const int value = line.section(QLatin1Char(':'), 1).trimmed().toInt();
    if (key == QLatin1String("Absolute upper-left X")) x = value;
    if (key == QLatin1String("Absolute upper-left Y")) y = value;
    if (key == QLatin1String("Width")) width = value;
    if (key == QLatin1String("Height")) height = value;
  }
  QRect place(x, y, width, height);
  if (!withFrame || !place.isValid()) return place;
  const QStringList sides = toolOutput(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                                                 QStringLiteral("_NET_FRAME_EXTENTS")})
                                .section(QLatin1Char('='), 1)
                                .split(QLatin1Char(','));
  if (sides.size() != 4) return {};
  return place.adjusted(-sides[0].trimmed().toInt(), -sides[2].trimmed().toInt(), sides[1].trimmed().toInt(),
                        sides[3].trimmed().toInt());
}

// Types keys (xdotool's names: "Escape", "Right", "Menu", "ctrl+o", ...) where the X server has
// its keyboard focus, one after the other.
inline ::testing::AssertionResult typeKeys(const QStringList& keys) {
  return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
}
inline ::testing::AssertionResult typeKey(const QString& key) { return typeKeys({key}); }

// The X window that has the window manager's activation (_NET_ACTIVE_WINDOW), 0 when none.
inline WId activeXWindow() {
  QString id;
  if (!xdotool({QStringLiteral("getactivewindow")}, &id)) return 0;
  return WId(id.toULongLong());
}

// Holds the window manager up for its life, as a busy desktop is slow to manage a window: a
// window shown meanwhile is neither mapped nor given the keys until the hold ends.
class HeldWindowManager {
 public:
  HeldWindowManager() : pid_(qEnvironmentVariableIntValue("KV_X11_WM_PID")) {
    if (pid_ > 0) ::kill(pid_t(pid_), SIGSTOP);
  }
  ~HeldWindowManager() {
    if (pid_ > 0) ::kill(pid_t(pid_), SIGCONT);
  }
  HeldWindowManager(const HeldWindowManager&) = delete;
  HeldWindowManager& operator=(const HeldWindowManager&) = delete;
  bool held() const { return pid_ > 0; }

 private:
  int pid_;
};

// Whether `window` is the active window for the window manager and for Qt, and a control of it
// has Qt's keyboard focus: where keys typed now arrive.
inline ::testing::AssertionResult takesKeys(QWidget* window) {
  if (QApplication::activeWindow() != window)
    return ::testing::AssertionFailure() << "the active window is "
                                         << (QApplication::activeWindow()
                                                 ? QApplication::activeWindow()->objectName().toStdString()
                                                 : std::string("none"));
  if (!window->windowHandle() || !window->windowHandle()->isActive())
    return ::testing::AssertionFailure() << "Qt's window is not active";
  if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window)
    return ::testing::AssertionFailure() << "no control of the window has the keyboard focus";
  return ::testing::AssertionSuccess();
}

// Waits until `window` takes keys (see takesKeys) and the window manager agrees it is active.
inline ::testing::AssertionResult waitTakesKeys(QWidget* window) {
  waitUntil([&] { return bool(takesKeys(window)) && activeXWindow() == window->winId(); });
  if (activeXWindow() != window->winId())
    return ::testing::AssertionFailure() << "the window manager's active window is another one";
  return takesKeys(window);
}

}  // namespace kv::test
