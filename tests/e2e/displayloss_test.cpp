// The X server goes away under the running program (a lost remote session, a crashed desktop):
// the program ends without a crash, says why on standard error, and keeps its backup, so that
// the next start asks the recovery question.
#include <gtest/gtest.h>

#include "e2e/owndisplay.h"
#include "e2e/programenvironment.h"
#include "support/wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {
using kv::test::OwnDisplay;
using kv::test::stop;
using kv::test::within;
}  // namespace

// The program's environment on `display`, its folders in `homePath`, with the backup on and no sound.
QProcessEnvironment programEnvironment(const QString& homePath, const QString& display) {
  QProcessEnvironment env = kv::test::programEnvironment(homePath);
  env.insert("KALVENTO_WINDOWS_FILE", homePath + "/windows");
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", display);
  env.remove("WAYLAND_DISPLAY");
  // On a real display, xkbcommon copies the keymap's names with strndup from replies that
  // hold no terminating zero, which is correct C; the sanitizers' strict string checks take
  // it for an overflow in that library, so the program under X runs without them.
  if (env.contains("ASAN_OPTIONS"))
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS").replace("strict_string_checks=1", "strict_string_checks=0"));
  QDir().mkpath(homePath + "/config/Kalvento");
  QDir().mkpath(homePath + "/data/Kalvento");
  QFile conf(homePath + "/config/Kalvento/Kalvento.conf");
  if (conf.open(QIODevice::WriteOnly)) conf.write("[Settings]\r\nUseBackup=1\r\nSoundOnActions=0\r\n");
  conf.close();
  return env;
}

// The display goes while the main window is up, and while one of the program's own boxes
// waits for an answer (the log's question at a start with "/L", asked of a log with entries).
TEST(DisplayLoss, TheProgramEndsWithoutACrashAndKeepsItsBackup) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  if (!OwnDisplay::available(false)) GTEST_SKIP() << "Xvfb is not installed (scripts/setup --tests installs it)";

  for (const bool inABox : {false, true}) {
    SCOPED_TRACE(inABox ? "a box open" : "the main window");
    OwnDisplay server(false);
    const QString display = server.name();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start: " << server.failure().toStdString();

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QProcessEnvironment env = programEnvironment(home.path(), display);
    const QString logFile = home.path() + "/data/Kalvento/errors.log";
    if (inABox) {
      QFile old(logFile);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("10:00:00 - Eintrag\r\n");
    }

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, inABox ? QStringList{"/L"} : QStringList{});
    ASSERT_TRUE(p.waitForStarted(kv::test::kHangDeadlineMs));
    const auto up = [&] {
      if (!inABox) return QFile::exists(home.path() + "/ready");
      QFile titles(home.path() + "/windows");
      return titles.open(QIODevice::ReadOnly) && titles.readAll().contains("Kalvento - Best\xc3\xa4tigen");
    };
    if (!within(kv::test::kHangDeadlineMs, [&] { return up() || p.state() != QProcess::Running; }) ||
        p.state() != QProcess::Running) {
      stop(p);
      FAIL() << "the window never showed: " << p.readAllStandardError().toStdString();
    }
    // The backup the running program keeps of the board (or one an earlier run left).
    const QString backup = home.path() + "/data/Kalvento/TVQAutoSave.bak";
    QFile b(backup);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("[ObjCounter]\r\nNumObjects=0\r\n");
    b.close();

    server.lose();
    const bool ended = p.waitForFinished(kv::test::kHangDeadlineMs);
    stop(p);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    ASSERT_TRUE(ended) << err.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(err.contains(QStringLiteral("Kalvento: Die Verbindung zum Bildschirm ist abgebrochen.")))
        << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Unhandled Exception"))) << err.toStdString();
    EXPECT_TRUE(QFile::exists(backup));
    if (inABox) {
      EXPECT_EQ(kv::test::logEnd(home.path()), kv::test::endedFor("Event: Display connection lost, ending", false))
          << kv::test::dataFileContent(home.path(), "errors.log").toStdString();
    }
  }
}

// A tool destroys the main window's own window on the display (`xdotool windowclose`, no close
// request first): the program ends as an end signal ends it and keeps its backup.
TEST(DisplayLoss, TheMainWindowDestroyedFromOutsideEndsTheProgram) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (!OwnDisplay::available(false) || xdotool.isEmpty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  OwnDisplay server(false);
  const QString display = server.name();
  ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start: " << server.failure().toStdString();
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QProcessEnvironment env = programEnvironment(home.path(), display);

  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, {});
  ASSERT_TRUE(p.waitForStarted(kv::test::kHangDeadlineMs));
  const auto programStopped = qScopeGuard([&] { stop(p); });
  ASSERT_TRUE(within(kv::test::kHangDeadlineMs,
                     [&] { return QFile::exists(home.path() + "/ready") || p.state() != QProcess::Running; }));
  ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
  const QString backup = home.path() + "/data/Kalvento/TVQAutoSave.bak";
  QFile b(backup);
  ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  b.write("[ObjCounter]\r\nNumObjects=0\r\n");
  b.close();

  // The one window shown is the main window.
  QProcess tool;
  tool.setProcessEnvironment(env);
  tool.start(xdotool, {"search", "--onlyvisible", "--name", "Kalvento"});
  ASSERT_TRUE(tool.waitForFinished(kv::test::kHangDeadlineMs));
  const QList<QByteArray> ids = tool.readAllStandardOutput().trimmed().split('\n');
  ASSERT_EQ(ids.size(), 1);
  tool.start(xdotool, {"windowclose", QString::fromLatin1(ids[0])});
  ASSERT_TRUE(tool.waitForFinished(kv::test::kHangDeadlineMs));

  const bool ended = p.waitForFinished(kv::test::kHangDeadlineMs);
  const QString err = QString::fromLocal8Bit(p.readAllStandardError());
  ASSERT_TRUE(ended) << "the program ran on without its window: " << err.toStdString();
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
  EXPECT_TRUE(QFile::exists(backup));
}
