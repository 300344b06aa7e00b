// The main window shown and active: real key presses and clicks reach its commands once each,
// the word box takes the first word, new tiles' boxes stand where the press was, and a second
// copy's hand-over waits for a modal window and is undone in one step.
#include "mainwindow/mainwindow_fixture.h"

#include "canvas/tilefocus.h"
#include "platform/menucomponent.h"
#include "support/a11yevents.h"
#include "support/focuswalk.h"
#include "words/dropper.h"

#include <QButtonGroup>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <set>

using namespace kv;
using mainwindowtest::lines;
using mainwindowtest::lockToolBarForPreparing;
using mainwindowtest::MainWindowTest;
using mainwindowtest::numbered;

// The tool bar's tab stops as toolbar.ui states them, by the names the window gives them
// ("Option1_0_" is "Option1(0)"): which they are, not their order.
QStringList toolBarTabStops() {
  QFile ui(QStringLiteral(KV_SOURCE_DIR "/src/mainwindow/toolbar.ui"));
  EXPECT_TRUE(ui.open(QIODevice::ReadOnly));
  static const QRegularExpression indexed(QStringLiteral("^(.+)_(\\d+)_$"));
  QStringList stops;
  QXmlStreamReader xml(&ui);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("tabstop"))
      stops << xml.readElementText().replace(indexed, QStringLiteral("\\1(\\2)"));
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_FALSE(stops.isEmpty());
  return stops;
}

// Keys and clicks reach the window's commands once each, through the real event paths.
struct LiveWindowTest : MainWindowTest {
  MainWindow& show() {
    MainWindow& m = load();
    m.show();
    m.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m, kv::test::kHangDeadlineMs));
    return m;
  }
  QStringList texts() const {
    QStringList l;
    for (const auto& t : tiles()) l << t->txt();
    return l;
  }
  // The window with only the prefix "ver" at (100, 100) and the stem "kauf" at `kauf`.
  MainWindow& showWithVerAndKauf(QPoint kauf) {
    set("SoundOnActions", "0");
    MainWindow& m = show();
    ClearCanvas(canvasState());
    CanvasDrawTilvex(canvasState(), 100, 100, "ver", fill::PrefixBack, fill::PrefixFore);
    CanvasDrawTilvex(canvasState(), kauf.x(), kauf.y(), "kauf", fill::StemBack, fill::StemFore);
    RecallFilter(canvasState(), KindAll);
    return m;
  }
  int logLines(const QString& what) const {
    return int(text::readFile(env->home() + QStringLiteral("/errors.log")).count(what));
  }
};

TEST_F(LiveWindowTest, APressOnTheCanvasTakesTheFocusAndCtrlFShufflesOnceWithABackup) {
  set("UseBackup", "1");
  set("SoundOnActions", "0");
  MainWindow& m = show();
  log::setPath(env->home() + QStringLiteral("/errors.log"));
  log::setEnabled(true);
  // The word box has the focus; a press on an empty place of the canvas takes it.
  m.controls().wordBox->setFocus();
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
  MainWindow& m = show();
  const QStringList before = texts();
  ASSERT_FALSE(before.isEmpty());
  const QString path = env->home() + QStringLiteral("/neu.tvq");
  test::TempEnv::writeFile(
      path, session::writeSessionText({{StemBack, 30, 60, QStringLiteral("Garten")}}, QString()).toUtf8());

  QDialog modal(&m);
  modal.setModal(true);
  modal.show();
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeModalWidget() == &modal; }));
  QLocalSocket second;  // as a second copy sends its files
  second.connectToServer(SingleInstance::channelName());
  ASSERT_TRUE(second.waitForConnected(test::kHangDeadlineMs));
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

// The first word typed goes into the word box, with or without the welcome note; a screen
// reader walking the window meets the word box as the one focused object, not its frame.
TEST_F(LiveWindowTest, AtStartTheWordBoxHasTheFocus) {
  for (const char* welcome : {"1", "0"}) {
    SCOPED_TRACE(welcome);
    set("ShowWelcomeMsg", welcome);
    set("SoundOnActions", "0");
    MainWindow& m = show();
    QWidget* box = m.controls().wordBox;
    const auto inBox = [box] {
      QWidget* f = QApplication::focusWidget();
      return f && (f == box || box->isAncestorOf(f));
    };
    test::waitUntil([&] { return inBox() && m.control("txtWelcomeMsg")->isVisible() == (*welcome == '1'); });
    EXPECT_EQ(m.control("txtWelcomeMsg")->isVisible(), *welcome == '1');
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(inBox()) << (f ? f->objectName().toStdString() : "none");
    QStringList focused;
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* i, int depth) {
      if (!i || depth > 40) return;
      if (i->state().focused) focused << QStringLiteral("%1 (%2)").arg(i->text(QAccessible::Name)).arg(i->role());
      for (int c = 0; c < i->childCount(); ++c) walk(i->child(c), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(&m), 0);
    EXPECT_EQ(test::showingInHidden(QAccessible::queryAccessibleInterface(&m)), QStringList{});
    EXPECT_EQ(focused, QStringList{QStringLiteral("Wort eingeben (%1)").arg(QAccessible::EditableText)});
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(box);
    EXPECT_FALSE(frame->state().focusable);
    w.reset();
    program().reset();
  }
}

TEST_F(LiveWindowTest, AKeyWhoseCommandShowsABoxRunsItOnce) {
  set("ConfirmBeforeErase", "1");
  MainWindow& m = show();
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
  setHelpUrlOpener([&](const QUrl&) {
    ++opened;
    return true;
  });
  MainWindow& m = show();
  fakes.prompts.asked.clear();
  QTest::mouseClick(m.controls().aboutLabel, Qt::LeftButton);
  QTest::mouseClick(m.controls().helpButton, Qt::LeftButton);
  setHelpUrlOpener(nullptr);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].args.value("window").toString(), "fAbout");
  EXPECT_EQ(opened, 1);
}

// The menu's "Neues Präfix" and the Shift press ask with the same box at the same place: the
// screen point of the press, as the box expects.
TEST_F(LiveWindowTest, NewTileBoxesStandAtTheScreenPointOfThePress) {
  MainWindow& m = show();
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

namespace {
// The control a learner sees with the focus: the word box for its inner field.
QString focusName(MainWindow& m) {
  QWidget* f = QApplication::focusWidget();
  if (!f) return QStringLiteral("(none)");
  QWidget* box = m.controls().wordBox;
  if (box && (f == box || box->isAncestorOf(f))) return QStringLiteral("Dropper1");
  return f->objectName();
}
}  // namespace

// Without a mouse, Tab goes round the canvas and every tool-bar button in the order the eye
// reads them on the screen (the canvas above, then the tool bar from the left, a column of
// stacked buttons from the top), Shift+Tab the other way; a click on a button leaves the focus
// in the word box.
TEST_F(LiveWindowTest, TabGoesRoundTheCanvasAndTheToolBarAndAClickLeavesTheWordBoxItsFocus) {
  set("SoundOnActions", "0");
  MainWindow& m = show();
  m.controls().wordBox->setFocus();
  ASSERT_TRUE(test::waitUntil([&] { return focusName(m) == "Dropper1"; }));
  QStringList forward;
  for (int i = 0; i < 60 && (forward.isEmpty() || forward.last() != "Dropper1"); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    forward << focusName(m);
  }
  ASSERT_EQ(forward.last(), "Dropper1") << forward.join(u' ').toStdString();
  // Every stop once; a group of buttons of which one is pressed (drag modes, kinds, levels) is
  // one stop, where the group's first stands. Hidden and switched-off controls are no stops.
  // The canvas is seen above the tool bar.
  ASSERT_TRUE(m.controls().toolBar);
  QRect canvas = test::placeIn(&m, m.picCanvas());
  canvas.setBottom(test::placeIn(&m, m.controls().toolBar).top() - 1);
  std::vector<test::PlacedControl> places{{"picCanvas", canvas}};
  QStringList stops{"picCanvas"};
  std::set<const QObject*> groups;
  for (const QString& name : toolBarTabStops()) {
    QWidget* c = m.control(name);
    ASSERT_TRUE(c) << name.toStdString();
    auto* b = qobject_cast<QAbstractButton*>(c);
    const QObject* group = !b                   ? nullptr
                           : b->group()         ? static_cast<const QObject*>(b->group())
                           : b->autoExclusive() ? b->parent()
                                                : nullptr;
    if (c->isVisibleTo(&m) && c->isEnabled() && (!group || groups.insert(group).second)) {
      places.push_back({name, test::placeIn(&m, c)});
      stops << name;
    }
  }
  QStringList visited = forward;
  visited.sort();
  stops.sort();
  EXPECT_EQ(visited, stops);
  EXPECT_EQ(test::againstReadingOrder(forward, places), QStringList()) << forward.join(u' ').toStdString();
  // Shift+Tab walks the same round backwards.
  QStringList backward;
  for (int i = 0; i < forward.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    backward.prepend(focusName(m));
  }
  EXPECT_EQ(backward, QStringList{"Dropper1"} + forward.mid(0, forward.size() - 1));

  // Within such a group the arrow keys press the neighbour of the pressed one, as a click does.
  QTest::mouseClick(m.controls().kinds[1], Qt::LeftButton);
  struct Step {
    QAbstractButton* from;
    Qt::Key key;
    QAbstractButton* to;
  };
  const MainWindowControls& c = m.controls();
  const bool levelOne = c.levels[0]->isChecked();
  for (const Step& step :
       {Step{c.kinds[1], Qt::Key_Right, c.kinds[0]}, Step{c.kinds[0], Qt::Key_Right, c.kinds[2]},
        levelOne ? Step{c.levels[0], Qt::Key_Down, c.levels[1]} : Step{c.levels[2], Qt::Key_Up, c.levels[1]}}) {
    step.from->setFocus(Qt::TabFocusReason);
    QTest::keyClick(step.from, step.key);
    EXPECT_EQ(focusName(m), step.to->objectName());
    EXPECT_TRUE(step.to->isChecked()) << step.to->objectName().toStdString();
  }
  EXPECT_EQ(canvasState().filter, 2);  // the suffixes shown, as after a click on their button

  // A click on a button runs it and leaves the focus where it was.
  m.controls().wordBox->setFocus();
  QTest::mouseClick(m.controls().dragModes[0], Qt::LeftButton);
  EXPECT_TRUE(m.controls().dragModes[0]->isChecked());
  EXPECT_EQ(focusName(m), "Dropper1");
}

// The canvas reached by Tab opens its main menu on the context-menu key and on Shift+F10,
// the menu a right press on the empty canvas opens, and shows its focus by a ring.
TEST_F(LiveWindowTest, TheCanvasReachedByTabShowsItsFocusAndOpensItsMenuByKeys) {
  set("SoundOnActions", "0");
  MainWindow& m = show();
  QWidget* canvas = m.picCanvas();
  m.controls().wordBox->setFocus();
  ASSERT_TRUE(test::waitUntil([&] { return focusName(m) == "Dropper1"; }));
  const QColor unfocusedEdge = canvas->grab().toImage().pixelColor(1, 1);
  for (int i = 0; i < 60 && QApplication::focusWidget() != canvas; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), canvas);
  const QImage ring = canvas->grab().toImage();
  EXPECT_EQ(ring.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_EQ(ring.pixelColor(3, 3), QColor(Qt::black));
  EXPECT_NE(unfocusedEdge, QColor(Qt::white));

  QStringList shown;
  MenuComponent::setChooser([&](MenuComponent& cp) {
    shown << cp.currentName();
    return 0L;
  });
  QTest::keyClick(canvas, Qt::Key_Menu);
  QTest::keyClick(canvas, Qt::Key_F10, Qt::ShiftModifier);
  QTest::keyClick(canvas, Qt::Key_F10);  // F10 alone is no menu key
  // In the word box the keys belong to the box.
  m.controls().wordBox->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
  MenuComponent::setChooser(nullptr);
  EXPECT_EQ(shown, (QStringList{"MainMenu", "MainMenu"}));
  // The right press on the empty canvas shows the same menu.
  shown.clear();
  MenuComponent::setChooser([&](MenuComponent& cp) {
    shown << cp.currentName();
    return 0L;
  });
  QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(canvas->width() - 5, 5));
  MenuComponent::setChooser(nullptr);
  EXPECT_EQ(shown, QStringList{"MainMenu"});
}

// The buttons that act when a mouse button goes down do the same, once, for the keys typed
// on them: Space, Return or Enter as the left button, the context-menu key or Shift+F10 as the
// right one (with Shift as it is held).
TEST_F(LiveWindowTest, KeysOnAFocusedButtonDoWhatItsMousePressDoes) {
  test::TempEnv::writeFile(folder() + QStringLiteral("help/index.html"), "<html></html>");
  int opened = 0;
  setHelpUrlOpener([&](const QUrl&) {
    ++opened;
    return true;
  });
  set("SoundOnActions", "0");
  MainWindow& m = show();
  log::setPath(env->home() + QStringLiteral("/errors.log"));
  log::setEnabled(true);
  struct Case {
    QWidget* control;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* procedure;  // the entry line of what ran
  };
  const MainWindowControls& w = m.controls();
  const Case cases[] = {
      {w.wordListButton, Qt::Key_Space, {}, "Show_Result"},  // the left button's
      {w.wordListButton, Qt::Key_Menu, {}, "Save_Result"},   // the right button's
      {w.checkButton, Qt::Key_Return, {}, "Command2_MouseDown"},
      {w.dictionaryButton, Qt::Key_Enter, {}, "Command3_MouseDown"},
      {w.clearButton, Qt::Key_Space, {}, "Command5_MouseDown"},
      {w.kinds[1], Qt::Key_F10, Qt::ShiftModifier, "OptType_MouseDown"},
      {w.gameButton, Qt::Key_Menu, {}, "Check3_Click"},
      {w.helpButton, Qt::Key_Space, {}, "Command1_MouseDown"},
      {w.copyButton, Qt::Key_Space, Qt::ShiftModifier, "Check4_MouseDown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    QWidget* b = c.control;
    ASSERT_TRUE(b);
    b->setFocus(Qt::TabFocusReason);
    const int before = logLines(QString::fromLatin1(c.procedure));
    QTest::keyClick(b, c.key, c.modifiers);
    EXPECT_EQ(logLines(QString::fromLatin1(c.procedure)), before + 1) << c.procedure;
  }
  log::setEnabled(false);
  setHelpUrlOpener(nullptr);
  EXPECT_TRUE(m.controls().sourceLists[1]->isVisible());  // the right press's list of prefixes
  EXPECT_EQ(opened, 1);
  ASSERT_FALSE(fakes.prompts.asked.empty());
  const auto bestList =
      std::find_if(fakes.prompts.asked.begin(), fakes.prompts.asked.end(),
                   [](const PromptRequest& r) { return r.args.value("window").toString() == "frmHighScore"; });
  EXPECT_NE(bestList, fakes.prompts.asked.end());  // the game's best list, from the right press

  // The vowel box changes at once, with the other one cleared.
  auto* shortVowel = m.controls().vowelBoxes[0];
  shortVowel->setFocus(Qt::TabFocusReason);
  QTest::keyClick(shortVowel, Qt::Key_Space);
  EXPECT_TRUE(shortVowel->isChecked());
  EXPECT_FALSE(m.controls().vowelBoxes[1]->isChecked());
  // The menus follow at once, with no tile changed: the copying submenu names what the mode
  // greys for a reader.
  MenuComponent& cp = m.board().CP();
  ASSERT_TRUE(cp.Restore(QStringLiteral("MainMenu")));
  const long copying = cp.findPath({QStringLiteral("Abschreiben")});
  ASSERT_GT(copying, 0);
  EXPECT_TRUE(cp.items()[size_t(copying - 1)].help.contains(QString::fromUtf8("Ausgewählte Wörter")))
      << cp.items()[size_t(copying - 1)].help.toStdString();
}

// The word box switched off for a preparation hands the focus on and takes it back when it is
// switched on again, so the next Space types into it rather than pressing a button; a focus
// the learner moved meanwhile stays where it was put.
TEST_F(LiveWindowTest, TheWordBoxTakesTheFocusBackAfterItWasSwitchedOff) {
  set("SoundOnActions", "0");
  MainWindow& m = show();
  m.controls().wordBox->setFocus();
  ASSERT_TRUE(test::waitUntil([&] { return focusName(m) == "Dropper1"; }));
  lockToolBarForPreparing(m, true);
  EXPECT_NE(focusName(m), "Dropper1");
  lockToolBarForPreparing(m, false);
  EXPECT_EQ(focusName(m), "Dropper1");

  lockToolBarForPreparing(m, true);
  m.controls().gameButton->setFocus(Qt::TabFocusReason);
  lockToolBarForPreparing(m, false);
  EXPECT_EQ(focusName(m), m.controls().gameButton->objectName());
}

// Esc outside the word box closes the welcome note and the spelling tip, as a click on them
// does; in the word box, where the learner types, it takes away a tip over the tiles only.
TEST_F(LiveWindowTest, EscClosesTheWelcomeNoteAndTheTip) {
  set("ShowWelcomeMsg", "1");
  set("SoundOnActions", "0");
  MainWindow& m = show();
  QWidget* note = m.control("txtWelcomeMsg");
  ASSERT_TRUE(test::waitUntil([&] { return note->isVisible(); }));
  QWidget* overlay = m.picCanvas()->findChild<QWidget*>("PicAlpha");
  ASSERT_TRUE(overlay);
  overlay->show();  // as a tip puts it up

  m.controls().wordBox->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(note->isVisible());
  EXPECT_FALSE(overlay->isVisible());
  overlay->show();
  m.picCanvas()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(m.picCanvas(), Qt::Key_Escape);
  EXPECT_FALSE(note->isVisible());
  EXPECT_FALSE(overlay->isVisible());
}

// Without a mouse a learner reaches a tile with the arrow keys, carries it with Space and the
// arrows and puts it down or back; a screen reader hears the tile the keys reach. In the
// word-check mode a tile picked up goes into the word box when put down, so a word is built
// from tiles by keys alone. The context-menu key opens the focused tile's own menu.
TEST_F(LiveWindowTest, KeysReachCarryAndCheckTilesAsTheMouseDoes) {
  set("SoundOnActions", "0");
  MainWindow& m = show();
  auto* canvas = m.picCanvas();
  ClearCanvas(canvasState());
  const TileRef ver = CanvasDrawTilvex(canvasState(), 100, 100, "ver", fill::PrefixBack, fill::PrefixFore);
  const TileRef kauf = CanvasDrawTilvex(canvasState(), 150, 160, "kauf", fill::StemBack, fill::StemFore);
  RecallFilter(canvasState(), KindAll);
  canvas->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(canvas->hasFocus());

  QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(canvas);
  auto focusedName = [&] {
    QAccessibleInterface* f = a11y->focusChild();
    return f && f->state().focused ? f->text(QAccessible::Name) : QString();
  };
  const QColor before = canvas->grab().toImage().pixelColor(ver->xLeft() - 4, ver->yTop() + 10);

  QTest::keyClick(canvas, Qt::Key_Down);  // the first tile in reading order
  EXPECT_EQ(focusedName(), "ver");
  EXPECT_EQ(a11y->focusChild()->rect(), QRect(canvas->mapToGlobal(QPoint(100, 100)), QSize(ver->Extent(), 25)));
  const QImage marked = canvas->grab().toImage();
  EXPECT_EQ(marked.pixelColor(ver->xLeft() - 4, ver->yTop() + 10), QColor(Qt::white));
  EXPECT_NE(before, QColor(Qt::white));
  QTest::keyClick(canvas, Qt::Key_Down);
  EXPECT_EQ(focusedName(), "kauf");
  QTest::keyClick(canvas, Qt::Key_Up);
  EXPECT_EQ(focusedName(), "ver");

  // Picked up, carried 20 right and 11 down, put down.
  QTest::keyClick(canvas, Qt::Key_Space);
  EXPECT_TRUE(m.findChild<QWidget*>("BtnMove1")->isVisible());
  EXPECT_EQ(a11y->focusChild()->text(QAccessible::Description), QString::fromUtf8("Präfix, aufgenommen"));
  for (auto key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) QTest::keyClick(canvas, key);
  QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(canvas, Qt::Key_Return);
  EXPECT_FALSE(m.findChild<QWidget*>("BtnMove1")->isVisible());
  EXPECT_EQ(QPoint(ver->xLeft(), ver->yTop()), QPoint(120, 111));
  EXPECT_EQ(canvasState().surface.image().pixelColor(121, 112), toQColor(fill::PrefixBack));
  // Esc puts a carried tile back.
  QTest::keyClick(canvas, Qt::Key_Space);
  QTest::keyClick(canvas, Qt::Key_Left);
  QTest::keyClick(canvas, Qt::Key_Escape);
  EXPECT_EQ(QPoint(ver->xLeft(), ver->yTop()), QPoint(120, 111));
  EXPECT_FALSE(canvasState().keyFocus.carrying);

  // The focused tile's menu, as a right press on it opens it; its copy lands beside it.
  QStringList shown;
  MenuComponent::setChooser([&](MenuComponent& cp) {
    shown << cp.currentName();
    cp.openSubmenu(cp.findPath({QStringLiteral("Kopien hinzufügen")}));
    return cp.findPath({QStringLiteral("Kopien hinzufügen"), QStringLiteral("Hinzufügen 1")});
  });
  QTest::keyClick(canvas, Qt::Key_Menu);
  MenuComponent::setChooser(nullptr);
  EXPECT_EQ(shown, QStringList{"PrefixMenu"});
  EXPECT_EQ(texts(), (QStringList{"ver", "kauf", "ver"}));

  // The word-check mode: each tile put down goes into the word box.
  QTest::mouseClick(m.controls().dragModes[0], Qt::LeftButton);
  canvas->setFocus(Qt::TabFocusReason);
  auto* box = m.controls().wordBox;
  box->setCaption(QString());
  EXPECT_EQ(focusedName(), "ver");
  QTest::keyClick(canvas, Qt::Key_Space);
  QTest::keyClick(canvas, Qt::Key_Space);
  QTest::keyClick(canvas, Qt::Key_Down);
  EXPECT_EQ(focusedName(), "kauf");
  QTest::keyClick(canvas, Qt::Key_Space);
  QTest::keyClick(canvas, Qt::Key_Return);
  EXPECT_EQ(box->Caption(), "verkauf");
  EXPECT_EQ(QPoint(kauf->xLeft(), kauf->yTop()), QPoint(150, 160));  // checked, not moved
}

// Esc takes the ring from a tile, and so does the focus going to another control: the menu
// keys then open the canvas's own menu again. The arrow keys bring the ring back where it was.
TEST_F(LiveWindowTest, TheRingLeavesATileOnEscAndWithTheFocusAndTheMenuKeysOpenTheMainMenu) {
  MainWindow& m = showWithVerAndKauf(QPoint(120, 300));
  auto* canvas = m.picCanvas();
  QStringList shown;
  MenuComponent::setChooser([&](MenuComponent& cp) {
    shown << cp.currentName();
    return 0L;
  });
  QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(canvas);
  const auto ringed = [&] {
    const TileRef t = FocusedTile(canvasState());
    return t ? t->txt() : QString();
  };
  canvas->setFocus(Qt::TabFocusReason);
  QTest::keyClick(canvas, Qt::Key_Down);
  QTest::keyClick(canvas, Qt::Key_Down);
  ASSERT_EQ(ringed(), "kauf");
  QTest::keyClick(canvas, Qt::Key_Escape);
  EXPECT_EQ(ringed(), "");
  EXPECT_EQ(a11y->focusChild(), nullptr);
  QTest::keyClick(canvas, Qt::Key_Menu);
  QTest::keyClick(canvas, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(shown, (QStringList{"MainMenu", "MainMenu"}));
  // Back where it was, not on the first tile.
  QTest::keyClick(canvas, Qt::Key_Right);
  EXPECT_EQ(ringed(), "kauf");

  // Tab away and back: no ring; a modal box over the canvas leaves it.
  QTest::keyClick(canvas, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), canvas);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), canvas);
  EXPECT_EQ(ringed(), "");
  shown.clear();
  QTest::keyClick(canvas, Qt::Key_Menu);
  EXPECT_EQ(shown, QStringList{"MainMenu"});
  QTest::keyClick(canvas, Qt::Key_Left);
  EXPECT_EQ(ringed(), "kauf");
  {
    QDialog box(&m);
    box.setModal(true);
    box.show();
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeWindow() == &box; }));
  }
  m.activateWindow();  // as the desktop gives the window its activation back
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == canvas; }));
  EXPECT_EQ(ringed(), "kauf");
  MenuComponent::setChooser(nullptr);
}

// A tile typed from the menu the keys opened lands on a free place, where no pointer shows it:
// it gets the ring, so the arrow keys go on from it, and a reader hears where it lies.
TEST_F(LiveWindowTest, ATileTypedByKeysIsRingedAndItsPlaceIsAnnounced) {
  MainWindow& m = showWithVerAndKauf(QPoint(150, 160));
  auto* canvas = m.picCanvas();
  canvas->setFocus(Qt::TabFocusReason);
  QStringList menus;
  MenuComponent::setChooser([&](MenuComponent& cp) {
    menus << cp.currentName();
    cp.openSubmenu(cp.findPath({QStringLiteral("Tilvex")}));
    return cp.findPath({QStringLiteral("Tilvex"), QStringLiteral("Neues Tilvex schreiben")});
  });
  fakes.prompts.answerText(QStringLiteral("lauf"));
  test::A11yEvents heard;
  QTest::keyClick(canvas, Qt::Key_Menu);
  MenuComponent::setChooser(nullptr);
  ASSERT_EQ(texts(), (QStringList{"ver", "kauf", "lauf"}));
  // The press opened the main menu only, not the ringed tile's menu after it.
  EXPECT_EQ(menus, QStringList{"MainMenu"});
  const TileRef laid = tiles().Item(3);
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == canvas; }));
  EXPECT_EQ(FocusedTile(canvasState()), laid);
  canvas->repaint();
  EXPECT_EQ(canvas->grab().toImage().pixelColor(laid->xLeft() - 4, laid->yTop() + 10), QColor(Qt::white));
  const QString place = PlaceInWords(*laid, clientSize(canvasState()));
  EXPECT_TRUE(heard.alerted(QStringLiteral("lauf liegt jetzt ") + place)) << place.toStdString();
  QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(canvas)->focusChild();
  ASSERT_TRUE(focused);
  EXPECT_EQ(focused->text(QAccessible::Name), "lauf");
}

// A reader hears where a tile carried by keys got to, as the eye follows it: at the first press
// of an arrow key, and then once the arrows are quiet again, not at each quick press or repeat.
TEST_F(LiveWindowTest, ACarriedTileIsHeardAtTheFirstPressAndOnceTheArrowsAreQuiet) {
  MainWindow& m = showWithVerAndKauf(QPoint(150, 100));
  auto* canvas = m.picCanvas();
  canvas->setFocus(Qt::TabFocusReason);
  QTest::keyClick(canvas, Qt::Key_Down);  // ver, the first in reading order
  QTest::keyClick(canvas, Qt::Key_Space);
  ASSERT_TRUE(canvasState().keyFocus.carrying);
  test::A11yEvents heard;
  const auto alertNames = [&] {
    QStringList names;
    for (const test::A11yShow& e : heard.alerts()) names << e.name;
    return names;
  };
  QStringList places;
  for (auto key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}) {
    QTest::keyClick(canvas, key);
    places << CarriedPlaceInWords(canvasState());
  }
  EXPECT_EQ(alertNames(), QStringList{places.first()});
  EXPECT_TRUE(test::waitUntil([&] { return alertNames().size() >= 2; }));
  EXPECT_EQ(alertNames(), (QStringList{places.first(), places.last()}));
  EXPECT_EQ(places.first(), QStringLiteral("oben links"));
  EXPECT_EQ(places.last(), QString::fromUtf8("oben links, über kauf"));
  // After the quiet moment a press is heard at once.
  heard.clear();
  QTest::keyClick(canvas, Qt::Key_Left);
  const QString back = CarriedPlaceInWords(canvasState());
  QTest::keyClick(canvas, Qt::Key_Right);
  EXPECT_EQ(alertNames(), QStringList{back});
  EXPECT_TRUE(test::waitUntil([&] { return alertNames().size() >= 2; }));
  EXPECT_EQ(alertNames(), (QStringList{back, places.last()}));

  // Held: the first press is heard, its repeats carry the tile on unheard, the release tells
  // where it ended.
  heard.clear();
  const QPoint from(FocusedTile(canvasState())->xLeft(), FocusedTile(canvasState())->yTop());
  QTest::simulateEvent(canvas, true, Qt::Key_Left, Qt::NoModifier, QString(), false);
  const QString first = CarriedPlaceInWords(canvasState());
  for (int i = 0; i < 5; ++i) {
    QTest::simulateEvent(canvas, false, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(canvas, true, Qt::Key_Left, Qt::NoModifier, QString(), true);
  }
  // Still held, as while a busy machine holds the next repeats back: nothing more is heard.
  QTest::qWait(1000);
  EXPECT_EQ(alertNames(), QStringList{first});
  QTest::simulateEvent(canvas, false, Qt::Key_Left, Qt::NoModifier, QString(), false);
  EXPECT_EQ(FocusedTile(canvasState())->xLeft(), from.x() - 60);
  // Told a moment after the release.
  EXPECT_TRUE(test::waitUntil([&] { return alertNames().size() >= 2; }));
  EXPECT_EQ(alertNames(), (QStringList{first, CarriedPlaceInWords(canvasState())}));
  EXPECT_EQ(alertNames().last(), QStringLiteral("oben links"));

  // Put down, the tile is told as before, and a key let go after it tells nothing more.
  heard.clear();
  QTest::keyClick(canvas, Qt::Key_Return);
  QTest::simulateEvent(canvas, false, Qt::Key_Left, Qt::NoModifier, QString(), false);
  EXPECT_EQ(alertNames(), QStringList{QStringLiteral("ver abgelegt")});
}

// A reader hears a tile picked up and put down by keys, and in the word-check mode what the
// word box holds once the tile went in.
TEST_F(LiveWindowTest, PickingUpAndPuttingDownATileIsAnnounced) {
  MainWindow& m = showWithVerAndKauf(QPoint(150, 160));
  auto* canvas = m.picCanvas();
  canvas->setFocus(Qt::TabFocusReason);
  QTest::keyClick(canvas, Qt::Key_Down);
  test::A11yEvents heard;
  QTest::keyClick(canvas, Qt::Key_Space);
  EXPECT_TRUE(heard.alerted(QStringLiteral("ver aufgenommen")));
  QTest::keyClick(canvas, Qt::Key_Right);
  QTest::keyClick(canvas, Qt::Key_Return);
  EXPECT_TRUE(heard.alerted(QStringLiteral("ver abgelegt")));
  QTest::keyClick(canvas, Qt::Key_Space);
  QTest::keyClick(canvas, Qt::Key_Escape);
  EXPECT_TRUE(heard.alerted(QString::fromUtf8("ver zurückgelegt")));

  QTest::mouseClick(m.controls().dragModes[0], Qt::LeftButton);
  canvas->setFocus(Qt::TabFocusReason);
  m.controls().wordBox->setCaption(QStringLiteral("Ein"));
  heard.clear();
  QTest::keyClick(canvas, Qt::Key_Space);
  QTest::keyClick(canvas, Qt::Key_Space);
  EXPECT_TRUE(heard.alerted(QStringLiteral("Im Wortfeld: Einver"))) << heard.shows().size();
}
