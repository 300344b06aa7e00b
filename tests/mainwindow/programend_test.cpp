// An end signal ends the program in whatever window is open: every event loop ends, the boxes'
// ones too, nothing is asked or shown on the way, the backup goes as on a normal end, a
// changed stem-game text is kept in a file, and the log ends with its end marker.
#include "mainwindow/mainwindow_fixture.h"

#include "boxes/boxes.h"
#include "boxes/install.h"
#include "core/aboutbox.h"
#include "mainwindow/programend.h"
#include "mainwindow/programstart.h"
#include "platform/programexit.h"
#include "platform/terminationsignals.h"
#include "session/saveaswebdialog.h"
#include "stemgame/stemgamedialog.h"
#include "support/modal.h"

#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <csignal>

using namespace kv;
using mainwindowtest::MainWindowTest;

namespace {

QWidget* shownWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (w->objectName() == name || w->inherits(name.toLatin1().constData()))) return w;
  return nullptr;
}

// The log's last three lines without their times, a line each: why the run ended, and the
// closing lines.
std::string logEnd(const QStringList& log) {
  QStringList end = log.mid(std::max<qsizetype>(0, log.size() - 3));
  for (QString& line : end) line = line.section(QStringLiteral(" - "), 1);
  return end.join(u'\n').toStdString();
}

QStringList visibleWindows() {
  QStringList l;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      l << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
  return l;
}

// Records the windows that show from the moment it is made.
struct ShownWindows : QObject {
  ShownWindows() { qApp->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
      names << (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return false;
  }
  QStringList names;
};

}  // namespace

struct ProgramEndTest : MainWindowTest {
  QString logFile() const { return env->home() + QStringLiteral("/errors.log"); }

  void runMenu(const char* key) {
    CommandContext c = CommandContext::now(w->board());
    c.menu = QStringLiteral("MainMenu");
    c.key = QLatin1String(key);
    DispatchMenuCommand(w->board(), c);
  }
};

// The table of windows a learner can have open when the desktop ends the session: each is
// opened the way the program opens it (most of them with exec()), and SIGTERM is raised once
// it shows, from inside its loop.
TEST_F(ProgramEndTest, OneSignalEndsTheProgramInEveryWindowAskingNothingAndLosingNothing) {
  struct Case {
    const char* name;
    std::function<void(ProgramEndTest&)> open;
    const char* window;                    // the window that must show before the signal; "" for the main window alone
    std::function<void(QWidget*)> change;  // what the learner does in it first
  };
  PromptAnswer boxAnswer;
  bool boxReturned = false;
  auto box = [&](PromptRequest r) {
    return [&, r](ProgramEndTest&) {
      boxAnswer = prompts().ask(r);
      boxReturned = true;
    };
  };
  PromptRequest yesNo;
  yesNo.kind = PromptKind::StandardMessage;
  yesNo.title = QStringLiteral("Kalvento - Bestätigen");
  yesNo.text = QStringLiteral("Alle Wörter entfernen?");
  yesNo.buttons = BtnYesNo;
  PromptRequest mbox;
  mbox.kind = PromptKind::MBox;
  mbox.title = QStringLiteral("Kalvento - Bestätigen");
  mbox.text = QStringLiteral("Wirklich?");
  mbox.buttons = 4;
  mbox.style = QStringLiteral("CONFIRM");
  PromptRequest name;
  name.kind = PromptKind::NameInput;
  name.title = QStringLiteral("Kalvento - Bestenliste");
  PromptRequest tileInput;
  tileInput.kind = PromptKind::TileInput;
  tileInput.title = QStringLiteral("Neues Tilvex");
  tileInput.text = QStringLiteral("Tilvex:");
  const QString typed = QStringLiteral("Mein eigener Text");
  const std::vector<Case> cases = {
      {"main window alone", [](ProgramEndTest&) {}, "", {}},
      {"options", [](ProgramEndTest& t) { t.runMenu(menukey::Options); }, "frmOptions", {}},
      {"about box", [](ProgramEndTest& t) { t.runMenu(menukey::About); }, "fAbout", {}},
      {"word finder", [](ProgramEndTest& t) { t.runMenu(menukey::CopySelectedWords); }, "frmChooseTilvex", {}},
      {"web export",
       [](ProgramEndTest& t) { (new SaveAsWebDialog(t.w.get()))->Display(QString(), QString()); },
       "FrmSaveAsWeb",
       {}},
      {"file dialog of the web export's save",
       [](ProgramEndTest& t) { t.runMenu(menukey::SaveSessionAsWebPage); },
       "QFileDialog",
       {}},
      {"stem game with a changed text", [](ProgramEndTest& t) { t.runMenu(menukey::Sarnol); }, "FrmSarnol",
       [&](QWidget* sarnol) {
         auto* doc = static_cast<stemgame::StemGameDialog*>(sarnol)->document();
         doc->setFocus();
         QTest::keyClicks(doc, typed);
       }},
      {"stem game's options over the stem game",
       [](ProgramEndTest& t) {
         // Inside the stem game's loop, once its window shows.
         QTimer::singleShot(0, [] {
           if (QWidget* sarnol = shownWindow(QStringLiteral("FrmSarnol")))
             if (auto* b = static_cast<stemgame::StemGameDialog*>(sarnol)->controls().optionsButton) b->click();
         });
         t.runMenu(menukey::Sarnol);
       },
       "kv::stemgame::StemGameOptionsDialog",
       {}},
      {"memory game", [](ProgramEndTest& t) { t.runMenu(menukey::PindaryStem); }, "frmMemory", {}},
      {"best list", [](ProgramEndTest& t) { t.runMenu(menukey::ShowKobrelBest); }, "frmHighScore", {}},
      {"memory best times", [](ProgramEndTest& t) { t.runMenu(menukey::ShowPindaryStemBest); }, "frmBestTimes", {}},
      {"name prompt", box(name), "frmEnterName", {}},
      {"message box", box(yesNo), "QMessageBox", {}},
      {"program's own box", box(mbox), "MBox", {}},
      {"input box", box(tileInput), "IBox", {}},
  };
  boxes::install();
  registerAboutBox();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program().reset();
    set("UseBackup", "1");
    set("SoundOnActions", "1");
    set("ShowWelcomeMsg", "0");
    set("UseLexTip", "0");
    log::setPath(logFile());
    QFile::remove(logFile());
    log::setEnabled(true);
    load();
    setPrompts(nullptr);  // the real boxes, each with its own loop
    w->show();
    const QString backup = session::backupFilePath();
    test::TempEnv::writeFile(backup, "[ObjCounter]\r\nNumObjects=0\r\n");
    boxReturned = false;

    TerminationSignals endSignals;
    ASSERT_TRUE(endSignals.active());
    EndOnRequest end;
    QObject::connect(&endSignals, &TerminationSignals::endRequested, &end, &EndOnRequest::signalReceived);

    std::unique_ptr<ShownWindows> shownAfterSignal;
    bool raised = false;
    bool deadline = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (raised) return;
      QWidget* open = *c.window ? shownWindow(QString::fromLatin1(c.window)) : w.get();
      if (!open) return;
      if (c.change) c.change(open);
      raised = true;
      shownAfterSignal = std::make_unique<ShownWindows>();
      ::raise(SIGTERM);
    });
    poll.start();
    QTimer::singleShot(0, w.get(), [&] { c.open(*this); });
    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    QObject::connect(&deadlineTimer, &QTimer::timeout, [&] {
      deadline = true;
      test::closeOpenModals();
      QCoreApplication::exit(1);
    });
    deadlineTimer.start(30000);
    const int rc = QCoreApplication::exec();
    poll.stop();
    EndOnRequest::closeAfterLoop(*w);
    const QStringList leftOpen = visibleWindows();
    w.reset();
    // A window the end cut short is gone with its owner, not left behind as the modal window
    // (nor kept past the application's end).
    QWidget* leftModal = QApplication::activeModalWidget();
    const QString leftModalName = leftModal ? leftModal->objectName() : QString();
    log::setEnabled(false);
    for (QWidget* top : QApplication::topLevelWidgets()) top->hide();

    EXPECT_TRUE(raised) << "the window never showed: " << visibleWindows().join(", ").toStdString();
    EXPECT_FALSE(deadline) << "one signal did not end the program";
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(leftOpen.isEmpty()) << leftOpen.join(", ").toStdString();
    EXPECT_EQ(leftModal, nullptr) << leftModalName.toStdString();
    if (shownAfterSignal) {
      EXPECT_TRUE(shownAfterSignal->names.isEmpty()) << shownAfterSignal->names.join(", ").toStdString();
    }
    EXPECT_FALSE(QFile::exists(backup));
    const QStringList log = text::readFile(logFile()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.filter(QStringLiteral("Event: Signal %1 received, ending").arg(SIGTERM)).size() == 1)
        << log.join("\n").toStdString();
    // The reason right before the closing lines, whatever the windows logged as they went.
    EXPECT_EQ(logEnd(log),
              "Event: Signal 15 received, ending\nEvent: Application ended successfully\n*** Error-logging ended ***")
        << log.join("\n").toStdString();
    if (boxReturned) {
      // The caller of a box the end cut short goes on as after its close box.
      EXPECT_TRUE(boxAnswer.cancelled);
      if (c.window == std::string("QMessageBox")) {
        EXPECT_EQ(boxAnswer.button, AnsNo);
      }
      if (c.window == std::string("MBox")) {
        EXPECT_EQ(boxAnswer.button, 1);
      }
    }
    const QStringList kept = QDir(env->userFolder()).entryList({QStringLiteral("stemgame-text-*.txt")}, QDir::Files);
    if (c.change) {
      ASSERT_EQ(kept.size(), 1) << kept.join(", ").toStdString();
      const QString path = env->userFolder() + kept[0];
      EXPECT_EQ(text::readFile(path), typed);
      EXPECT_EQ(log.filter(path).size(), 1) << "the log names the kept text";
      QFile::remove(path);
    } else {
      EXPECT_TRUE(kept.isEmpty()) << kept.join(", ").toStdString();
    }
  }
}

// The display going away keeps what an end signal keeps: a changed stem-game text goes into
// its file while the stem game is still open, before the process ends at once.
TEST_F(ProgramEndTest, TheDisplayGoingAwayKeepsAChangedStemGameText) {
  set("UseBackup", "1");
  log::setPath(logFile());
  log::setEnabled(true);
  load();
  w->show();
  const QString typed = QStringLiteral("Der Text des Kindes");
  QStringList keptWhileOpen;
  bool lost = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* sarnol = static_cast<stemgame::StemGameDialog*>(shownWindow(QStringLiteral("FrmSarnol")));
    if (!sarnol || lost) return;
    lost = true;
    sarnol->document()->setFocus();
    QTest::keyClicks(sarnol->document(), typed);
    EndOnRequest::displayLost(kDisplayLostCode);
    keptWhileOpen = QDir(env->userFolder()).entryList({QStringLiteral("stemgame-text-*.txt")}, QDir::Files);
    // The test program goes on where the real one has ended: the window closes unasked.
    sarnol->close();
  });
  poll.start();
  runMenu(menukey::Sarnol);
  poll.stop();
  log::setEnabled(false);

  ASSERT_TRUE(lost) << "the stem game never showed";
  EXPECT_EQ(endCodes, std::vector<int>{kDisplayLostCode});
  ASSERT_EQ(keptWhileOpen.size(), 1) << keptWhileOpen.join(", ").toStdString();
  const QString path = env->userFolder() + keptWhileOpen[0];
  EXPECT_EQ(text::readFile(path), typed);
  EXPECT_EQ(QDir(env->userFolder()).entryList({QStringLiteral("stemgame-text-*.txt")}, QDir::Files), keptWhileOpen);
  const QString log = text::readFile(logFile());
  EXPECT_TRUE(log.contains(QStringLiteral("Event: Display connection lost, ending"))) << log.toStdString();
  EXPECT_TRUE(log.contains(path)) << "the log names the kept text";
}

// The display destroys the main window's own window (a tool, a window manager's kill) with no
// close request first: the run ends as an end signal ends it, asking nothing, and the backup
// stays for the next start's recovery question, as when the display goes.
TEST_F(ProgramEndTest, TheMainWindowDestroyedFromOutsideEndsTheRunAndKeepsTheBackup) {
  set("UseBackup", "1");
  log::setPath(logFile());
  log::setEnabled(true);
  load();
  w->show();
  const QString backup = BackupFilePath();
  test::TempEnv::writeFile(backup, "[ObjCounter]\r\nNumObjects=0\r\n");
  EndOnRequest end;
  WindowDestroyedWatch watch(end, [this] { return w.get(); });
  struct {
    quint8 code, unused;
    quint16 sequence;
    quint32 event, window;
  } destroyed{17, 0, 1, 0, 0};
  const quint32 id = quint32(w->winId());
  // A window that waits for no answer can be done without: it closes as its close box would.
  QWidget notes;
  notes.setWindowTitle(QStringLiteral("Notizen"));
  notes.show();
  for (const quint32 other : {quint32(notes.winId()), id + 1000, quint32(0)}) {
    destroyed.event = destroyed.window = other;
    watch.nativeEventFilter("xcb_generic_event_t", &destroyed, nullptr);
  }
  EXPECT_FALSE(endingNow()) << "another window's destroy ends nothing";
  destroyed.event = destroyed.window = id;
  destroyed.code = 2;  // a key press of the window
  watch.nativeEventFilter("xcb_generic_event_t", &destroyed, nullptr);
  EXPECT_FALSE(endingNow());

  // Heard inside the event loop, as the display's events are: the loop ends.
  destroyed.code = 17;
  QTimer::singleShot(0, [&] { watch.nativeEventFilter("xcb_generic_event_t", &destroyed, nullptr); });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  deadline.start(test::kHangDeadlineMs);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(endingNow());
  // After the loop the window closes as an end signal has it, without the closing sound's
  // second and without a question.
  EndOnRequest::closeAfterLoop(*w);
  log::setEnabled(false);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_TRUE(QFile::exists(backup));
  const QStringList log = text::readFile(logFile()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_FALSE(notes.isVisible());
  EXPECT_EQ(log.filter(QStringLiteral("Event: Window \"Notizen\" destroyed from outside, closing")).size(), 1)
      << log.join("\n").toStdString();
  EXPECT_EQ(log.filter(QStringLiteral("Event: Main window destroyed from outside, ending")).size(), 1)
      << log.join("\n").toStdString();
  // The backup kept: the closing says the run did not end as its close box ends it.
  EXPECT_EQ(logEnd(log),
            "Event: Main window destroyed from outside, ending\nEvent: Application ended unexpectedly\n"
            "*** Error-logging ended ***")
      << log.join("\n").toStdString();
}
