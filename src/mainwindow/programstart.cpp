#include "mainwindow/programstart.h"

#include "core/startup.h"

#include "boxes/install.h"
#include "canvas/canvasview.h"
#include "controls/announce.h"
#include "controls/screenfit.h"
#include "core/aboutbox.h"
#include "core/arguments.h"
#include "core/commandline.h"
#include "core/corestate.h"
#include "core/exceptionfilter.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/splashwindow.h"
#include "core/startsequence.h"
#include "core/windowhelpers.h"
#include "mainwindow/displayconnection.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/programend.h"
#include "platform/association.h"
#include "platform/clock.h"
#include "platform/fontsahead.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "platform/prompts.h"
#include "platform/singleinstance.h"
#include "platform/terminationsignals.h"
#include "platform/textcodec.h"
#include "printing/scratchfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// For tests: when KALVENTO_WINDOWS_FILE names a file, the title of each window is written
// there, a line each, as it is shown — what a task switcher or screen reader announces.
class WindowTitleRecorder : public QObject {
 public:
  WindowTitleRecorder(const QString& file, QObject* parent) : QObject(parent), file_(file) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w->isWindow() && !(w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)) {
        QFile f(file_);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(w->windowTitle().toUtf8() + "\n");
      }
    }
    return false;
  }

 private:
  QString file_;
};

// The program's icon, the theme's where it has one and the built-in one everywhere else.
// Searching the theme's folders and reading the pictures takes a while: the icon is given to
// the windows as the first window other than the splash shows (a box before the splash), or
// while the splash shows and the main window loads (`giveProgramIcon`), so neither the
// splash, which needs no icon, nor the main window's show waits for it.
class ProgramIconOnFirstWindow : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow() || w->windowType() == Qt::SplashScreen || w->windowType() == Qt::ToolTip ||
        w->windowType() == Qt::Popup)
      return false;
    give();
    return false;
  }
  // Once; the filter goes with it.
  void give() {
    if (std::exchange(given_, true)) return;
    QApplication::setWindowIcon(
        QIcon::fromTheme(QString::fromLatin1(kDesktopAppId), QIcon(QStringLiteral(":/appicons/kalvento.png"))));
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
  }

 private:
  bool given_ = false;
};

QPointer<ProgramIconOnFirstWindow> programIcon;

void useProgramIconFromFirstWindow(QApplication& app) {
  programIcon = new ProgramIconOnFirstWindow(&app);
  app.installEventFilter(programIcon);
}

// Gives the windows the program's icon now, unless they have it already.
void giveProgramIcon() {
  if (programIcon) programIcon->give();
  programIcon = nullptr;
}

void recordWindowTitles(QApplication& app) {
  const QString file = qEnvironmentVariable("KALVENTO_WINDOWS_FILE");
  if (!file.isEmpty()) app.installEventFilter(new WindowTitleRecorder(file, &app));
}

QRect mainGeometry(MainWindow& w) {
  QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  if (!screen) return {};
  return w.startState().TaskbarHidden ? screen->geometry() : screen->availableGeometry();
}

// The window takes its screen size and the canvas its drawing of that size while the splash
// still shows: showing the window afterwards costs the show alone.
void sizeMainForScreen(MainWindow& w) {
  const QRect g = mainGeometry(w);
  if (g.isEmpty()) return;
  w.setGeometry(g);
  w.layOut();
  if (CanvasView* view = w.controls().canvas) view->growToFit();
  // The style's look of every control and the window on the display are made now too, still
  // hidden: the show after the splash then has little more to do than map the window.
  w.ensurePolished();
  (void)w.winId();
}

void showMain(MainWindow& w) {
  // Controls the load replaced must be gone before the window shows its children: showing
  // runs resize handlers that let events through, and a deletion there would pull a child
  // out from under the show.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The size is set as well, for desktops without a window manager that would maximise it.
  const QRect g = mainGeometry(w);
  if (w.startState().TaskbarHidden) {
    if (!g.isEmpty()) w.setGeometry(g);
    w.showFullScreen();
  } else {
    if (!g.isEmpty()) w.setGeometry(g);
    w.showMaximized();
  }
}

// The windows of the start: built as the sequence asks, set as its views say. It goes once the
// sequence has ended.
class StartWindows : public QObject {
 public:
  // `mainWindow` gives the main window, built when it is first asked for.
  StartWindows(std::function<MainWindow&()> mainWindow, std::function<void(bool)> done)
      : mainWindow_(std::move(mainWindow)), done_(std::move(done)), sequence_(this, [this] { loadMain(); }) {
    sequence_.viewChanged = [this](const StartSequence::View& v) { render(v); };
    sequence_.finished = [this](bool) { finish(); };
  }

  void start() {
    sequence_.start([this] {
      splash_ = std::make_unique<SplashWindow>();
      splash_->prepare([this] { sequence_.shadowShown(); });
    });
  }

 private:
  // Within the splash's display time: the learner waits no longer than the splash shows
  // unless the load itself takes longer.
  void loadMain() {
    main_ = &mainWindow_();
    main_->prepare();
    sizeMainForScreen(*main_);
    giveProgramIcon();
  }

  void render(const StartSequence::View& v) {
    if (v.splashVisible && splash_ && !splash_->isVisible()) splash_->show();
    if (v.splashRaised && splash_) {
      // The splash above its shadow.
      if (splash_->shadow()) splash_->shadow()->raise();
      splash_->raise();
    }
    if (!v.splashVisible) splash_.reset();
    if (v.mainVisible && main_) showMain(*main_);
  }

  void finish() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    const bool shown = main_ && main_->isVisible();
    deleteLater();
    if (done_) done_(shown);
  }

  std::function<MainWindow&()> mainWindow_;
  std::function<void(bool)> done_;
  StartSequence sequence_;
  std::unique_ptr<SplashWindow> splash_;
  MainWindow* main_ = nullptr;
};

// The start's windows are found by this name when an end cuts the start short.
constexpr const char* kStartWindowsName = "StartWindows";

void splashThenMain(std::function<MainWindow&()> mainWindow, std::function<void(bool)> done) {
  auto* windows = new StartWindows(std::move(mainWindow), std::move(done));
  windows->setObjectName(QLatin1String(kStartWindowsName));
  windows->setParent(QCoreApplication::instance());
  windows->start();
}

}  // namespace

void ShowSplashThenMain(MainWindow& main, std::function<void(bool)> done) {
  splashThenMain([&main]() -> MainWindow& { return main; }, std::move(done));
}

void ShowSplashThenMain(std::unique_ptr<MainWindow>& main, CoreState& start, SingleInstance* handOver,
                        std::function<void(bool)> done) {
  splashThenMain(
      [&main, &start, handOver]() -> MainWindow& {
        main = std::make_unique<MainWindow>();
        main->setStartState(start);
        if (handOver) handOver->setParent(main.get());
        return *main;
      },
      std::move(done));
}

int RemoveLeftoversOfKilledRuns() { return RemoveStrayTemporaries() + ScratchFolder::removeAbandoned(); }

namespace {
// The options answered on the terminal before the window system is touched, so they work
// without a display: the exit code where one of them was given.
std::optional<int> answerOnTerminal(const QStringList& args) {
  const EarlyOptions early = readEarlyOptions(args);
  if (early.action == EarlyAction::Run) return std::nullopt;
  const QString text = early.action == EarlyAction::Help      ? helpText()
                       : early.action == EarlyAction::Version ? versionAnswer(KALVENTO_VERSION)
                                                              : refusedOptionText(early.refused);
  std::FILE* out = early.action == EarlyAction::Refuse ? stderr : stdout;
  std::fputs(text.toLocal8Bit().constData(), out);
  std::fflush(out);
  return earlyExitCode(early.action);
}

// The program's language, name and icon for the desktop, and its boxes.
void introduceToDesktop(KvApplication& app) {
  // The program speaks German: so do the desktop's own dialogs (file dialogs, buttons of the
  // standard boxes) where the German translation of Qt is installed.
  auto* qtGerman = new QTranslator(&app);
  if (qtGerman->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(qtGerman);
  QApplication::setApplicationName(QStringLiteral("Kalvento"));
  // The desktop finds the entry (and so the name and icon of the running program) by this
  // name.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopAppId));
  useProgramIconFromFirstWindow(app);
  // Before the first window: a reader hears each window as it shows, not as it is built.
  filterReaderUpdates();
  // Before the first window too: a box before the splash fits a small screen as well.
  fitWindowsToTheirScreens();
  boxes::install();
  registerAboutBox();
  recordWindowTitles(app);
}

// How the run ends when the system asks it to (the end signals, the end of the desktop
// session, a window destroyed from outside), from the application's making on, so that the
// start-up's boxes end with it too.
class RunEnd {
 public:
  // `main` holds the main window once there is one.
  RunEnd(KvApplication& app, const std::unique_ptr<MainWindow>& main)
      : app_(app),
        signals_(new TerminationSignals(&app)),
        onRequest_(new EndOnRequest(&app)),
        destroyedWatch_(*onRequest_, [&main] { return main.get(); }) {
    QObject::connect(signals_, &TerminationSignals::endRequested, onRequest_, &EndOnRequest::signalReceived);
    app.installNativeEventFilter(&destroyedWatch_);
  }
  ~RunEnd() { app_.removeNativeEventFilter(&destroyedWatch_); }
  RunEnd(const RunEnd&) = delete;
  RunEnd& operator=(const RunEnd&) = delete;

  // After the loop, with the application still there.
  void afterLoop(MainWindow* main) {
    // The end of the desktop session reaches the program as the session manager's quit or as
    // SIGTERM, either of which ends the loop with the window still open. Its request to save
    // data is no end: it also comes for save points, and another program may still cancel the
    // logout.
    if (main) EndOnRequest::closeAfterLoop(*main);
    // An end during the start leaves its windows (the splash) behind: they go while the
    // application they were made in still exists.
    delete app_.findChild<QObject*>(QLatin1String(kStartWindowsName), Qt::FindDirectChildrenOnly);
    QObject::disconnect(signals_, nullptr, nullptr, nullptr);
  }

 private:
  KvApplication& app_;
  TerminationSignals* signals_;
  EndOnRequest* onRequest_;
  WindowDestroyedWatch destroyedWatch_;
};

QStringList programArguments(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QFile::decodeName(argv[i]);
  return args;
}

// The start-up's steps before the splash: the command line, the hand-over channel, the word on
// a data folder that cannot be written and the recovery question. The channel this copy took,
// or none where the run ends here (handed over, cancelled, an end asked for).
SingleInstance* stepsBeforeTheSplash(KvApplication& app, CoreState& st, const QStringList& args) {
  log::setEnabled(false);
  // An end asked for while a box of the start waited (the box answered as closed) ends the
  // run before its next step: the main loop would begin afresh.
  if (ProcessCommandLine(st, withoutSessionRestore(args)) == StartAction::Exit || endingNow()) {
    // An end asked for has noted its reason.
    if (!endingNow()) noteEndReason(QStringLiteral("Event: Command line handled, ending"));
    return nullptr;
  }

  // The channel first: a copy started while this one shows its splash or asks its recovery
  // question hands its files over (they wait until the window is up) instead of running a
  // second program on the same backup. A running copy opens this copy's files; this copy
  // shows no window of its own.
  auto* channel = new SingleInstance(&app);
  channel->setObjectName(QStringLiteral("SessionHandOver"));
  // A second copy started with "/L" switches this copy's log on: its header is written already.
  QObject::connect(channel, &SingleInstance::logRequested, &app, &StartLogForSecondCopy);
  switch (TakeStartChannel(*channel, st.CommandLinePaths, st.CommandLineArgs.CheckArgumentKey(QStringLiteral("L")))) {
    case StartChannel::Run:
      break;
    case StartChannel::HandedOver:
      noteEndReason(QStringLiteral("Event: Handed over to the running copy, ending"));
      return nullptr;
    case StartChannel::Refused:
      if (!endingNow()) noteEndReason(QStringLiteral("Event: Another copy is running, ending"));
      return nullptr;
  }
  if (endingNow()) return nullptr;
  RemoveLeftoversOfKilledRuns();
  TellWhenTheDataFolderCannotBeWritten();
  if (endingNow()) return nullptr;
  if (!AskRecovery(st, false)) {
    if (!endingNow()) noteEndReason(QStringLiteral("Event: Recovery question cancelled, ending"));
    return nullptr;
  }
  if (endingNow()) return nullptr;

  st.TaskbarHidden = SettingsStore::storedSet(Setting::HideTaskbar);
  st.ScreenResolutionCode = GetScreenResolution(st);
  return channel;
}

// The splash, the main window and the event loop: the run's exit code.
int splashMainWindowAndLoop(KvApplication& app, CoreState& st, SingleInstance& channel,
                            std::unique_ptr<MainWindow>& main, RunEnd& end, const QElapsedTimer& sinceEntry) {
  installExceptionFilter();
  // The splash going before the main window shows is no last window closed.
  app.setQuitOnLastWindowClosed(false);
  bool startFailed = false;
  bool looping = false;
  ShowSplashThenMain(main, st, &channel, [&](bool shown) {
    if (!shown) {
      // An end the system asked for has ended the loop already, as asked.
      if (endingNow()) return;
      // Without its window the program would go on running unseen.
      noteEndReason(QStringLiteral("Start-up ended before the main window was shown"));
      startFailed = true;
      if (looping) QCoreApplication::exit(1);
      return;
    }
    app.setQuitOnLastWindowClosed(true);
    reportShown(sinceEntry);
    channel.setDelivering(true);
  });
  looping = !startFailed;
  const int rc = looping ? app.exec() : 1;
  if (!startFailed) end.afterLoop(main.get());
  removeExceptionFilter();
  main.reset();
  return startFailed ? 1 : rc;
}
}  // namespace

int runApplication(int argc, char** argv) {
  QElapsedTimer sinceEntry;
  sinceEntry.start();
  const QStringList args = programArguments(argc, argv);
  if (const auto exitCode = answerOnTerminal(args)) return *exitCode;
  // SIGTERM, SIGHUP, SIGINT and the end of the desktop session end the program now, in
  // whatever window, the start-up's boxes included, as its close box does: a signal never kills
  // it (the program's entry has taken them over before this, as the process began).
  TerminationSignals::catchFromNow();
  // Qt reads options of its own from the arguments it is given ("-style", "-platform"), also
  // after "--", where they name session files: the arguments are the program's alone, and
  // the window system's choices come from the environment (QT_QPA_PLATFORM ...).
  int qtArgc = 1;
  FontConfigAhead fontConfig;
  // Before the application object: without a display its making fails, and the program says
  // why.
  watchTheDisplayFromNow();
  KvApplication app(qtArgc, argv);
  displayReached();
  const auto fontConfigRead = qScopeGuard([&fontConfig] { fontConfig.wait(); });
  introduceToDesktop(app);

  // What the start finds out, for the start-up steps and the main window; it outlives the
  // window.
  CoreState st;
  std::unique_ptr<MainWindow> main;
  RunEnd end(app, main);
  SingleInstance* channel = stepsBeforeTheSplash(app, st, args);
  const int code = channel ? splashMainWindowAndLoop(app, st, *channel, main, end, sinceEntry) : 0;
  // Last, after whatever the windows logged as they went: where the main window closed, it
  // has written the end already.
  writeEndOfLog(code != 0);
  return code;
}

}  // namespace kv
