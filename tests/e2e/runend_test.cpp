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

// How far a run has come when it is ended: it has taken the end signals over (as the process
// begins), shows its splash, shows the box that a word file is missing (and ends once it is
// answered), or shows its main window.
enum class Until { SignalsCaught, Splash, MissingFileBox, MainWindow };
// How a run is ended once it is up to the point it waits for: its close box, its box's answer
// (Return), SIGTERM, its window destroyed from outside, its display lost.
enum class Ending { CloseBox, Answer, Signal, MainWindowDestroyed, DisplayLost };

// Whether the process has a handler for SIGTERM, as the system tells it.
bool catchesSigterm(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

// A word file that is not there, named in the settings as the stem list.
const QString kMissingStemList = QStringLiteral("/nonexistent/kalvento-test.lst");

TEST(RunEnd, TheLogEndsWithWhyTheRunEndedRightBeforeTruthfulClosingLines) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  if (!OwnDisplay::available(true) || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
    GTEST_SKIP() << "Xvfb, openbox, xdotool or xprop is not installed (scripts/setup --tests installs them)";
  const struct {
    const char* name;
    Until until;
    Ending ending;
    QString reasons;    // a line each
    bool successfully;  // the backup goes, as after the close box
    int exitCode;       // -1: not 0
  } cases[] = {
      {"close box", Until::MainWindow, Ending::CloseBox, "Event: Main window closed, ending", true, 0},
      {"signal as soon as it is caught", Until::SignalsCaught, Ending::Signal, "Event: Signal 15 received, ending",
       true, 0},
      {"signal during the splash", Until::Splash, Ending::Signal, "Event: Signal 15 received, ending", true, 0},
      {"signal", Until::MainWindow, Ending::Signal, "Event: Signal 15 received, ending", true, 0},
      {"main window destroyed from outside", Until::MainWindow, Ending::MainWindowDestroyed,
       "Event: Main window destroyed from outside, ending", false, 0},
      {"display lost", Until::MainWindow, Ending::DisplayLost, "Event: Display connection lost, ending", false, -1},
      {"a missing word file's box answered", Until::MissingFileBox, Ending::Answer,
       "Event: File " + kMissingStemList + " missing, ending", false, 1},
      {"signal while a missing word file's box waits", Until::MissingFileBox, Ending::Signal,
       "Event: File " + kMissingStemList + " missing, ending\nEvent: Signal 15 received, ending", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnDisplay display(true);
    ASSERT_FALSE(display.name().isEmpty()) << "no display: " << display.failure().toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(prepareHome(home.path(), "UseBackup=1\r\n" + (c.until == Until::MissingFileBox
                                                                  ? "TilvexFile=" + kMissingStemList.toUtf8() + "\r\n"
                                                                  : QByteArray())));
    QProcessEnvironment env = programEnvironment(home.path());
    const QString titles = home.path() + "/windows";
    env.insert("KALVENTO_WINDOWS_FILE", titles);
    showOnX(env, display.name());

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {"/L"});
    ASSERT_TRUE(p.waitForStarted(kHangDeadlineMs));
    const auto stopped = qScopeGuard([&] { stop(p); });
    const QString ready = home.path() + "/ready";
    const auto shown = [&](const char* title) {
      QFile f(titles);
      return f.open(QIODevice::ReadOnly) && f.readAll().split('\n').contains(title);
    };
    const auto upTo = [&] {
      switch (c.until) {
        case Until::SignalsCaught:
          return catchesSigterm(p.processId());
        case Until::Splash:
          return shown("Kalvento");
        case Until::MissingFileBox:
          return shown("Kalvento - Fehler");
        case Until::MainWindow:
          return QFile::exists(ready);
      }
      return false;
    };
    ASSERT_TRUE(within(kHangDeadlineMs, [&] { return upTo() || p.state() != QProcess::Running; }));
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    // The backup the running program keeps of the board, once there is one.
    const QString backup = home.path() + "/data/Kalvento/TVQAutoSave.bak";
    if (c.until == Until::MainWindow) {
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
      case Ending::Answer:
        ASSERT_TRUE(within(kHangDeadlineMs, [&] {
          return runTool(env, "xdotool", {"getactivewindow", "getwindowname"}) == "Kalvento - Fehler";
        }));
        runTool(env, "xdotool", {"key", "Return"});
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
    if (c.until == Until::MainWindow) {
      // Kept for the next start's recovery question where the run did not end as its close box
      // ends it.
      EXPECT_EQ(QFile::exists(backup), !c.successfully);
    } else {
      EXPECT_FALSE(QFile::exists(ready)) << "the main window showed before the end";
    }
    // Before the main window there is no board, and the end leaves no backup.
    if (c.until == Until::SignalsCaught || c.until == Until::Splash) {
      EXPECT_FALSE(QFile::exists(backup));
    }
    EXPECT_EQ(logEnd(home.path(), int(c.reasons.count(u'\n')) + 3), endedFor(c.reasons, c.successfully))
        << dataFileContent(home.path(), "errors.log").toStdString();
  }
}

}  // namespace
}  // namespace kv::test
