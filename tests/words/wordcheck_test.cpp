// The word check: verdicts, filing, the notice window and the word box.
#include "canvas/canvashost.h"
#include "support/a11yevents.h"
#include "support/material.h"
#include "windowfixture.h"
#include "wordcheckfixture.h"
#include "wordsfixture.h"

#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/textcodec.h"
#include "support/wait.h"

#include "canvas/drag.h"
#include "words/dropper.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "support/wait.h"

namespace kv::test {
namespace {

class WordCheckTest : public WordCheckFixture {};
// What the main window itself does for the word check: the controls it hands over and the
// tiles its canvas carries to the word box.
class WordCheckWindowTest : public WindowFixture {};

// The window hands the words every control they take over: one it failed to find would
// leave its buttons and lists dead without a word.
TEST_F(WordCheckWindowTest, TheWindowHandsOverEveryControl) {
  const WordsControls& c = ui->controls();
  const std::pair<const char*, QWidget*> handed[] = {
      {"Dropper1", c.wordBox},          {"Text2", c.searchBox},         {"Command2", c.checkButton},
      {"Command3", c.dictionaryButton}, {"Command4", c.wordListButton}, {"Command5", c.clearButton},
      {"Check2", c.stemButton},         {"Label3", c.stemListName},     {"ChkVokal(0)", c.vowelBoxes[0]},
      {"ChkVokal(1)", c.vowelBoxes[1]}, {"Picture1", c.toolBar},        {"PicAlpha", c.tipOverlay},
      {"MsgScroller", c.strip},
  };
  for (const auto& [name, control] : handed) {
    ASSERT_TRUE(control) << name;
    EXPECT_EQ(control, ctl(name)) << name;
  }
  ASSERT_EQ(c.lists.size(), wordListNames().size());
  for (const QString& name : wordListNames()) EXPECT_TRUE(c.lists.at(name)) << name.toStdString();
  EXPECT_EQ(ui->dictionaryView(), ctl("LexiconList"));
  EXPECT_EQ(ui->wordListView(), ctl("CorrectWordList"));
}

TEST_F(WordCheckTest, VerdictsAndWhereRightWordsGo) {
  struct Case {
    const char* name;
    const char* typed;
    bool madeUp;  // a copying exercise on made-up words runs
    int caseCheck;
    const char *title, *line1, *word, *line2;
    int sound;
    QStringList wordList;  // afterwards
    const char* boxAfter;
  };
  const Case cases[] = {
      {"dictionary right",
       "Haus",
       false,
       1,
       "Richtig!",
       "Das gesuchte Wort \r\n",
       "\"Haus\"\r\n",
       "ist richtig.",
       101,
       {"Haus"},
       ""},
      {"case ignored: dictionary spelling shown, typed spelling filed",
       "haus",
       false,
       0,
       "Richtig!",
       "Das gesuchte Wort \r\n",
       "\"Haus\"\r\n",
       "ist richtig.",
       101,
       {"haus"},
       ""},
      {"case told apart",
       "haus",
       false,
       1,
       "Wort nicht gefunden",
       "Das gesuchte Wort \r\n",
       "\"haus\"\r\n",
       " steht nicht im Wörterbuch.",
       102,
       {},
       "haus"},
      {"ß is not ss",
       "Strasse",
       false,
       0,
       "Wort nicht gefunden",
       "Das gesuchte Wort \r\n",
       "\"Strasse\"\r\n",
       " steht nicht im Wörterbuch.",
       102,
       {},
       "Strasse"},
      {"blanks trimmed",
       "  Baum ",
       false,
       1,
       "Richtig!",
       "Das gesuchte Wort \r\n",
       "\"Baum\"\r\n",
       "ist richtig.",
       101,
       {"Baum"},
       ""},
      {"blanks only checked as the empty word",
       "   ",
       false,
       1,
       "Wort nicht gefunden",
       "Das gesuchte Wort \r\n",
       "\"\"\r\n",
       " steht nicht im Wörterbuch.",
       102,
       {},
       ""},
      {"made-up right",
       "Verlaufung",
       true,
       1,
       "Richtig!",
       "Das Unsinnswort \r\n",
       "\"Verlaufung\"\r\n",
       "ist richtig abgeschrieben.",
       101,
       {},
       ""},
      {"made-up wrong",
       "Haus",
       true,
       1,
       "Wort nicht gefunden",
       "Das Unsinnswort \r\n",
       "\"Haus\"\r\n",
       " steht nicht in der Wörterliste.",
       102,
       {},
       "Haus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st().CorrectWordList.clear();
    st().PseudoWordList.clear();
    st().PseudoWordList.add("Verlaufung");
    copying.madeUp = c.madeUp;
    settings().setCheck("CaseCheck", c.caseCheck);
    fakes.sound.resources.clear();
    const int before = ui->noticeCount();
    check(c.typed);
    ASSERT_EQ(ui->noticeCount(), before + 1);
    const auto& n = ui->lastNotice();
    EXPECT_EQ(n.title, c.title);
    EXPECT_EQ(n.line1, c.line1);
    EXPECT_EQ(n.word, c.word);
    EXPECT_EQ(n.line2, c.line2);
    EXPECT_EQ(n.soundId, c.sound);
    EXPECT_EQ(n.seconds, 1);
    EXPECT_EQ(n.wordBold, c.sound == 101);
    EXPECT_EQ(n.showSmiley, c.sound == 101);
    EXPECT_EQ(fakes.sound.resources, std::vector<int>{c.sound});
    EXPECT_EQ(st().CorrectWordList.toStringList(), c.wordList);
    EXPECT_EQ(ui->wordBox()->Caption(), c.boxAfter);
  }
}

TEST_F(WordCheckTest, ARightWordIsListedOnceWhateverItsCase) {
  settings().setCheck("CaseCheck", 0);
  check("Haus");
  check("HAUS");
  check("haus");
  check("Baum");
  EXPECT_EQ(st().CorrectWordList.toStringList(), QStringList({"Baum", "Haus"}));
  EXPECT_EQ(ui->lastNotice().title, "Richtig!");
}

TEST_F(WordCheckTest, EmptyWordBoxAsksForAWordWithEitherButton) {
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    fakes.prompts.asked.clear();
    type("");
    press(ToolBarItem::checkButton, b);
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_EQ(fakes.prompts.asked[0].text, "Gib bitte ein Wort ein.");
    EXPECT_EQ(fakes.prompts.asked[0].title, "Kalvento: Wortkontrolle");
  }
  EXPECT_EQ(ui->noticeCount(), 0);
}

TEST_F(WordCheckTest, NoticeSwitchesTheWindowOffUntilItCloses) {
  bool scrolling = false;
  copying.onScroll = [&](bool on) { scrolling = on; };
  settingsarea::save("Settings", "VerifyWinTime", "3");
  type("Baum");
  press(ToolBarItem::checkButton);
  auto* n = ui->existingNotice();
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->isVisible());
  riseNotice();
  EXPECT_EQ(n->height(), WordCheckNotice::kOpenHeight);
  EXPECT_EQ(ui->checkMode().state(), words::WordCheckMode::State::Open);
  EXPECT_EQ(fakes.clock.scheduled.back(), 3000);
  EXPECT_FALSE(board().CanvasInputEnabled);
  for (ToolBarItem c :
       {ToolBarItem::checkButton, ToolBarItem::dictionaryButton, ToolBarItem::wordListButton, ToolBarItem::clearButton})
    EXPECT_FALSE(ctl(c)->isEnabled()) << objectNameOf(c).toStdString();
  EXPECT_TRUE(n->smileyShown());
  EXPECT_EQ(n->controls().verdict->text(), "Richtig!");
  EXPECT_EQ(n->accessibleName(), "Richtig!");  // what a screen reader announces

  finishNotice();
  EXPECT_FALSE(n->isVisible());
  EXPECT_FALSE(ui->checkMode().noticeUp());
  EXPECT_TRUE(board().CanvasInputEnabled);
  for (ToolBarItem c :
       {ToolBarItem::checkButton, ToolBarItem::dictionaryButton, ToolBarItem::wordListButton, ToolBarItem::clearButton})
    EXPECT_TRUE(ctl(c)->isEnabled()) << objectNameOf(c).toStdString();
  EXPECT_TRUE(scrolling);

  // A wrong word hides the smiley again and stays in the word box, selected.
  type("Hau");
  press(ToolBarItem::checkButton);
  EXPECT_FALSE(n->smileyShown());
  // A reader hears the labels' texts with single spaces, not the breaks that lay them out.
  const struct {
    QLabel* label;
    QString said;
  } heard[] = {{n->controls().verdict, "Wort nicht gefunden"},
               {n->controls().lineAbove, "Das gesuchte Wort"},
               {n->controls().word, "\"Hau\""},
               {n->controls().lineBelow, "steht nicht im Wörterbuch."}};
  for (const auto& h : heard)
    EXPECT_EQ(QAccessible::queryAccessibleInterface(h.label)->text(QAccessible::Name), h.said) << h.said.toStdString();
  EXPECT_TRUE(test::waitUntil([&] { return ui->wordBox()->field()->hasFocus(); }));
  EXPECT_EQ(ui->wordBox()->SelStart(), 0);
  EXPECT_EQ(ui->wordBox()->SelLength(), 3);
  finishNotice();
}

// The verdict is up for a second or so: a screen reader hears it only as an alert, announced
// as it shows (Qt tells the desktop's accessibility bus of every widget shown), named by its
// title, the verdict read with it. A verdict that takes the place of one still up shows anew.
TEST_F(WordCheckTest, AScreenReaderHearsEachVerdictAsAnAlert) {
  settingsarea::save("Settings", "VerifyWinTime", "3");
  struct Shows : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) ++n;
      return false;
    }
  } shows;
  auto* n = ui->noticeWindow();
  n->installEventFilter(&shows);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(n);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::AlertMessage);
  EXPECT_TRUE(a->state().invisible);

  type("Baum");
  press(ToolBarItem::checkButton);
  EXPECT_EQ(shows.n, 1);
  EXPECT_FALSE(a->state().invisible);
  EXPECT_EQ(a->text(QAccessible::Name), "Richtig!");
  EXPECT_EQ(a->text(QAccessible::Description), "Das gesuchte Wort \"Baum\" ist richtig.");

  riseNotice();
  type("Hau");
  QTest::keyClick(ui->wordBox()->field(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return ui->noticeCount() == 2; }));
  EXPECT_EQ(shows.n, 2);
  EXPECT_EQ(a->text(QAccessible::Name), "Wort nicht gefunden");
  EXPECT_EQ(a->text(QAccessible::Description),
            QString::fromUtf8("Das gesuchte Wort \"Hau\" steht nicht im Wörterbuch."));

  finishNotice();
  EXPECT_TRUE(a->state().invisible);
  n->removeEventFilter(&shows);
}

// A check tells a reader its verdict once: the notice's labels are named as it fills, not again
// as it lays out and shows, and the word box, whose word stays as it was, reports no change.
TEST_F(WordCheckTest, ACheckTellsAReaderNothingTwice) {
  settingsarea::save("Settings", "VerifyWinTime", "3");
  QLineEdit* field = ui->wordBox()->field();
  for (const char* word : {"Baum", "Hau", "Hau"}) {
    SCOPED_TRACE(word);
    type(QString::fromUtf8(word));
    field->setCursorPosition(1);  // the learner mended a letter at the front
    A11yUpdates told;
    press(ToolBarItem::checkButton);
    riseNotice();
    const QStringList again = told.repeated();
    EXPECT_TRUE(again.isEmpty()) << again.size() << " repeated, first: " << again.join(u'\n').toStdString();
    EXPECT_EQ(told.count(QAccessible::ObjectShow, ui->existingNotice()), 1) << "the notice, heard as it shows";
    if (QString::fromUtf8(word) == QStringLiteral("Hau")) {
      // The wrong word stays in the box.
      EXPECT_EQ(ui->wordBox()->Caption(), QStringLiteral("Hau"));
      EXPECT_EQ(told.count(QAccessible::TextUpdated, field) + told.count(QAccessible::TextRemoved, field), 0);
    }
    finishNotice();
  }
}

TEST_F(WordCheckTest, AWordEnteredWhileTheNoticeIsUpIsCheckedNotDropped) {
  settingsarea::save("Settings", "VerifyWinTime", "3");
  auto* field = ui->wordBox()->field();
  type("Baum");
  QTest::keyClick(field, Qt::Key_Return);
  auto* n = ui->existingNotice();
  riseNotice();
  ASSERT_TRUE(n && n->isVisible() && ui->checkMode().state() == words::WordCheckMode::State::Open);
  EXPECT_FALSE(ctl(ToolBarItem::clearButton)->isEnabled());
  // The next word while the verdict is still up: the verdict makes way for it.
  type("Haus");
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return ui->noticeCount() == 2; }));
  EXPECT_EQ(ui->lastNotice().word, "\"Haus\"\r\n");
  EXPECT_EQ(st().CorrectWordList.toStringList(), QStringList({"Baum", "Haus"}));
  EXPECT_TRUE(n->isVisible());
  finishNotice();
  for (ToolBarItem c : {ToolBarItem::checkButton, ToolBarItem::clearButton})
    EXPECT_TRUE(ctl(c)->isEnabled()) << objectNameOf(c).toStdString();

  // An Enter that comes while the notice is still rising waits until the check has filed
  // its word; the box is empty then, and an empty box checks nothing and asks for nothing.
  type("Straße");
  QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
  press(ToolBarItem::checkButton);
  QTest::qWait(20);
  EXPECT_EQ(ui->noticeCount(), 3);
  EXPECT_TRUE(asked(PromptKind::InfoBox).empty());
  EXPECT_EQ(st().CorrectWordList.count(), 3);
  finishNotice();
}

// Measured against the window's own tool bar, word box and copying strip. The notice is a part
// of the main window, placed in its coordinates: a window of its own placed by screen
// coordinates shows where the window system likes (Wayland puts it at the screen's top).
TEST_F(WordCheckWindowTest, TheNoticeRisesAtItsPlaceEveryTimeAndLeavesTheCopyingStripFree) {
  auto* n = ui->noticeWindow();
  EXPECT_FALSE(n->isWindow());
  EXPECT_EQ(n->window(), w.get());
  // A window system that reports a shown window at the screen's corner for a moment.
  struct Corner : QObject {
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show) static_cast<QWidget*>(o)->move(0, 0);
      return false;
    }
  } corner;
  n->installEventFilter(&corner);
  const int barTop = w->controls().toolBar->mapTo(w.get(), QPoint(0, 0)).y();
  QWidget* box = ctl(ToolBarItem::wordBox);
  // Wherever the main window stands, the notice rises at the word box's left edge, from
  // inside the tool bar's top.
  for (const QPoint at : {QPoint(40, 30), QPoint(300, 120)}) {
    w->move(at);
    type("Baum");
    press(ToolBarItem::checkButton);
    riseNotice();
    EXPECT_EQ(n->geometry(), QRect(31, barTop + 20 - n->openHeight(), WordCheckNotice::kWidth, n->openHeight()))
        << at.x();
    const QRect onScreen(n->mapToGlobal(QPoint(0, 0)), n->size());
    const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    EXPECT_LE(std::abs(onScreen.left() - boxOnScreen.left()), 2) << at.x();
    EXPECT_GE(onScreen.bottom(), boxOnScreen.top()) << at.x();
    EXPECT_LE(onScreen.bottom(), boxOnScreen.bottom()) << at.x();
    // Over the window's other controls, so that it is seen.
    QWidget* seen = w->childAt(n->geometry().center());
    EXPECT_TRUE(seen == n || n->isAncestorOf(seen)) << at.x();
    finishNotice();
  }
  n->removeEventFilter(&corner);
  // The copying strip "links unten" lies on the tool bar's top edge: the notice rises above it.
  QWidget* strip = ctl("MsgScroller");
  ASSERT_TRUE(strip);
  QWidget* area = strip->parentWidget();
  strip->move(ctl("CorrectWordList")->mapTo(area, QPoint(0, 0)).x(),
              w->controls().toolBar->mapTo(area, QPoint(0, 0)).y() - strip->height());
  strip->show();
  type("Baum");
  press(ToolBarItem::checkButton);
  riseNotice();
  const QRect stripInWindow(strip->mapTo(w.get(), QPoint(0, 0)), strip->size());
  EXPECT_FALSE(n->geometry().intersects(stripInWindow));
  EXPECT_EQ(n->geometry().bottom() + 1, stripInWindow.top());
  finishNotice();
  strip->hide();
}

TEST_F(WordCheckTest, NoticeStaysForTheStoredSeconds) {
  struct Case {
    const char* stored;  // nullptr: never stored
    int seconds;
  };
  for (const Case& c : {Case{nullptr, 1}, Case{"", 1}, Case{"  ", 1}, Case{"4", 4}, Case{"2.5", 2},
                        Case{"3 Sekunden", 3}, Case{"x", 0}}) {
    if (c.stored) settingsarea::save("Settings", "VerifyWinTime", c.stored);
    check("Baum");
    EXPECT_EQ(ui->lastNotice().seconds, c.seconds) << (c.stored ? c.stored : "(missing)");
  }
}

TEST_F(WordCheckTest, ALongWordIsShownWholeInTheNotice) {
  const QString word = "Donaudampfschifffahrtsgesellschaft";
  check(word);
  QLabel* l = ui->existingNotice()->controls().word;
  const QFontMetrics fm(l->font());
  const QStringList lines = l->text().split('\n', Qt::SkipEmptyParts);
  EXPECT_GT(lines.size(), 1);
  EXPECT_EQ(lines.join(""), "\"" + word + "\"");
  for (const QString& line : lines) EXPECT_LE(fm.horizontalAdvance(line), l->width()) << line.toStdString();
  EXPECT_GE(l->height(), int(lines.size()) * fm.lineSpacing());

  check("Baum");  // a word that fits keeps its text
  EXPECT_EQ(l->text(), "\"Baum\"\r\n");
}

// Wrapped lines push the lines below them down; the notice opens high enough for all.
TEST_F(WordCheckTest, WrappedLinesOfTheNoticeNeverCoverEachOther) {
  for (const QString& word : {QString("Donaudampfschifffahrtsgesellschaftskapitänsmütze"), QString("Baum")}) {
    check(word);
    auto* n = ui->existingNotice();
    const QRect alert = n->controls().lineAbove->geometry(), word2 = n->controls().word->geometry(),
                line2 = n->controls().lineBelow->geometry();
    EXPECT_LE(alert.bottom(), word2.top() - 1) << word.toStdString();
    EXPECT_LE(word2.bottom(), line2.top() - 1) << word.toStdString();
    EXPECT_LE(line2.bottom(), n->openHeight());
    EXPECT_GE(alert.top(), 29);
  }
  EXPECT_EQ(ui->existingNotice()->openHeight(), WordCheckNotice::kOpenHeight);
}

// A step that fails (here: every sound) is logged with its handler's name; the rest of the
// handler still runs.
TEST_F(WordCheckTest, FailingStepsOfTheWordBoxAndTheNoticeAreLogged) {
  struct BrokenSound : ISound {
    void playResource(int) override { throw std::runtime_error("no sound device"); }
    void playFile(const QString&) override { throw std::runtime_error("no sound device"); }
    void stop() override {}
  } broken;
  const QString logFile = log::path();
  log::setEnabled(true);
  setSound(&broken);
  for (const char* k : {"UseSounds", "SoundOnAllReTyped"}) settings().setCheck(k, 1);

  QTest::keyClicks(ui->wordBox()->field(), "haus");  // every key clicks
  type("haus");
  press(ToolBarItem::clearButton, Qt::RightButton);  // capitalises, with a sound
  EXPECT_EQ(ui->wordBox()->Caption(), "Haus");
  QTest::keyClick(ui->wordBox()->field(), Qt::Key_Return);  // the check opens the notice, with a sound
  auto* n = ui->existingNotice();
  settingsarea::save("Settings", "GameSoundOnTimeOut", "1");
  ui->dropTileText("lauf");  // a tile dropped on the word box, with a sound
  setSound(&fakes.sound);
  log::setEnabled(false);
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->isVisible());
  const QString logged = text::readFile(logFile);
  EXPECT_EQ(logged.count("Event: In procedure lblprefix_KeyPress of Control Dropper1. Key: Other (Not Enter)"), 4);
  EXPECT_TRUE(logged.contains("(no sound device) 0 in procedure Command5_Mousedown of Form frmMain"))
      << logged.toStdString();
  EXPECT_TRUE(logged.contains("(no sound device) 0 in procedure Display of Form frmMsnStyle"));
  EXPECT_TRUE(logged.contains("(no sound device) 0 in procedure Dropper1_DragDrop of Form frmMain"));
  finishNotice();
}

// With logging on, each check writes the markers of the path it took, in order, behind the
// check's entry line.
TEST_F(WordCheckTest, EachPathOfTheCheckWritesItsLineMarkers) {
  struct Case {
    const char* name;
    const char* typed;
    bool game, exercise, madeUp, trim;
    int vowelBox;  // -1 none, 0 short, 1 long
    QStringList markers;
  };
  const Case cases[] = {
      {"dictionary right", "Baum", false, false, false, false, -1, {"50", "120", "160"}},
      {"trimmed, right in a game",
       " Baum",
       true,
       false,
       false,
       true,
       -1,
       {"50", "70", "120", "270", "Before Add", "After Add", "310", "320", "160"}},
      {"dictionary right to the exercise", "Baum", false, true, false, false, -1, {"50", "120", "210"}},
      {"dictionary wrong", "Baun", false, false, false, false, -1, {"50", "390", "420", "440", "470"}},
      {"made-up right to the exercise", "Verlaufung", false, true, true, false, -1, {"50", "520", "550"}},
      {"made-up wrong", "Haus", false, false, true, false, -1, {"50", "620", "640"}},
      {"short vowel right in a game",
       "hand",
       true,
       false,
       false,
       false,
       0,
       {"50", "520", "270", "Before Add", "After Add", "310"}},
      {"long vowel of the other length", "hand", false, false, false, false, 1, {"50", "620", "640"}},
      {"no stem", "Baum", false, false, false, false, 1, {"50"}},
  };
  const QString logFile = log::path();
  const QString prefix = "Event: In procedure Command2_MouseDown of Form frmMain. Line: ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(logFile);
    st().PseudoWordList.clear();
    st().PseudoWordList.add("Verlaufung");
    st().GameCollectedList.clear();
    st().CorrectWordList.clear();
    games.isRunning = c.game;
    copying.isRunning = c.exercise;
    copying.madeUp = c.madeUp;
    settings().setCheck("TrimEnteredWords", c.trim ? 1 : 0);
    for (int i = 0; i < 2; ++i) ui->setVowelBox(i, i == c.vowelBox);
    log::setEnabled(true);
    check(c.typed);
    log::setEnabled(false);
    QStringList markers;
    for (const QString& line : text::readFile(logFile).split("\r\n"))
      if (const qsizetype at = line.indexOf(prefix); at >= 0) markers << line.mid(at + prefix.size());
    EXPECT_EQ(markers, c.markers);
  }
}

TEST_F(WordCheckTest, ClosingTheNoticeByItsButtonLetsAPausedCopyingExerciseRunOn) {
  std::vector<bool> scroll;
  QStringList handed;
  copying.isRunning = true;
  copying.onScroll = [&](bool on) { scroll.push_back(on); };
  copying.onFillScroller = [&](const QString& w, const QString& kind) { handed << w + "/" + kind; };
  type("Baum");
  press(ToolBarItem::checkButton);
  EXPECT_EQ(handed, QStringList({"Baum/CORRECT_WORDS"}));
  EXPECT_TRUE(st().CorrectWordList.isEmpty());
  ASSERT_EQ(scroll, std::vector<bool>({false}));
  auto* n = ui->existingNotice();
  QTest::mouseClick(n->controls().closeMark, Qt::LeftButton);
  EXPECT_FALSE(n->isVisible());
  EXPECT_FALSE(ui->checkMode().noticeUp());
  EXPECT_TRUE(board().CanvasInputEnabled);
  EXPECT_TRUE(ctl(ToolBarItem::checkButton)->isEnabled());
  EXPECT_EQ(scroll, std::vector<bool>({false, true}));
}

// The game files and counts the words itself (tests/games: through the real window).
TEST_F(WordCheckTest, DuringAGameRightWordsGoToTheGameAndTheGameButtonsStayOff) {
  games.isRunning = true;
  ctl(ToolBarItem::dictionaryButton)->setEnabled(false);
  ctl(ToolBarItem::wordListButton)->setEnabled(false);
  settings().setCheck("CaseCheck", 0);
  check("Haus");
  check("haus");
  check("Baum");
  check("Hau");
  EXPECT_EQ(games.collected, QStringList({"Haus", "haus", "Baum"}));
  EXPECT_FALSE(ctl(ToolBarItem::dictionaryButton)->isEnabled());
  EXPECT_FALSE(ctl(ToolBarItem::wordListButton)->isEnabled());
  EXPECT_TRUE(ctl(ToolBarItem::checkButton)->isEnabled());
}

// The game can end while a right word is answered (the notice shows, or the vowel sounds;
// the game's timer runs meanwhile): the word, entered while the game ran, is counted all the
// same.
TEST_F(WordCheckTest, ARightWordEnteredJustBeforeTheGameEndsIsCounted) {
  settings().setCheck("SoundOnActions", 1);
  settingsarea::save("Settings", "SoundOnActions", "1");
  fakes.sound.onResource = [&](int id) {
    if (id == 101) games.isRunning = false;  // the notice's sound
  };
  fakes.sound.onFile = [&](const QString&) { games.isRunning = false; };  // the vowel's sound
  const struct {
    const char* path;
    bool shortVowels;
    QString word;
  } cases[] = {{"dictionary", false, "Haus"}, {"short vowels", true, "Hand"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    games.collected.clear();
    ui->setVowelBox(0, c.shortVowels);
    games.isRunning = true;
    check(c.word);
    EXPECT_FALSE(games.isRunning);  // the game did end on the way
    EXPECT_EQ(games.collected, QStringList({c.word}));
  }
}

TEST_F(WordCheckTest, VowelModeChecksStemsWithoutANotice) {
  ui->setVowelBox(0, true);
  ASSERT_TRUE(st().KurzVokalMode);
  settings().setCheck("SoundOnActions", 1);
  settingsarea::save("Settings", "SoundOnActions", "1");

  check("Hand");
  EXPECT_EQ(fakes.sound.files.size(), 1u);
  EXPECT_TRUE(fakes.sound.files.back().endsWith("sounds kurz lang/ka.wav")) << fakes.sound.files.back().toStdString();
  EXPECT_EQ(st().CorrectWordList.toStringList(), QStringList({"Hand"}));
  EXPECT_EQ(ui->wordBox()->Caption(), "");

  check("lauf");  // a stem with a long vowel
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{124});
  EXPECT_EQ(ui->wordBox()->Caption(), "lauf");

  check("Haus");  // in neither list
  const auto boxes = asked(PromptKind::InfoBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Bitte schreibe einen Wortstamm");
  EXPECT_EQ(boxes[0].title, "Kalvento: Lang-/Kurzvokale");
  EXPECT_EQ(ui->noticeCount(), 0);

  settingsarea::save("Settings", "SoundOnActions", "0");
  fakes.sound.resources.clear();
  check("lauf");
  EXPECT_EQ(std::count(fakes.sound.resources.begin(), fakes.sound.resources.end(), 124), 0);
  EXPECT_EQ(ui->noticeCount(), 1);  // the notice answers in the sound's place
}

// A vowel check answered by a sound shows nothing on its own: a reader hears the verdict the
// notice would show, once for each word entered, and during a game the count of right words.
TEST_F(WordCheckTest, AReaderHearsEveryVowelVerdictTheSoundGives) {
  settings().setCheck("SoundOnActions", 1);
  settingsarea::save("Settings", "SoundOnActions", "1");
  ui->setVowelBox(0, true);
  games.isRunning = true;
  st().GameCollectedList.add("Land");
  st().GameCollectedList.add("Sand");
  A11yEvents heard;
  const struct {
    QString word, name, description;
  } cases[] = {
      {"Hand", "Richtig!", "Der Wortstamm \"Hand\" hat einen kurzen Vokal. Richtige Wörter: 2"},
      {"lauf", "Falscher Vokal", "Der Wortstamm \"lauf\" hat keinen kurzen Vokal."},
      {"Hand", "Richtig!", "Der Wortstamm \"Hand\" hat einen kurzen Vokal. Richtige Wörter: 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word.toStdString());
    heard.clear();
    type(c.word);
    QTest::keyClick(ui->wordBox()->field(), Qt::Key_Return);
    const std::vector<A11yShow> alerts = heard.alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].name, c.name);
    EXPECT_EQ(alerts[0].description, c.description);
    EXPECT_EQ(ui->noticeCount(), 0);
  }
}

// With the sounds off a vowel check still answers: the notice says what the sound would.
TEST_F(WordCheckTest, WithSoundsOffTheVowelCheckAnswersWithTheNotice) {
  settings().setCheck("SoundOnActions", 0);
  settingsarea::save("Settings", "SoundOnActions", "0");
  const struct {
    int box;
    QString word, title, line2;
    bool right;
  } cases[] = {
      {0, "Hand", "Richtig!", "hat einen kurzen Vokal.", true},
      {0, "lauf", "Falscher Vokal", "hat keinen kurzen Vokal.", false},
      {1, "Bau", "Richtig!", "hat einen langen Vokal.", true},
      {1, "kind", "Falscher Vokal", "hat keinen langen Vokal.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word.toStdString());
    ui->setVowelBox(1 - c.box, false);
    ui->setVowelBox(c.box, true);
    ASSERT_EQ(st().KurzVokalMode, c.box == 0);
    const int before = ui->noticeCount();
    check(c.word);
    ASSERT_EQ(ui->noticeCount(), before + 1);
    EXPECT_EQ(ui->lastNotice().title, c.title);
    EXPECT_TRUE(ui->lastNotice().word.contains(c.word));
    EXPECT_EQ(ui->lastNotice().line2, c.line2);
    EXPECT_EQ(ui->lastNotice().showSmiley, c.right);
    // The word goes where it goes with the sound: a right stem onto the list, a wrong one
    // stays in the box to be mended.
    EXPECT_EQ(ui->wordBox()->Caption(), c.right ? QString() : c.word);
    EXPECT_EQ(st().CorrectWordList.toStringList().contains(c.word), c.right);
  }
  EXPECT_TRUE(fakes.sound.files.empty());
  EXPECT_EQ(std::count(fakes.sound.resources.begin(), fakes.sound.resources.end(), 124), 0);
}

TEST_F(WordCheckWindowTest, TilesDroppedOnTheWordBoxBuildAWord) {
  auto* box = ui->wordBox();
  // Through the canvas's host on the window, as the canvas hands a dropped tile over.
  ASSERT_NE(board().host, nullptr);
  auto drop = [this](const QString& t) { board().host->dropOnWordBox(t); };
  settingsarea::save("Settings", "GameSoundOnTimeOut", "1");
  type(" ver ");
  drop("lauf ");
  EXPECT_EQ(box->Caption(), "verlauf");
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{107});
  EXPECT_FALSE(box->isHighlighted());

  settingsarea::save("Settings", "GameSoundOnTimeOut", "0");
  fakes.sound.resources.clear();
  type("");
  drop("Haus ");
  EXPECT_EQ(box->Caption(), "Haus");
  EXPECT_TRUE(fakes.sound.resources.empty());

  // The drag mode follows the pressed drag-mode button again afterwards.
  setDragMode(board(), 0);
  board().DragCheckMode = true;
  drop("x");
  EXPECT_TRUE(board().DragCheckMode);

  ui->acceptTileDrag(true, 0);
  EXPECT_TRUE(box->isHighlighted());
  ui->acceptTileDrag(true, 1);
  EXPECT_FALSE(box->isHighlighted());
  ui->acceptTileDrag(false, 0);
  EXPECT_FALSE(box->isHighlighted());
}

TEST_F(WordCheckTest, KeysInTheWordBox) {
  auto* field = ui->wordBox()->field();
  type("");
  settings().setCheck("UseSounds", 1);
  QTest::keyClicks(field, "Baum");
  EXPECT_EQ(fakes.sound.resources, std::vector<int>({106, 106, 106, 106}));
  fakes.sound.resources.clear();
  QTest::keyClick(field, Qt::Key_Return);  // checks, plays no key sound, never enters the field
  EXPECT_EQ(ui->noticeCount(), 1);
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{101});
  EXPECT_EQ(st().CorrectWordList.toStringList(), QStringList({"Baum"}));
  finishNotice();
  settings().setCheck("UseSounds", 0);
  fakes.sound.resources.clear();
  QTest::keyClicks(field, "ab");
  EXPECT_TRUE(fakes.sound.resources.empty());
}

TEST_F(WordCheckTest, ClearAndCapitaliseButton) {
  type("hAUS");
  press(ToolBarItem::clearButton, Qt::RightButton);
  EXPECT_EQ(ui->wordBox()->Caption(), "Haus");
  type(" hAUS");
  press(ToolBarItem::clearButton, Qt::RightButton);
  EXPECT_EQ(ui->wordBox()->Caption(), " haus");
  press(ToolBarItem::clearButton);
  EXPECT_EQ(ui->wordBox()->Caption(), "");
  press(ToolBarItem::clearButton, Qt::RightButton);
  const auto boxes = asked(PromptKind::InfoBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Gib bitte ein Wort ein.");
  EXPECT_EQ(boxes[0].title, "Kalvento");
}

// The controller's check, word list and vowel modes work on the word material it is made
// with; the program's own material is neither asked nor changed.
class WordsUiMaterialTest : public WordsFixture {};

TEST_F(WordsUiMaterialTest, TheControllerWorksOnTheMaterialItIsMadeWith) {
  put("text/Hauptbausteine.Txt", {"haus"});
  put("facit/Hauptbausteine.lex", {"Haus", "Baum"});
  put("text kurz lang/kurzer Stammvokal.Txt", {"hand"});
  put("text kurz lang/langer Stammvokal.Txt", {"lauf"});
  settings().setCheck("CaseCheck", 1);
  WordsState own;
  own.LexiconList.addAll({"Haus", "Baum"});
  st().LexiconList.add("Programm");

  CanvasState board;
  QWidget window;
  WordsControls c;
  c.wordBox = new Dropper(&window);
  c.lists[QStringLiteral("CorrectWordList")] = makeWordList(own, QStringLiteral("CorrectWordList"), &window);
  for (auto& box : c.vowelBoxes) box = new QCheckBox(&window);
  auto* ui = new WordsUi(&window, own, board, c);
  ASSERT_TRUE(ui->wordListView());
  EXPECT_EQ(ui->wordListView()->wordSet(), &own.CorrectWordList);

  const std::pair<const char*, const char*> checks[] = {{"Haus", "Richtig!"}, {"Programm", "Wort nicht gefunden"}};
  for (const auto& [word, title] : checks) {
    ui->wordBox()->setCaption(word);
    ui->checkTypedWord();
    EXPECT_EQ(ui->lastNotice().title, title) << word;
    while (ui->checkMode().noticeUp() && fakes_.clock.runNext()) {
    }
  }
  fakes_.prompts.answerText("baum");
  ui->addWordToEmptyList();
  EXPECT_EQ(own.CorrectWordList.toStringList(), QStringList({"Baum", "Haus"}));

  ui->setVowelBox(0, true);
  EXPECT_TRUE(own.KurzVokalMode);
  ui->prepareVowelExercise(0);  // what a right press on the set box does
  EXPECT_EQ(own.TilvexList.toStringList(), QStringList({"hand", "lauf"}));
  ui->setVowelBox(0, false);
  EXPECT_FALSE(own.KurzVokalMode);
  EXPECT_EQ(own.TilvexList.toStringList(), QStringList({"haus"}));
  EXPECT_TRUE(own.TilvexListPath.endsWith("text/Hauptbausteine.Txt")) << own.TilvexListPath.toStdString();

  EXPECT_EQ(st().LexiconList.toStringList(), QStringList({"Programm"}));
  for (const words::WordSet* set : {&st().CorrectWordList, &st().TilvexList, &st().kurzvokalList})
    EXPECT_TRUE(set->isEmpty());
  EXPECT_FALSE(st().KurzVokalMode);
  EXPECT_TRUE(st().TilvexListPath.isEmpty());
}

// A word typed or pasted into the word box with its umlaut taken apart (a combining mark after
// its letter, as from a text a Mac saved) is the composed word the learner sees: the box holds
// it, and the check finds it in the dictionary.
TEST_F(WordCheckTest, AWordWithItsUmlautTakenApartIsCheckedAsTheComposedWord) {
  st().LexiconList.addAll({QString::fromUtf8("Bäume"), QString::fromUtf8("Kürbis")});
  // Each character as a key that writes it (QTest's typing writes Latin-1 only).
  const auto type = [](QLineEdit* box, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(box, &press);
    }
  };
  const QString apart = QString::fromUtf8("Bäume").normalized(QString::NormalizationForm_D);
  // The dictionary's search box looks up what it shows.
  QLineEdit* search = ui->controls().searchBox;
  search->show();
  search->clear();
  type(search, apart);
  EXPECT_EQ(search->text(), QString::fromUtf8("Bäume"));
  search->hide();

  QLineEdit* field = ui->wordBox()->field();
  field->setFocus();
  type(field, apart);
  EXPECT_EQ(ui->wordBox()->Caption(), QString::fromUtf8("Bäume"));
  QTest::keyClick(field, Qt::Key_Return);
  finishNotice();
  QGuiApplication::clipboard()->setText(QString::fromUtf8("Kürbis").normalized(QString::NormalizationForm_D));
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui->wordBox()->Caption(), QString::fromUtf8("Kürbis"));
  QTest::keyClick(field, Qt::Key_Return);
  finishNotice();
  EXPECT_EQ(st().CorrectWordList.toStringList(),
            (QStringList{QString::fromUtf8("Bäume"), QString::fromUtf8("Kürbis")}));
}

}  // namespace
}  // namespace kv::test
