// However a run ends, the log's last lines say why and how: the reason right before the closing
// lines, which say "successfully" only where the run ended as its close box ends it. The real
// program on a display of the test's own with openbox, logging ("/L") and keeping a backup.
#include <gtest/gtest.h>

#include "e2e/owndisplay.h"
#include "e2e/programenvironment.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/types.h>
#include <csignal>

namespace kv::test {
namespace {

// How a run is ended once it is up to the point it waits for.
enum class Ending { CloseBox, Signal, MainWindowDestroyed, DisplayLost };

TEST(RunEnd, TheLogEndsWithWhyTheRunEndedRightBeforeTruthfulClosingLines) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  if (!OwnDisplay::available(true) || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
    GTEST_SKIP() << "Xvfb, openbox, xdotool or xprop is not installed (scripts/setup --tests installs them)";
  const struct {
    const char* name;
    bool duringSplash;  // ended while the splash shows, else once the main window is up
    Ending ending;
    QString reason;
    bool successfully;  // the backup goes, as after the close box
    int exitCode;       // -1: not 0
  } cases[] = {
      {"close box", false, Ending::CloseBox, "Event: Main window closed, ending", true, 0},
      {"signal during the splash", true, Ending::Signal, "Event: Signal 15 received, ending", true, 0},
      {"signal", false, Ending::Signal, "Event: Signal 15 received, ending", true, 0},
      {"main window destroyed from outside", false, Ending::MainWindowDestroyed,
       "Event: Main window destroyed from outside, ending", false, 0},
      {"display lost", false, Ending::DisplayLost, "Event: Display connection lost, ending", false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnDisplay display(true);
    ASSERT_FALSE(display.name().isEmpty()) << "no display: " << display.failure().toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(prepareHome(home.path(), "UseBackup=1\r\n"));
    QProcessEnvironment env = programEnvironment(home.path());
    const QString titles = home.path() + "/windows";
    env.insert("KALVENTO_WINDOWS_FILE", titles);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display.name());
    env.remove("WAYLAND_DISPLAY");
    // xkbcommon's correct strndup over unterminated replies trips the strict string checks.
    if (env.contains("ASAN_OPTIONS"))
      env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS").replace("strict_string_checks=1", "strict_string_checks=0"));

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {"/L"});
    ASSERT_TRUE(p.waitForStarted(kHangDeadlineMs));
    const auto stopped = qScopeGuard([&] { stop(p); });
    const QString ready = home.path() + "/ready";
    const auto splashShown = [&] {
      QFile f(titles);
      return f.open(QIODevice::ReadOnly) && f.readAll().split('\n').contains("Kalvento");
    };
    ASSERT_TRUE(within(kHangDeadlineMs, [&] {
      return (c.duringSplash ? splashShown() : QFile::exists(ready)) || p.state() != QProcess::Running;
    }));
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    // The backup the running program keeps of the board, once there is one.
    const QString backup = home.path() + "/data/Kalvento/TVQAutoSave.bak";
    if (!c.duringSplash) {
      QFile b(backup);
      ASSERT_TRUE(b.open(QIODevice::WriteOnly));
      b.write("[ObjCounter]\r\nNumObjects=0\r\n");
    }

    switch (c.ending) {
      case Ending::CloseBox:
        // openbox's key for the active window's close box, once the main window is active.
        ASSERT_TRUE(within(kHangDeadlineMs, [&] {
          const QString shown =
              runTool(env, "xdotool", {"search", "--onlyvisible", "--pid", QString::number(p.processId())});
          return !shown.isEmpty() && shown == runTool(env, "xdotool", {"getactivewindow"});
        }));
        runTool(env, "xdotool", {"key", "--clearmodifiers", "alt+F4"});
        break;
      case Ending::Signal:
        ::kill(pid_t(p.processId()), SIGTERM);
        break;
      case Ending::MainWindowDestroyed: {
        const QString id =
            runTool(env, "xdotool", {"search", "--onlyvisible", "--pid", QString::number(p.processId())});
        ASSERT_EQ(id.split('\n').size(), 1) << id.toStdString();
        runTool(env, "xdotool", {"windowclose", id});
        break;
      }
      case Ending::DisplayLost:
        display.lose();
        break;
    }
    const bool ended = p.waitForFinished(kHangDeadlineMs);
    const std::string err = p.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << err;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err;
    if (c.exitCode < 0) {
      EXPECT_NE(p.exitCode(), 0) << err;
    } else {
      EXPECT_EQ(p.exitCode(), c.exitCode) << err;
    }
    if (c.duringSplash) {
      EXPECT_FALSE(QFile::exists(ready)) << "the main window showed before the end";
    }
    // Kept for the next start's recovery question where the run did not end as its close box
    // ends it; during the splash there was none, and the end leaves none.
    EXPECT_EQ(QFile::exists(backup), !c.successfully);
    EXPECT_EQ(logEnd(home.path()), endedFor(c.reason, c.successfully))
        << dataFileContent(home.path(), "errors.log").toStdString();
  }
}

}  // namespace
}  // namespace kv::test
