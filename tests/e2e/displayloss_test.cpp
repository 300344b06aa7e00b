// The X server or the Wayland compositor goes away under the running program (a lost remote
// session, a crashed desktop): the program ends without a crash, says why on standard error, and
// keeps its backup, so that the next start asks the recovery question, and a text changed in the
// stem game.
#include <gtest/gtest.h>

#include "e2e/owndisplay.h"
#include "e2e/programenvironment.h"
#include "support/wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {
using kv::test::OwnCompositor;
using kv::test::OwnDisplay;
using kv::test::runTool;
using kv::test::stop;
using kv::test::within;
}  // namespace

// The program's environment, its folders in `homePath`, with the backup on and no sound, on the
// X display `display` or, where `waylandSocket` is given, on that Wayland compositor.
QProcessEnvironment programEnvironment(const QString& homePath, const QString& display,
                                       const QString& waylandSocket = QString()) {
  QProcessEnvironment env = kv::test::programEnvironment(homePath);
  env.insert("KALVENTO_WINDOWS_FILE", homePath + "/windows");
  if (waylandSocket.isEmpty())
    kv::test::showOnX(env, display);
  else
    kv::test::showOnWayland(env, waylandSocket);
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

namespace {
// Keys typed through an X server, a moment apart as a child types them.
void typeKeys(const QString& display, const QStringList& keys) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  runTool(env, "xdotool", QStringList{"key", "--delay", "150"} + keys);
}

// Whether the program has shown a window of this title (KALVENTO_WINDOWS_FILE).
bool windowShown(const QString& homePath, const char* title) {
  QFile titles(homePath + "/windows");
  return titles.open(QIODevice::ReadOnly) && titles.readAll().split('\n').contains(QByteArray(title));
}

// The surface of the program's that last got the compositor's keyboard, as libwayland's log of
// the program's side of the connection tells it (WAYLAND_DEBUG=client); -1 where none has.
int keyboardSurface(const QByteArray& waylandLog) {
  static const QRegularExpression enter(QStringLiteral(R"(wl_keyboard@\d+\.enter\(\d+, wl_surface@(\d+))"));
  int surface = -1;
  for (auto it = enter.globalMatch(QString::fromLatin1(waylandLog)); it.hasNext();)
    surface = it.next().captured(1).toInt();
  return surface;
}

// The program runs on the X display of `keys` or on the Wayland compositor at `waylandSocket`
// and is ended by `lose`, with a text the learner typed into the stem game's window. The keys
// open the window from the main menu, as a keyboard child does (the menu key on the canvas,
// "S p i e l e" › "Sarnol"), go to its text box once the window has the keyboard, type a word
// and press Esc, whose question ("Du hast den Text geändert …") shows once every key before it
// has been handled.
void loseTheDisplayUnderAChangedStemGameText(const QString& keys, const QString& waylandSocket,
                                             const std::function<void()>& lose) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment env = programEnvironment(home.path(), keys, waylandSocket);
  // Which window has the keyboard: X's active window, or Wayland's as libwayland logs it.
  if (!waylandSocket.isEmpty()) env.insert("WAYLAND_DEBUG", "client");
  QProcess p;
  p.setProcessEnvironment(env);
  // Into a file, which the program never waits for (libwayland's log is long).
  const QString errFile = home.path() + "/stderr";
  p.setStandardErrorFile(errFile);
  const auto err = [&] {
    QFile f(errFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const auto running = [&] { return p.state() == QProcess::Running; };
  p.start(program, {"/L"});
  ASSERT_TRUE(p.waitForStarted(kv::test::kHangDeadlineMs));
  const auto programStopped = qScopeGuard([&] { stop(p); });
  ASSERT_TRUE(within(kv::test::kHangDeadlineMs, [&] { return QFile::exists(home.path() + "/ready") || !running(); }));
  ASSERT_TRUE(running()) << err().toStdString();
  const QString backup = home.path() + "/data/Kalvento/TVQAutoSave.bak";
  QFile b(backup);
  ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  b.write("[ObjCounter]\r\nNumObjects=0\r\n");
  b.close();

  ASSERT_TRUE(kv::test::giveTheCanvasTheKeys(keys, home.path(), running));
  ASSERT_TRUE(running()) << err().toStdString();
  const int mainSurface = keyboardSurface(err());
  // A Wayland compositor shows a menu only for the latest key press: the key that opens a menu
  // is held down until the menu shows (libwayland logs its size), as a hand holds it, else Qt,
  // slow on a busy machine, may ask for the menu after the key's release, and the compositor
  // closes it at once.
  QProcessEnvironment keyEnv = QProcessEnvironment::systemEnvironment();
  keyEnv.insert("DISPLAY", keys);
  const auto openMenuWith = [&](const QString& key) {
    static const QRegularExpression menuShown(QStringLiteral(R"(xdg_popup@\d+\.configure\()"));
    const auto menus = [&] { return QString::fromLatin1(err()).count(menuShown); };
    const qsizetype before = menus();
    runTool(keyEnv, "xdotool", {"keydown", key});
    const bool shown =
        waylandSocket.isEmpty() || within(kv::test::kHangDeadlineMs, [&] { return menus() > before || !running(); });
    runTool(keyEnv, "xdotool", {"keyup", key});
    return shown;
  };
  ASSERT_TRUE(openMenuWith("Menu"));
  typeKeys(keys, QStringList(8, QStringLiteral("Down")));
  ASSERT_TRUE(openMenuWith("Right"));
  typeKeys(keys, {"Down", "Down", "Return"});
  // Under Wayland Qt places a menu by where it takes its window to lie, which the compositor does
  // not tell it (here the window lies below weston's panel): a menu opened low on the canvas may
  // reach past the screen's bottom. Each menu asks the compositor to slide or flip it back onto
  // the screen where the compositor allows that (xdg_positioner's constraint adjustment: slide_y
  // 2, flip_y 8; weston 10 does neither).
  if (!waylandSocket.isEmpty()) {
    static const QRegularExpression asked(QStringLiteral(R"(xdg_positioner@\d+\.set_constraint_adjustment\((\d+)\))"));
    int menus = 0;
    for (auto it = asked.globalMatch(QString::fromLatin1(err())); it.hasNext(); ++menus)
      EXPECT_EQ(it.next().captured(1).toInt() & (2 | 8), 2 | 8);
    EXPECT_EQ(menus, 2);
  }
  const char* stemGame = "Sarnol - Trainiere deine F\xc3\xa4higkeit, den Wortstamm zu erkennen";
  const auto stemGameHasTheKeys = [&] {
    if (!windowShown(home.path(), stemGame)) return false;
    if (waylandSocket.isEmpty())
      return runTool(keyEnv, "xdotool", {"getactivewindow", "getwindowname"}) == QString::fromUtf8(stemGame);
    return keyboardSurface(err()) != mainSurface;
  };
  ASSERT_TRUE(within(kv::test::kHangDeadlineMs, [&] { return !running() || stemGameHasTheKeys(); }))
      << "the stem game did not show with the keys";
  ASSERT_TRUE(running()) << err().toStdString();
  // From the first source option to the text box.
  typeKeys(keys, QStringList(14, QStringLiteral("Tab")));
  runTool(keyEnv, "xdotool", {"type", "--delay", "100", "Wolkenkratzer"});
  typeKeys(keys, {"Escape"});
  ASSERT_TRUE(within(kv::test::kHangDeadlineMs, [&] {
    return windowShown(home.path(), "Kalvento - Best\xc3\xa4tigen") || !running();
  })) << "the stem game did not ask about its changed text";

  lose();
  ASSERT_TRUE(p.waitForFinished(kv::test::kHangDeadlineMs)) << err().toStdString();
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(QString::fromLocal8Bit(err()).contains(
      QStringLiteral("Kalvento: Die Verbindung zum Bildschirm ist abgebrochen. Kalvento wird beendet. Die "
                     "Sicherungsdatei bleibt erhalten")));
  EXPECT_TRUE(QFile::exists(backup));
  const QStringList kept = QDir(home.path() + "/data/Kalvento").entryList({"stemgame-text-*.txt"}, QDir::Files);
  ASSERT_EQ(kept.size(), 1) << kv::test::dataFileContent(home.path(), "errors.log").toStdString();
  EXPECT_EQ(kv::test::dataFileContent(home.path(), kept[0].toUtf8().constData()), "Wolkenkratzer");
  EXPECT_EQ(kv::test::logEnd(home.path()), kv::test::endedFor("Event: Display connection lost, ending", false))
      << kv::test::dataFileContent(home.path(), "errors.log").toStdString();
}
}  // namespace

TEST(DisplayLoss, AChangedStemGameTextIsKeptWhenTheXServerGoes) {
  if (!OwnDisplay::available(true) || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed (scripts/setup --tests installs them)";
  OwnDisplay server(true);
  ASSERT_FALSE(server.name().isEmpty()) << "no display: " << server.failure().toStdString();
  loseTheDisplayUnderAChangedStemGameText(server.name(), QString(), [&] { server.lose(); });
}

// Qt's Wayland plugin tells a lost compositor otherwise than its X11 plugin a lost server, and
// from another thread.
TEST(DisplayLoss, AChangedStemGameTextIsKeptWhenTheWaylandCompositorGoes) {
  if (!OwnCompositor::available()) {
    const char* missing = "weston, Qt's Wayland plugin (qt6-wayland), Xvfb or xdotool is not installed";
    if (kv::test::mustRunEverywhere()) FAIL() << missing << "; CI must run this test";
    GTEST_SKIP() << missing << " (scripts/setup --tests installs them)";
  }
  OwnCompositor compositor;
  ASSERT_FALSE(compositor.socket().isEmpty()) << "no compositor: " << compositor.failure().toStdString();
  loseTheDisplayUnderAChangedStemGameText(compositor.keyboardDisplay(), compositor.socket(),
                                          [&] { compositor.lose(); });
}
