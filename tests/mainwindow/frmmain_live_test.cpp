// The main window shown and active: real key presses and clicks reach its commands once each,
// the word box takes the first word, new tiles' boxes stand where the press was, and a second
// copy's hand-over waits for a modal window and is undone in one step.
#include "mainwindow/frmmain_fixture.h"

using namespace kv;
using mainwindowtest::MainWindowTest;
using mainwindowtest::lines;
using mainwindowtest::numbered;

// Keys and clicks reach the window's commands once each, through the real event paths.
struct LiveWindowTest : MainWindowTest {
  frmMain& show() {
    frmMain& m = load();
    m.show();
    m.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    return m;
  }
  QStringList texts() const {
    QStringList l;
    for (const auto& t : tiles()) l << t->txt();
    return l;
  }
  int logLines(const QString& what) const {
    return int(text::readFile(env->home() + QStringLiteral("/errors.log")).count(what));
  }
};

TEST_F(LiveWindowTest, APressOnTheCanvasTakesTheFocusAndCtrlFShufflesOnceWithABackup) {
  set("UseBackup", "1");
  set("SoundOnActions", "0");
  frmMain& m = show();
  log::setPath(env->home() + QStringLiteral("/errors.log"));
  log::setEnabled(true);
  // The word box has the focus; a press on an empty place of the canvas takes it.
  m.control("Dropper1")->setFocus();
  QWidget* canvas = m.picCanvas();
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 5, 5));
  EXPECT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == canvas; }));
  QFile::remove(session::backupFilePath());
  const QStringList before = texts();
  QTest::keyClick(canvas, Qt::Key_F, Qt::ControlModifier);
  log::setEnabled(false);
  EXPECT_TRUE(QFile::exists(session::backupFilePath()));
  EXPECT_EQ(logLines(QStringLiteral("Alle Tilvexe vertauschen")), 1);
  EXPECT_EQ(texts().size(), before.size());  // the stems get other texts; no tile comes or goes
}

// A second copy's session waits while a modal window of this one is open (that window works
// on the board it was opened over), and the board it replaced comes back with "Rückgängig"
// (Strg+I) in one step.
TEST_F(LiveWindowTest, AHandOverWaitsForTheModalWindowAndIsUndoneInOneStep) {
  set("UseUndo", "1");
  set("SoundOnActions", "0");
  frmMain& m = show();
  const QStringList before = texts();
  ASSERT_FALSE(before.isEmpty());
  const QString path = env->home() + QStringLiteral("/neu.tvq");
  test::TempEnv::writeFile(path, session::writeSessionText({{StemBack, 30, 60, QStringLiteral("Garten")}}, QString()).toUtf8());

  QDialog modal(&m);
  modal.setModal(true);
  modal.show();
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeModalWidget() == &modal; }));
  QLocalSocket second;  // as a second copy sends its files
  second.connectToServer(SingleInstance::channelName());
  ASSERT_TRUE(second.waitForConnected(2000));
  second.write(SingleInstance::encodeMessage({path}));
  second.flush();
  ASSERT_TRUE(test::waitUntil([&] { return second.bytesAvailable() > 0; }));  // the window took it
  QTest::qWait(600);
  EXPECT_EQ(texts(), before);

  modal.close();
  ASSERT_TRUE(test::waitUntil([&] { return texts() == QStringList{QStringLiteral("Garten")}; }));
  m.picCanvas()->setFocus();
  QTest::keyClick(m.picCanvas(), Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(texts(), before);
}

// The first word typed goes into the word box, with or without the welcome note.
TEST_F(LiveWindowTest, AtStartTheWordBoxHasTheFocus) {
  for (const char* welcome : {"1", "0"}) {
    SCOPED_TRACE(welcome);
    set("ShowWelcomeMsg", welcome);
    set("SoundOnActions", "0");
    frmMain& m = show();
    QWidget* box = m.control("Dropper1");
    const auto inBox = [box] {
      QWidget* f = QApplication::focusWidget();
      return f && (f == box || box->isAncestorOf(f));
    };
    test::waitUntil([&] { return inBox() && m.control("txtWelcomeMsg")->isVisible() == (*welcome == '1'); });
    EXPECT_EQ(m.control("txtWelcomeMsg")->isVisible(), *welcome == '1');
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(inBox()) << (f ? f->objectName().toStdString() : "none");
    w.reset();
    program().reset();
  }
}

TEST_F(LiveWindowTest, AKeyWhoseCommandShowsABoxRunsItOnce) {
  set("ConfirmBeforeErase", "1");
  frmMain& m = show();
  QWidget* canvas = m.picCanvas();
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 5, 5));
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == canvas; }));
  const QStringList before = texts();
  fakes.prompts.asked.clear();
  // The box is answered with Esc; closing it leaves no control with the focus.
  for (int i = 0; i < 2; ++i)
    fakes.prompts.answerWith([](const PromptRequest&) {
      if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
      PromptAnswer a;
      a.button = 1;
      a.cancelled = true;
      return a;
    });
  QTest::keyClick(canvas, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(texts(), before);
}

TEST_F(LiveWindowTest, AClickOnPliskarOrHelpRunsOnce) {
  test::TempEnv::writeFile(folder() + QStringLiteral("help/index.html"), "<html></html>");
  int opened = 0;
  cCommonDialog::setUrlOpener([&](const QUrl&) { ++opened; return true; });
  frmMain& m = show();
  fakes.prompts.asked.clear();
  QTest::mouseClick(m.control("Label2"), Qt::LeftButton);
  QTest::mouseClick(m.control("Command1"), Qt::LeftButton);
  cCommonDialog::setUrlOpener(nullptr);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].args.value("window").toString(), "fAbout");
  EXPECT_EQ(opened, 1);
}

// The menu's "Neues Präfix" and the Shift press ask with the same box at the same place: the
// screen point of the press, as the box expects.
TEST_F(LiveWindowTest, NewTileBoxesStandAtTheScreenPointOfThePress) {
  frmMain& m = show();
  m.move(50, 70);
  QWidget* canvas = m.picCanvas();
  const QPoint screen = canvas->mapToGlobal(QPoint(100, 200));
  ASSERT_NE(screen, QPoint(100, 200));
  fakes.prompts.asked.clear();
  fakes.prompts.answerCancel();
  CommandContext c = CommandContext::now(canvasState());
  c.menu = "MainMenu";
  c.key = menukey::NewPrefix;
  c.X = 100;
  c.Y = 200;
  ASSERT_TRUE(DispatchMenuCommand(canvasState(), c));
  fakes.prompts.answerCancel();
  CommandContext press = CommandContext::now(canvasState());
  press.X = 100;
  press.Y = 200;
  NewTileByInput(canvasState(), KindPrefix, press, false);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  for (const PromptRequest& r : fakes.prompts.asked) {
    EXPECT_EQ(r.kind, PromptKind::TileInput);
    EXPECT_EQ(r.title, "Präfix: Einfügen");
    EXPECT_EQ(r.args.value("x").toDouble(), screen.x());
    EXPECT_EQ(r.args.value("y").toDouble(), screen.y());
  }
}
