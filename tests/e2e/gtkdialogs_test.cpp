// GTK's file dialogs, as a GNOME desktop gives them to Qt programs (QT_QPA_PLATFORMTHEME=gtk3):
// the real program on a display of the test's own with openbox, its dialog opened by keys from
// the canvas's main menu in a folder that holds sessions already. GTK's dialog waits in a loop
// of GTK's own, which the end of Qt's loops does not reach.
#include <gtest/gtest.h>

#include "e2e/owndisplay.h"
#include "e2e/programenvironment.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/types.h>
#include <csignal>

namespace kv::test {
namespace {

// Qt's GTK platform theme (qt6-gtk-platformtheme), which Qt finds among its theme plugins.
bool gtkThemeInstalled() {
  const QString folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes");
  return !QDir(folder).entryList({QStringLiteral("libqgtk3.so")}, QDir::Files).isEmpty();
}

TEST(GtkDialogs, AnEndSignalEndsTheProgramWhileAGtkFileDialogIsOpen) {
  const QString program = qEnvironmentVariable("KV_PROGRAM");
  ASSERT_FALSE(program.isEmpty());
  if (!OwnDisplay::available(true) || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty() || !gtkThemeInstalled()) {
    const char* missing = "Xvfb, openbox, xdotool, xprop or Qt's GTK theme (qt6-gtk-platformtheme) is not installed";
    if (mustRunEverywhere()) FAIL() << missing << "; CI must run this test";
    GTEST_SKIP() << missing << " (scripts/setup --tests installs them)";
  }
  OwnDisplay display(true);
  ASSERT_FALSE(display.name().isEmpty()) << "no display: " << display.failure().toStdString();
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // The folder the session dialog opens in holds sessions.
  const QString sessions = home.path() + "/Sitzungen";
  ASSERT_TRUE(QDir().mkpath(sessions));
  QFile session(sessions + "/Wald.tvq");
  ASSERT_TRUE(session.open(QIODevice::WriteOnly));
  ASSERT_TRUE(prepareHome(home.path(), "UseBackup=1\r\n[Path]\r\nSaveTVQ=" + sessions.toUtf8() + "/\r\n"));
  QProcessEnvironment env = programEnvironment(home.path());
  showOnX(env, display.name());
  env.insert("QT_QPA_PLATFORMTHEME", "gtk3");

  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, {"/L"});
  ASSERT_TRUE(p.waitForStarted(kHangDeadlineMs));
  const auto stopped = qScopeGuard([&] { stop(p); });
  const auto running = [&] { return p.state() == QProcess::Running; };
  ASSERT_TRUE(within(kHangDeadlineMs, [&] { return QFile::exists(home.path() + "/ready") || !running(); }));
  ASSERT_TRUE(running()) << p.readAllStandardError().toStdString();
  ASSERT_TRUE(giveTheCanvasTheKeys(display.name(), home.path(), running));
  // "Sitzung" › "Sitzung speichern als" from the main menu, by keys; the dialog is GTK's.
  runTool(env, "xdotool",
          {"key", "--delay", "150", "Menu", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
           "Down", "Down", "Right", "Down", "Return"});
  ASSERT_TRUE(within(kHangDeadlineMs, [&] {
    const QString active = runTool(env, "xdotool", {"getactivewindow"});
    return !running() || runTool(env, "xprop", {"-id", active, "WM_WINDOW_ROLE"}).contains("GtkFileChooserDialog");
  }));
  ASSERT_TRUE(running()) << p.readAllStandardError().toStdString();
  ::kill(pid_t(p.processId()), SIGTERM);
  const bool ended = p.waitForFinished(kHangDeadlineMs);
  const std::string err = p.readAllStandardError().toStdString();
  ASSERT_TRUE(ended) << "the program waited for the dialog: " << err;
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err;
  EXPECT_EQ(p.exitCode(), 0) << err;
  EXPECT_EQ(logEnd(home.path()), endedFor("Event: Signal 15 received, ending", true))
      << dataFileContent(home.path(), "errors.log").toStdString();
}

}  // namespace
}  // namespace kv::test
