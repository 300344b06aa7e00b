// GTK's file dialogs, as a GNOME desktop gives them to Qt programs (QT_QPA_PLATFORMTHEME=gtk3):
// the real program on a display of the test's own with openbox, its dialogs opened by keys from
// the canvas's main menu in a folder that holds sessions already. GTK's dialog waits in a loop
// of GTK's own, which the end of Qt's loops does not reach; its save dialog drops a Return typed
// soon after the name.
#include <gtest/gtest.h>

#include "e2e/owndisplay.h"
#include "e2e/programenvironment.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/types.h>
#include <csignal>
#include <memory>

namespace kv::test {
namespace {

// Qt's GTK platform theme (qt6-gtk-platformtheme), which Qt finds among its theme plugins.
bool gtkThemeInstalled() {
  const QString folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes");
  return !QDir(folder).entryList({QStringLiteral("libqgtk3.so")}, QDir::Files).isEmpty();
}

// The program run with the log on, GTK's theme switched on for it alone, its sessions folder
// (where its session dialogs open) holding a session, and the keys on its canvas.
class GtkDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString program = qEnvironmentVariable("KV_PROGRAM");
    ASSERT_FALSE(program.isEmpty());
    if (!OwnDisplay::available(true) || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty() || !gtkThemeInstalled()) {
      const char* missing = "Xvfb, openbox, xdotool, xprop or Qt's GTK theme (qt6-gtk-platformtheme) is not installed";
      if (mustRunEverywhere()) FAIL() << missing << "; CI must run this test";
      GTEST_SKIP() << missing << " (scripts/setup --tests installs them)";
    }
    display_ = std::make_unique<OwnDisplay>(true);
    ASSERT_FALSE(display_->name().isEmpty()) << "no display: " << display_->failure().toStdString();
    ASSERT_TRUE(home_.isValid());
    sessions_ = home_.path() + "/Sitzungen";
    ASSERT_TRUE(QDir().mkpath(sessions_));
    QFile session(sessions_ + "/Wald.tvq");
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    const QByteArray folder = sessions_.toUtf8() + "/";
    ASSERT_TRUE(
        prepareHome(home_.path(), "UseBackup=1\r\n[Path]\r\nSaveTVQ=" + folder + "\r\nRestoreTQV=" + folder + "\r\n"));
    env_ = programEnvironment(home_.path());
    showOnX(env_, display_->name());
    env_.insert("QT_QPA_PLATFORMTHEME", "gtk3");
    p_.setProcessEnvironment(env_);
    p_.start(program, {"/L"});
    ASSERT_TRUE(p_.waitForStarted(kHangDeadlineMs));
    ASSERT_TRUE(within(kHangDeadlineMs, [&] { return QFile::exists(home_.path() + "/ready") || !running(); }));
    ASSERT_TRUE(running()) << p_.readAllStandardError().toStdString();
    ASSERT_TRUE(giveTheCanvasTheKeys(display_->name(), home_.path(), [&] { return running(); }));
  }
  void TearDown() override { stop(p_); }

  bool running() const { return p_.state() == QProcess::Running; }

  // "Sitzung" › `entry` from the main menu, by keys (`entry` Down presses into the submenu), and
  // waits until the active window is one whose `property` (as xprop reads it) holds `value`.
  void openSessionDialog(int entry, const QString& property, const QString& value) {
    QStringList keys{"key", "--delay", "150", "Menu"};
    for (int i = 0; i < 11; ++i) keys << "Down";
    keys << "Right";
    for (int i = 0; i < entry; ++i) keys << "Down";
    keys << "Return";
    runTool(env_, "xdotool", keys);
    ASSERT_TRUE(within(kHangDeadlineMs, [&] {
      const QString active = runTool(env_, "xdotool", {"getactivewindow"});
      return !running() || runTool(env_, "xprop", {"-id", active, property}).contains(value);
    }));
    ASSERT_TRUE(running()) << p_.readAllStandardError().toStdString();
  }

  std::unique_ptr<OwnDisplay> display_;
  QTemporaryDir home_;
  QString sessions_;
  QProcessEnvironment env_;
  QProcess p_;
};

TEST_F(GtkDialogs, AnEndSignalEndsTheProgramWhileAGtkFileDialogIsOpen) {
  // "Sitzung laden": opening keeps the desktop's dialog, GTK's.
  ASSERT_NO_FATAL_FAILURE(openSessionDialog(0, "WM_WINDOW_ROLE", "GtkFileChooserDialog"));
  ::kill(pid_t(p_.processId()), SIGTERM);
  const bool ended = p_.waitForFinished(kHangDeadlineMs);
  const std::string err = p_.readAllStandardError().toStdString();
  ASSERT_TRUE(ended) << "the program waited for the dialog: " << err;
  EXPECT_EQ(p_.exitStatus(), QProcess::NormalExit) << err;
  EXPECT_EQ(p_.exitCode(), 0) << err;
  EXPECT_EQ(logEnd(home_.path()), endedFor("Event: Signal 15 received, ending", true))
      << dataFileContent(home_.path(), "errors.log").toStdString();
}

TEST_F(GtkDialogs, OneReturnRightAfterTheTypedNameSavesTheSession) {
  ASSERT_NO_FATAL_FAILURE(openSessionDialog(1, "WM_NAME", "Kalvento - Sitzung speichern"));
  // The name begins the session beside it ("Wal", "Wald.tvq"), so the dialog offers that
  // session as the name is typed; Return follows the last letter at once.
  runTool(env_, "xdotool", {"key", "--delay", "30", "W", "a", "l", "Return"});
  const QString saved = sessions_ + "/Wal.tvq";
  EXPECT_TRUE(within(kHangDeadlineMs, [&] { return QFile::exists(saved) || !running(); }))
      << "nothing saved after one Return; the active window: "
      << runTool(env_, "xdotool", {"getactivewindow", "getwindowname"}).toStdString();
  EXPECT_TRUE(QFile::exists(saved)) << p_.readAllStandardError().toStdString();
  EXPECT_TRUE(running()) << p_.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace kv::test
