#include "mainwindow/programstart.h"

#include "core/startup.h"

#include "boxes/install.h"
#include "core/commandline.h"
#include "core/corestate.h"
#include "core/exceptionfilter.h"
#include "core/fabout.h"
#include "core/filehelpers.h"
#include "core/frmsplash.h"
#include "core/settingsstore.h"
#include "core/windowhelpers.h"
#include "mainwindow/frmmain.h"
#include "platform/clock.h"
#include "platform/eventpump.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/singleinstance.h"
#include "platform/textcodec.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QScreen>
#include <memory>

namespace kv {
namespace {
// For tests and measurements: when KALVENTO_READY_FILE names a file, the milliseconds from
// the program's entry to the shown main window are written there.
void reportShown(const QElapsedTimer& sinceEntry) {
  const QString file = qEnvironmentVariable("KALVENTO_READY_FILE");
  if (file.isEmpty()) return;
  // Written whole at once: whoever waits for the file never reads it half written.
  text::writeFileAtomic(file, QByteArray::number(sinceEntry.elapsed()) + "\n");
}

// Waits until `ms` milliseconds have passed since `from` on the program's clock.
void waitUntil(qint64 from, int ms) {
  const qint64 left = from + ms - clock().msecs();
  if (left > 0) clock().wait(int(left));
}

void showMain(frmMain& w) {
  // Controls the load replaced must be gone before the window shows its children: showing
  // runs resize handlers that let events through, and a deletion there would pull a child
  // out from under the show.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The size is set as well, for desktops without a window manager that would maximise it.
  QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  if (coreState().TaskbarHidden) {
    if (screen) w.setGeometry(screen->geometry());
    w.showFullScreen();
  } else {
    if (screen) w.setGeometry(screen->availableGeometry());
    w.showMaximized();
  }
}

// The splash while the main window loads, then the main window.
void ShowSplashThenMain(frmMain& main) {
  std::unique_ptr<frmSplash> splash;
  try {
    splash = std::make_unique<frmSplash>();
    splash->Form_Load();
    splash->show();
    DoEvents();
    // The splash's times are minimum display times: 300 ms, 300 ms more, then 500 ms above
    // its shadow. The main window loads within them, so the learner waits no longer than
    // the splash shows unless the load itself takes longer.
    const qint64 shown = clock().msecs();
    main.Form_Load();
    waitUntil(shown, 600);
    DoEvents();
    // The splash above its shadow.
    if (splash->shadow()) splash->shadow()->raise();
    splash->raise();
    waitUntil(shown, 1100);
    splash.reset();
    DoEvents();
    showMain(main);
  } catch (...) {
    // A failure ends the sequence quietly; the main window still comes up if it loaded.
    splash.reset();
    if (!main.isVisible()) showMain(main);
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}
}  // namespace

int runApplication(int argc, char** argv) {
  QElapsedTimer sinceEntry;
  sinceEntry.start();
  KvApplication app(argc, argv);
  // The program speaks German: so do the desktop's own dialogs (file dialogs, buttons of the
  // standard boxes) where the German translation of Qt is installed.
  auto* qtGerman = new QTranslator(&app);
  if (qtGerman->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(qtGerman);
  QApplication::setApplicationName(QStringLiteral("Kalvento"));
  boxes::install();
  registerAboutBox();

  CoreState& st = coreState();
  st.RestoreBackupOnStart = false;
  log::setEnabled(false);
  if (ProcessCommandLine(app.arguments().mid(1)) == StartAction::Exit) return 0;

  // A running copy keeps its own backup file up to date: that is no sign of a crash.
  const bool otherCopy = SingleInstance::otherCopyRunning();
  if (!AskRecovery(otherCopy)) return 0;

  st.TaskbarHidden = SettingsStore::storedSet(Setting::HideTaskbar);
  st.ScreenResolutionCode = GetScreenResolution();

  if (otherCopy) {
    // The running copy opens this copy's files; this copy shows no window of its own.
    if (!st.CommandLinePaths.isEmpty()) SingleInstance::sendToRunningCopy(st.CommandLinePaths);
    return 0;
  }

  installExceptionFilter();
  auto main = std::make_unique<frmMain>();
  ShowSplashThenMain(*main);
  if (main->isVisible()) reportShown(sinceEntry);
  const int rc = app.exec();
  removeExceptionFilter();
  main.reset();
  return rc;
}

}  // namespace kv
