// The finder window offscreen, with a scripted host around it: searching, picking, adding and
// loading word parts, saving, and the hand-overs.
#include <gtest/gtest.h>
#include "support/material.h"

#include "boxes/boxes.h"
#include "controls/progressbar.h"
#include "core/settingsstore.h"
#include "finder/finder.h"
#include "finder/finderdialog.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/settingsarea.h"
#include "platform/steppedwork.h"
#include "platform/textcodec.h"
#include "support/a11yevents.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/wait.h"
#include "words/copyingport.h"
#include "words/wordsetview.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>

using namespace kv;

namespace {

using test::FakeCopying;

// Stands in for the main window: hands out the shared words state and a fake copying port, and
// counts what the finder asks of it.
class FakeHost : public FinderHost {
 public:
  // The global state, so lists filled by the fixture and read by the tests are the ones the finder
  // sees.
  WordsState& words() override { return wordsState(); }
  CopyingPort& copying() override { return copy; }
  void selectRetypeSelectedWords() override { selected = true; }
  // Clears the flag and counts the call, so a test can tell one cancel from none.
  void clearRetypeSelectedWords() override { selected = false, ++cleared; }
  bool retypeSelectedWords() const override { return selected; }
  void closeWordViews() override { ++viewsClosed; }
  FakeCopying copy;
  bool selected = false;
  int cleared = 0, viewsClosed = 0;
  // Filled by a stem-game callback with the word list handed over.
  std::vector<QStringList> taken;
};

// Returns 0.5; at its tenth draw it runs `atTenth` and then takes long enough that the running
// pick finds input waiting and lets events through.
class SlowRandom : public IRandom {
 public:
  // Always 0.5: of n entries the pick lands on the middle one, such as index 25, "Wort25", of 50.
  double next() override {
    if (++draws == 10) {
      if (atTenth) atTenth();
      // The sleep comes after atTenth has queued its work, so that work is waiting when the pick
      // checks for input.
      QThread::msleep(60);
    }
    return 0.5;
  }
  int draws = 0;
  std::function<void()> atTenth;
};

// n strings: the stem followed by 0 to n-1.
QStringList numbered(const QString& stem, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << stem + QString::number(i);
  return out;
}

struct FinderWindow : ::testing::Test {
  test::TempEnv env;
  test::Fakes fakes;
  FakeHost host;
  std::unique_ptr<FinderDialog> w;

  // The lists are filled before the dialog is made, since it takes its copies of them when it
  // opens.
  void SetUp() override {
    auto& ws = wordsState();
    ws.LexiconList.addAll({QStringLiteral("Essen"), QStringLiteral("essen"), QStringLiteral("Straße"),
                           QStringLiteral("Strasse"), QStringLiteral("Gang"), QStringLiteral("Vergang"),
                           QStringLiteral("vergessen"), QStringLiteral("Ausgang"), QStringLiteral("Hoffnung"),
                           QStringLiteral("Freundschaft"), QStringLiteral("gangbar")});
    // The stem list shown in the window is a copy of this list.
    ws.TilvexList.addAll({QStringLiteral("gang"), QStringLiteral("ess"), QStringLiteral("rass")});
    ws.PrefixList.addAll({QStringLiteral("ver"), QStringLiteral("aus")});
    ws.SuffixList.addAll({QStringLiteral("ung"), QStringLiteral("bar")});
    w = std::make_unique<FinderDialog>(host);
    // The copying state sets the captions that the first test checks.
    w->setCopyingState();
    w->show();
    // Lets the show finish before a test reads sizes or visibility.
    QCoreApplication::processEvents();
  }
  // w may already be null when a test has closed the window itself.
  void TearDown() override { w.reset(); }

  // The search and the word pick run in steps from the event loop.
  void settle() {
    // Fails the test when the dialog stays busy past the wait's limit.
    ASSERT_TRUE(test::waitUntil([&] { return !w->busy(); })) << "the search or pick ends";
  }
  const FinderControls& controls() const { return w->controls(); }
  void click(QWidget* c, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(c, b); }
  // Sets marks row by row: 1 marks an entry, 0 unmarks it.
  void mark(QAbstractItemView* list, const std::vector<char>& marks) { FinderDialog::setMarks(list, marks); }
  QString text(QWidget* c) {
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
    // Anything that is neither label nor button is not expected here.
    return qobject_cast<QAbstractButton*>(c)->text();
  }
  QStringList texts(PromptKind kind) const {
    QStringList out;
    // Only prompts of the given kind, in the order they were asked.
    for (const auto& r : fakes.prompts.asked)
      if (r.kind == kind) out << r.text;
    return out;
  }
};

}  // namespace

TEST_F(FinderWindow, OpensWithCopiesOfTheListsAndTheCaptionsOfItsState) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Wörter mit ausgewählten Tilvexen suchen"));
  EXPECT_EQ(w->stems().toStringList(), wordsState().TilvexList.toStringList());
  EXPECT_EQ(w->prefixes().count(), 2);
  EXPECT_EQ(w->suffixes().count(), 2);
  EXPECT_TRUE(controls().allWordsButton->isVisible());
  EXPECT_EQ(text(controls().markedWordsButton), QStringLiteral("Abschreiben: Ausgewählte Wörter"));
  // Before any search the count reads " 0" with a leading space; after a search it reads the bare
  // number, as in "6".
  EXPECT_EQ(text(controls().foundCountLabel), QStringLiteral(" 0"));
  // A second activation copies nothing again; the main window's lists stay as they were.
  w->hide();
  // Shown again: the lists are not copied a second time.
  w->show();
  EXPECT_EQ(w->stems().count(), 3);
  w->stems().add(QStringLiteral("neu"));
  // The main window's stem list keeps its three stems although the copy got a fourth.
  EXPECT_EQ(wordsState().TilvexList.count(), 3);
  // The title bar's close does nothing.
  EXPECT_FALSE(w->close());
  // close() returns false and the window stays.
  EXPECT_TRUE(w->isVisible());
  // Every control a learner reaches has a name a screen reader can speak, and no two buttons
  // share one: the three that unmark a list say which list.
  QMap<QString, QString> buttonNamed;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    // Skips hidden widgets, labels, unnamed widgets and names starting with 'q', which Qt gives
    // its own internal children.
    if (!c->isVisible() || qobject_cast<QLabel*>(c) || c->objectName().isEmpty() || c->objectName().startsWith(u'q'))
      continue;
    if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractItemView*>(c)) {
      EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
    }
    if (qobject_cast<QAbstractButton*>(c)) {
      // Each button's name is recorded, so a second button with the same name reports both object
      // names.
      EXPECT_FALSE(buttonNamed.contains(c->accessibleName()))
          << c->objectName().toStdString() << " and " << buttonNamed.value(c->accessibleName()).toStdString()
          << " are both \"" << c->accessibleName().toStdString() << "\"";
      buttonNamed.insert(c->accessibleName(), c->objectName());
    }
  }
  // markNoneButtons are ordered prefixes, stems, suffixes, not in the order this loop checks them.
  for (auto [button, parts] : {std::pair{controls().markNoneButtons[1], "Tilvexe"},
                               {controls().markNoneButtons[0], "Präfixe"},
                               {controls().markNoneButtons[2], "Suffixe"}}) {
    EXPECT_TRUE(button->accessibleName().contains(QString::fromUtf8(parts))) << button->objectName().toStdString();
    EXPECT_EQ(button->toolTip(), QStringLiteral("Markierung rückgängig"));
  }

  FinderDialog stemGame(host);
  // The stem-game state hides the all-words button and gives the marked-words one another caption.
  stemGame.setStemGameState();
  EXPECT_TRUE(stemGame.controls().allWordsButton->isHidden());
  EXPECT_EQ(stemGame.controls().markedWordsButton->text(), QStringLiteral("Ausgewählte Wörter einfügen"));
}

TEST_F(FinderWindow, OneSearchThroughTheWindow) {
  // Marks gang and ess. gang gives Gang, Vergang, Ausgang and gangbar; ess gives Essen and
  // vergessen, while "essen" is dropped as a case repeat of Essen.
  mark(controls().stemList, {1, 1, 0});  // gang, ess
  click(controls().searchButton);
  settle();
  EXPECT_EQ(w->foundWords(),
            (QStringList{QStringLiteral("Gang"), QStringLiteral("Vergang"), QStringLiteral("Ausgang"),
                         QStringLiteral("gangbar"), QStringLiteral("Essen"), QStringLiteral("vergessen")}));
  EXPECT_EQ(text(controls().foundCountLabel), QStringLiteral("6"));
  // A search marks none of the words it lists.
  EXPECT_EQ(text(controls().markedCountLabel), QStringLiteral("0"));
  EXPECT_EQ(controls().foundList->toolTip(), QStringLiteral("Rechtsklick: Menü zeigen"));
  EXPECT_FALSE(controls().progressBar->isVisible());
  EXPECT_FALSE(controls().stopSearchX->isVisible());
  EXPECT_TRUE(controls().allWordsButton->isEnabled() && controls().foundList->isEnabled());

  // Suffixes with "Großschreibung ", the list kept: only capitalised new words join.
  click(controls().searchTypes[2]);
  // wordFilters[4] is the capitalised-words filter; searchTypes[2] before it chose the suffix
  // search.
  click(controls().wordFilters[4]);
  controls().clearBefore->setChecked(false);
  // Marks both suffixes, ung and bar.
  mark(controls().suffixList, {1, 1});
  click(controls().searchButton);
  settle();
  // Hoffnung joins by "ung"; gangbar, a "bar" hit, is not capitalised and stays out, and gangbar
  // and vergessen from the first search are gone as well, so the filter applies to the kept words
  // too.
  EXPECT_EQ(w->foundWords(), (QStringList{QStringLiteral("Gang"), QStringLiteral("Vergang"), QStringLiteral("Ausgang"),
                                          QStringLiteral("Essen"), QStringLiteral("Hoffnung")}));

  // A right press and an empty stem list do nothing.
  click(controls().clearFoundButton);
  // Only a left press starts a search.
  click(controls().searchButton, Qt::RightButton);
  EXPECT_FALSE(w->busy());
  EXPECT_TRUE(w->foundWords().isEmpty());
  w->stems().clear();
  click(controls().searchButton);
  // With no stems there is nothing to search, so the dialog never becomes busy.
  EXPECT_FALSE(w->busy());
  EXPECT_TRUE(w->foundWords().isEmpty());
}

// A reader hears the counts with their captions, and the search's end once.
TEST_F(FinderWindow, AReaderHearsTheCountsAndTheSearchsEndOnce) {
  // The accessible name, not the shown text: the caption joined to the count.
  auto name = [&](QWidget* c) { return QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name); };
  EXPECT_EQ(name(controls().foundCountLabel), QStringLiteral("Wörter: 0"));
  EXPECT_EQ(name(controls().markedCountLabel), QStringLiteral("Ausgewählt: 0"));
  // Records accessibility events from here on, so the alerts are only those of this search.
  test::A11yEvents heard;
  mark(controls().stemList, {1, 1, 0});
  click(controls().searchButton);
  settle();
  EXPECT_EQ(name(controls().foundCountLabel), QStringLiteral("Wörter: 6"));
  QStringList said;
  for (const test::A11yShow& e : heard.alerts()) said << e.description;
  // Exactly one alert, though the search ran in several steps.
  EXPECT_EQ(said, QStringList{QStringLiteral("6 Wörter gefunden")});
}

TEST_F(FinderWindow, VowelListsJoinTheStemsAndAMissingOneIsReported) {
  // Trailing slash: the expected message joins this folder to the relative file name directly.
  const QString folder = env.home() + QStringLiteral("/prog/");
  test::TempEnv::writeFile(folder + QStringLiteral("text kurz lang/kurzer Stammvokal.Txt"), "hoff\r\n");
  // Points the program folder at the temporary folder; resetForTests makes the folders look it up
  // again.
  qputenv("KALVENTO_HOME", folder.toUtf8());
  folders::resetForTests();
  controls().longVowels->setChecked(true);
  // Both vowel lists are wanted, but only the short-vowel file exists.
  controls().shortVowels->setChecked(true);
  click(controls().searchButton);
  settle();
  ASSERT_EQ(texts(PromptKind::StandardMessage).size(), 1);
  // The message names the missing long-vowel file in full.
  EXPECT_EQ(texts(PromptKind::StandardMessage).first(),
            QStringLiteral("Datei ") + folder +
                QStringLiteral("text kurz lang/langer Stammvokal.Txt fehlt\n\nBreche ab...\n\nSub: ProgInit Line: 0"));
  EXPECT_EQ(fakes.prompts.asked.front().title, QStringLiteral("Kalvento - Fehler"));
  // The short-vowel stem "hoff" is still searched and finds Hoffnung, so the missing list is
  // reported without ending the search.
  EXPECT_EQ(w->foundWords(), QStringList{QStringLiteral("Hoffnung")});
  // The short-vowel list's path is kept in the shared state.
  EXPECT_EQ(wordsState().KurzVokalListPath, folder + QStringLiteral("text kurz lang/kurzer Stammvokal.Txt"));
}

TEST_F(FinderWindow, ClosingDuringASearchOrAPickIsSafe) {
  // The window goes away between two steps of a search: many stems, each a step of its own.
  wordsState().LexiconList.addAll(numbered(QStringLiteral("Wort"), 20000));
  w->stems().addAll(numbered(QStringLiteral("rt"), 2000));
  FinderDialog::markAll(controls().stemList, true);
  // One step a slice, so the search cannot finish inside the slice that shows the first stem
  // on a fast machine.
  SteppedWork* work = w->mode().findChild<SteppedWork*>();
  ASSERT_NE(work, nullptr);
  // A zero slice ends the slice after each step, giving the event loop a turn between stems.
  work->setSliceMs(0);
  bool closedWhileBusy = false;
  // viewChanged fires as stems are shown; the first shown stem proves the search is under way.
  QObject::connect(&w->mode(), &finder::FinderMode::viewChanged, [&](const finder::FinderView& v) {
    if (v.stemShown && !v.stem.isEmpty())
      QTimer::singleShot(0, [&] {
        // Several stems may queue this before the first runs; the later ones find w already null.
        if (!w) return;
        // Records whether the search was still running at the moment of closing.
        closedWhileBusy = w->busy();
        w.reset();
      });
  });
  click(controls().searchButton);
  EXPECT_TRUE(test::waitUntil([&] { return !w; }));
  EXPECT_TRUE(closedWhileBusy) << "the search ran on after its first stems";
  // Runs whatever was queued before the reset, so a step that outlived its window would run here.
  QCoreApplication::processEvents();

  // And while a word pick lets input through.
  SetUp();
  // 50 words, so SlowRandom's 0.5 always lands on "Wort25".
  w->setFoundWords(numbered(QStringLiteral("Wort"), 50));
  controls().withPrefixes->setChecked(true);  // no prefix marked: every draw fails
  // 999 picks, each failing for 500 draws, would take 499500 draws; the bound at the end checks
  // that it ended far sooner.
  controls().wordPickCount->setText(QStringLiteral("999"));
  SlowRandom slow;
  // At the tenth draw a reset is queued; SlowRandom's sleep then makes the pick let it run.
  slow.atTenth = [this] { QTimer::singleShot(0, [this] { w.reset(); }); };
  // Replaces the random source the finder uses; it is set back at the end, before `slow` goes out
  // of scope.
  setRandom(&slow);
  click(controls().pickWordsButton);
  EXPECT_TRUE(test::waitUntil([&] { return !w; }));
  const int draws = slow.draws;
  QCoreApplication::processEvents();
  // No draw after the window went: the pick did not outlive it.
  EXPECT_EQ(slow.draws, draws);  // the pick ended with its window
  EXPECT_LT(slow.draws, 999 * 500);
  setRandom(&fakes.random);
}

TEST_F(FinderWindow, RandomPicks) {
  // Traced on three stems: 0.9 gives index 2, "rass", and 0.1 gives index 0, "gang".
  fakes.random.values = {0.9, 0.1};
  controls().pickCounts[1]->setText(QStringLiteral("2"));
  mark(controls().stemList, {0, 1, 0});
  click(controls().pickButtons[1]);
  // The pick replaces the earlier mark on "ess" rather than adding to it.
  EXPECT_EQ(FinderDialog::markedEntries(controls().stemList),
            (QStringList{QStringLiteral("gang"), QStringLiteral("rass")}));
  click(controls().pickButtons[1], Qt::RightButton);  // nothing
  EXPECT_EQ(FinderDialog::markedCount(controls().stemList), 2);
  controls().pickCounts[1]->setText(QStringLiteral("x"));
  click(controls().pickButtons[1]);
  // "x" reads as 0 picks, which still clears the marks.
  EXPECT_EQ(FinderDialog::markedCount(controls().stemList), 0);

  // Words that begin with a marked prefix.
  w->setFoundWords(
      {QStringLiteral("Vergang"), QStringLiteral("Gang"), QStringLiteral("Ausgang"), QStringLiteral("vergessen")});
  mark(controls().prefixList, {1, 0});  // ver
  // Only words that begin with a marked prefix can be taken; "vergessen" qualifies ignoring case.
  controls().withPrefixes->setChecked(true);
  controls().wordPickCount->setText(QStringLiteral("5"));
  // Traced on four words: 0.3 gives index 1, Gang, refused; 0.0 takes Vergang; 0.8 gives index 3,
  // vergessen, taken; 0.0 hits Vergang again and fails.
  fakes.random.values = {0.3, 0.0, 0.8, 0.0};
  fakes.random.fallback = 0.5;  // Ausgang: refused until the picks give up
  // From then on every draw is 0.5, index 2, so each remaining pick gives up after 500 failed
  // draws.
  click(controls().pickWordsButton);
  settle();
  EXPECT_EQ(FinderDialog::markedEntries(controls().foundList),
            (QStringList{QStringLiteral("Vergang"), QStringLiteral("vergessen")}));
  EXPECT_EQ(text(controls().markedCountLabel), QStringLiteral("2"));
  // The stop X is hidden again once the pick ends.
  EXPECT_FALSE(controls().stopPickX->isVisible());
}

TEST_F(FinderWindow, MarkingAddingRemovingAndLoadingWordParts) {
  // The left button on the stems' mark-all marks all three.
  click(controls().markAllButtons[1]);
  EXPECT_EQ(FinderDialog::markedCount(controls().stemList), 3);
  click(controls().markNoneButtons[1], Qt::RightButton);  // the stem pair answers the left button only
  EXPECT_EQ(FinderDialog::markedCount(controls().stemList), 3);
  click(controls().markNoneButtons[1]);
  EXPECT_EQ(FinderDialog::markedCount(controls().stemList), 0);
  // Unlike the stems' pair, the prefixes' mark-all answers a right press too.
  click(controls().markAllButtons[0], Qt::RightButton);
  EXPECT_EQ(FinderDialog::markedCount(controls().prefixList), 2);

  // Adding asks only while the list has a current entry; a repeat in another case is refused,
  // blanks are kept.
  controls().stemList->setCurrentIndex(QModelIndex());
  // No current entry: the button asks nothing.
  click(controls().addStemButton);
  EXPECT_TRUE(fakes.prompts.asked.empty());
  controls().stemList->setCurrentIndex(controls().stemList->model()->index(1, 0));
  // Two answers queued, one for each of the next two asks.
  fakes.prompts.answerText(QStringLiteral("GANG"));
  fakes.prompts.answerText(QStringLiteral(" lauf "));
  click(controls().addStemButton);
  click(controls().addStemButton);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Tilvex hinzufügen"));
  // The input box is offered the text "Tilvex" to start from.
  EXPECT_EQ(fakes.prompts.asked[0].args.value(QStringLiteral("defaultText")).toString(), QStringLiteral("Tilvex"));
  // "GANG" is refused as a case repeat of "gang"; " lauf " is added with its blanks.
  EXPECT_EQ(w->stems().toStringList(), (QStringList{QStringLiteral("gang"), QStringLiteral("ess"),
                                                    QStringLiteral("rass"), QStringLiteral(" lauf ")}));

  // Loading replaces the stems by those of the chosen files, in order, repeats kept.
  const QString a = test::TempEnv::writeFile(env.home() + QStringLiteral("/l/a.txt"), " fahr \r\n\r\nlauf\r\n");
  // a.txt has blanks round "fahr" and an empty line; b.txt uses a bare LF.
  const QString b = test::TempEnv::writeFile(env.home() + QStringLiteral("/l/b.txt"), "lauf\n");
  fakes.prompts.answerFiles({a, b});
  click(controls().addStemButton, Qt::RightButton);
  // Loaded stems are trimmed and empty lines skipped, unlike typed ones; "lauf" from both files is
  // kept twice.
  EXPECT_EQ(w->stems().toStringList(),
            (QStringList{QStringLiteral("fahr"), QStringLiteral("lauf"), QStringLiteral("lauf")}));
  EXPECT_EQ(fakes.prompts.asked.back().title, QString::fromUtf8("Tilvex-Listen laden (mehrere möglich)"));
  // The button is usable again after the load.
  EXPECT_TRUE(controls().addStemButton->isEnabled());
  fakes.prompts.answerCancel();
  click(controls().addStemButton, Qt::RightButton);
  // Cancelling the file dialog leaves the three loaded stems.
  EXPECT_EQ(w->stems().count(), 3);
}

// "Tilvex entfernen" removes the stem that was right-clicked, whichever entry is current or
// marked; a right click below the last stem removes nothing.
TEST_F(FinderWindow, TheStemMenuRemovesTheStemUnderThePointer) {
  // Replaces the fixture's stems with three known ones.
  w->stems().clear();
  w->stems().addAll({QStringLiteral("fahr"), QStringLiteral("lauf"), QStringLiteral("geh")});
  QAbstractItemView* stems = controls().stemList;
  // The menu is a window of its own.
  QMenu* menu = nullptr;
  // A QMenu is a top-level widget, so it is looked up there by object name.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("mnuChooseTilvex")) menu = qobject_cast<QMenu*>(top);
  ASSERT_TRUE(menu);
  QAction* del = menu->findChild<QAction*>(QStringLiteral("mnuDelTilvex"));
  ASSERT_TRUE(del);
  // Opens the menu with a right click at `at`, waits until it shows and hides it again, leaving
  // the action's state set for that point.
  auto rightClick = [&](const QPoint& at) {
    QTest::mouseClick(stems->viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_TRUE(test::waitUntil([&] { return menu->isVisible(); })) << "the menu opens";
    menu->hide();
  };
  // "lauf" is current and marked.
  QTest::mouseClick(stems->viewport(), Qt::LeftButton, Qt::NoModifier,
                    stems->visualRect(stems->model()->index(1, 0)).center());
  // The left click made "lauf" current as well as marked.
  ASSERT_EQ(stems->currentIndex().row(), 1);

  rightClick(stems->visualRect(stems->model()->index(0, 0)).center());
  EXPECT_TRUE(del->isEnabled());
  // Removes "fahr", the row under the right click, not the current "lauf".
  del->trigger();
  EXPECT_EQ(w->stems().toStringList(), (QStringList{QStringLiteral("lauf"), QStringLiteral("geh")}));
  // "lauf" keeps its mark after the row above it goes.
  EXPECT_EQ(FinderDialog::markedEntries(stems), QStringList{QStringLiteral("lauf")});

  // Near the bottom of the viewport, below the two remaining rows.
  rightClick(QPoint(5, stems->viewport()->height() - 3));
  // No stem under the pointer disables the action, and triggering it anyway removes nothing.
  EXPECT_FALSE(del->isEnabled());
  del->trigger();
  EXPECT_EQ(w->stems().count(), 2);
}

TEST_F(FinderWindow, SavingAndCopyingTheMarkedWords) {
  // With no words both actions only report; the next two calls report again once words are listed
  // but none are marked.
  w->saveMarkedWords();
  w->copyMarkedWords();
  w->setFoundWords({QStringLiteral("Haus"), QStringLiteral("Baum"), QStringLiteral("Straße")});
  w->saveMarkedWords();
  w->copyMarkedWords();
  EXPECT_EQ(texts(PromptKind::StandardMessage),
            (QStringList{QString::fromUtf8("Es gibt keine Wörter zum Speichern."),
                         QString::fromUtf8("Es gibt keine Wörter zum Kopieren."),
                         QString::fromUtf8("Bitte markiere zuerst die Wörter, die du speichern willst."),
                         QString::fromUtf8("Bitte markiere zuerst die Wörter, die du kopieren willst.")}));
  fakes.prompts.asked.clear();

  // Marks Haus and Straße, leaving Baum out.
  mark(controls().foundList, {1, 0, 1});
  w->copyMarkedWords();
  settings().setOption(QStringLiteral("SaveCopyWithLF"), true);
  // The clipboard holds the words with CRLF after each, without the extra empty line the saved
  // file gets.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Haus\r\nStraße\r\n"));

  // A new file in a folder of the learner's; the dialog offers a writable folder and asks
  // before it replaces a file.
  const QString docs = env.home() + QStringLiteral("/Documents");
  // This folder is what the dialog is expected to offer as initialDir, so it must exist.
  QDir().mkpath(docs);
  // A name without extension: ".txt" is added, as the read below shows.
  const QString file = env.home() + QStringLiteral("/Listen/neu");
  QDir().mkpath(env.home() + QStringLiteral("/Listen"));
  fakes.prompts.answerFiles({file});
  w->saveMarkedWords();
  // A successful save asks nothing beyond the save dialog.
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  const PromptRequest& dlg = fakes.prompts.asked.front();
  EXPECT_EQ(dlg.kind, PromptKind::SaveFile);
  EXPECT_EQ(dlg.title, QStringLiteral("Ausgewählte Wörter speichern"));
  EXPECT_EQ(dlg.args.value(QStringLiteral("initialDir")).toString(), docs + u'/');
  // The dialog asks before it replaces a file, and the file need not exist yet.
  EXPECT_TRUE(dlg.args.value(QStringLiteral("overwritePrompt")).toBool());
  EXPECT_FALSE(dlg.args.value(QStringLiteral("fileMustExist")).toBool());
  EXPECT_EQ(text::readFile(file + QStringLiteral(".txt")), QStringLiteral("Haus\r\nStraße\r\n\r\n"));
  // The folder of the saved file is remembered with a trailing slash.
  EXPECT_EQ(settingsarea::get(QStringLiteral("Path"), QStringLiteral("Export")),
            env.home() + QStringLiteral("/Listen/"));

  // A write that fails is reported, and the remembered folder stays.
  fakes.prompts.asked.clear();
  // A path under the file just written, which cannot be a folder.
  fakes.prompts.answerFiles({file + QStringLiteral(".txt/w.txt")});  // a folder that is a file
  w->saveMarkedWords();
  // The save dialog first, then the error message.
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_EQ(fakes.prompts.asked[1].text,
            QString::fromUtf8("Die ausgewählten Wörter konnten nicht gespeichert werden.\n\n"
                              "Der Ordner wurde nicht gefunden."));
  EXPECT_EQ(fakes.prompts.asked[1].title, QStringLiteral("Kalvento - Fehler"));
  // A failed save keeps the folder remembered before it.
  EXPECT_EQ(settingsarea::get(QStringLiteral("Path"), QStringLiteral("Export")),
            env.home() + QStringLiteral("/Listen/"));

  // A full disk while the saved list is replaced: the learner is told and the old list stays.
  fakes.prompts.asked.clear();
  fakes.prompts.answerFiles({file + QStringLiteral(".txt")});
  // The disk fills after 4 bytes of the new content; the injection ends straight after the save.
  fileio::injectWriteFailure(ENOSPC, 4);
  w->saveMarkedWords();
  fileio::injectWriteFailure(0);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_TRUE(fakes.prompts.asked[1].text.startsWith(
      QString::fromUtf8("Die ausgewählten Wörter konnten nicht gespeichert werden.")));
  // The message ends with the cause of the failure.
  EXPECT_TRUE(fakes.prompts.asked[1].text.endsWith(QString::fromUtf8("Der Datenträger ist voll.")))
      << fakes.prompts.asked[1].text.toStdString();
  // The file written earlier keeps its content.
  EXPECT_EQ(text::readFile(file + QStringLiteral(".txt")), QStringLiteral("Haus\r\nStraße\r\n\r\n"));
}

TEST_F(FinderWindow, HandOverToTheCopyingExerciseTakes1023WordsAndRefuses1024) {
  Finder finder(host);
  // The texts name the largest number that passes, the help text as well.
  EXPECT_TRUE(FinderDialog::helpText().endsWith(QStringLiteral("\rMax. 1023 Wörter benutzen.")));
  // Both refusals say it in the same words.
  const QString refusedAll = QStringLiteral("Es können max. 1023 Wörter benutzt werden.");
  // Both refusals must read the same; the two names only keep the expected list readable.
  const QString refusedMarked = refusedAll;
  // A list that any refusal must leave as it is.
  wordsState().CorrectWordList.addAll({QStringLiteral("alt")});

  // Runs the body once the finder shows its modal dialog; openForCopying returns when the dialog
  // is done.
  test::whenShown([&](QWidget* modal) {
    auto* f = qobject_cast<FinderDialog*>(modal);
    ASSERT_TRUE(f);
    const auto press = [](QWidget* button, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(button, b); };
    // No words at all: refused with its own message.
    press(f->controls().allWordsButton);     // empty
    press(f->controls().markedWordsButton);  // nothing marked
    f->setFoundWords(numbered(QStringLiteral("w"), 1024));
    // 1024 words: refused.
    press(f->controls().allWordsButton);
    FinderDialog::markAll(f->controls().foundList, true);
    // The same 1024, all marked: refused in the same words.
    press(f->controls().markedWordsButton);
    press(f->controls().allWordsButton, Qt::RightButton);  // a right press does nothing
    // Still open after every refusal.
    EXPECT_EQ(f->outcome(), FinderDialog::Outcome::Open);
    EXPECT_EQ(wordsState().CorrectWordList.toStringList(), QStringList{QStringLiteral("alt")});
    // Drops one word: 1023 pass and the dialog hands them over.
    f->setFoundWords(f->foundWords().mid(1));
    press(f->controls().allWordsButton);
  });
  finder.openForCopying(nullptr);
  // Four info boxes, in the order of the presses; the right press added none.
  EXPECT_EQ(texts(PromptKind::InfoBox),
            (QStringList{QStringLiteral("Es gibt keine Wörter zum Abschreiben."),
                         QStringLiteral("Es wurden keine Wörter ausgewählt."), refusedAll, refusedMarked}));
  EXPECT_EQ(fakes.prompts.asked.front().title, QStringLiteral("Kalvento"));
  ASSERT_EQ(host.copy.started.size(), 1u);
  // One start, with the 1023 words.
  EXPECT_EQ(host.copy.started[0].size(), 1023);
  // After the copying dialog closes the finder reports no stem-game insertion.
  EXPECT_FALSE(finder.insertIntoStemGame());
}

TEST_F(FinderWindow, MarkedWordsGoToTheStemGameInTheWordListsOrder) {
  Finder finder(host);
  test::whenShown([&](QWidget* modal) {
    auto* f = qobject_cast<FinderDialog*>(modal);
    ASSERT_TRUE(f);
    // True while the dialog opened for the stem game is showing.
    EXPECT_TRUE(finder.insertIntoStemGame());
    f->setFoundWords({QStringLiteral("Zug"), QStringLiteral("Auto"), QStringLiteral("Bahn"), QStringLiteral("Auto")});
    // Marks Zug and both Autos, leaving Bahn.
    FinderDialog::setMarks(f->controls().foundList, {1, 1, 0, 1});
    QWidget* marked = f->controls().markedWordsButton;
    QTest::mouseClick(marked, Qt::RightButton);  // a right press does nothing
    // The left press hands the marked words over, and the callback records them.
    QTest::mouseClick(marked, Qt::LeftButton);
  });
  // The callback reads CorrectWordList as it stands when the words are handed over.
  finder.openForStemGame(nullptr, [this] { host.taken.push_back(wordsState().CorrectWordList.toStringList()); });
  ASSERT_EQ(host.taken.size(), 1u);
  // Sorted, not in the marking order Zug, Auto, Auto, and the repeated Auto is kept.
  EXPECT_EQ(host.taken[0], (QStringList{QStringLiteral("Auto"), QStringLiteral("Auto"), QStringLiteral("Zug")}));
  // The stem game gets the words; no copying exercise starts.
  EXPECT_TRUE(host.copy.started.empty());
  EXPECT_FALSE(finder.insertIntoStemGame());
}

TEST_F(FinderWindow, CancelAndTheMenuKey) {
  Finder finder(host);
  // Key 1608 makes the finder the exercise's source, closes the word views and opens it.
  test::whenShown([&](QWidget* modal) {
    // Both happen before the dialog shows.
    EXPECT_TRUE(host.selected);
    EXPECT_EQ(host.viewsClosed, 1);
    QTest::mouseClick(qobject_cast<FinderDialog*>(modal)->controls().cancelButton, Qt::LeftButton);
  });
  // Opens the finder and returns after the cancel.
  finder.MainMenu1608(nullptr);
  EXPECT_FALSE(host.selected);  // cancelling cleared RetypeSelectedWords
  EXPECT_EQ(host.cleared, 1);
  EXPECT_TRUE(host.copy.started.empty());

  // With its tick set the key stops the exercise; in a vowel mode it does nothing.
  host.selected = true;
  // The tick and a running exercise: the press becomes a "stop" for the exercise.
  host.copy.isRunning = true;
  finder.MainMenu1608(nullptr);
  // One "stop" press, nothing else.
  EXPECT_EQ(host.copy.presses, QStringList{"stop"});
  host.copy.isRunning = false;
  host.selected = false;
  // A vowel mode set in the shared state.
  wordsState().KurzVokalMode = true;
  finder.MainMenu1608(nullptr);
  // Still 1: neither the stop press nor the vowel-mode press closed the views again.
  EXPECT_EQ(host.viewsClosed, 1);
}

TEST_F(FinderWindow, TheXStopsAWordPickAndKeepsItsMarks) {
  w->setFoundWords(numbered(QStringLiteral("Wort"), 50));
  // A third prefix, "w", matches every "Wort" entry ignoring case; only it is marked.
  w->prefixes().add(QStringLiteral("w"));
  mark(controls().prefixList, {0, 0, 1});
  controls().withPrefixes->setChecked(true);
  controls().wordPickCount->setText(QStringLiteral("5"));
  SlowRandom slow;  // always the middle word: the first pick takes it, the second only fails
  // The click is queued at the tenth draw and runs once the slow draw lets events through.
  slow.atTenth = [this] { QTimer::singleShot(0, [this] { QTest::mouseClick(controls().stopPickX, Qt::LeftButton); }); };
  setRandom(&slow);
  EXPECT_TRUE(controls().stopPickX->isHidden());
  click(controls().pickWordsButton);
  // The X shows as soon as the pick starts.
  EXPECT_TRUE(controls().stopPickX->isVisible());
  settle();
  setRandom(&fakes.random);
  // One pick takes Wort25 and the next only fails on it; stopping before 500 draws shows that the
  // X ended that pick, not its giving up.
  EXPECT_LT(slow.draws, 500);
  // The mark made before the stop stays.
  EXPECT_EQ(FinderDialog::markedEntries(controls().foundList), QStringList{QStringLiteral("Wort25")});
  EXPECT_EQ(text(controls().markedCountLabel), QStringLiteral("1"));
  EXPECT_TRUE(controls().stopPickX->isHidden());
}

TEST_F(FinderWindow, ListsHoldMoreThan32767Words) {
  // 40000 stems, beyond the 32767 of a signed 16-bit count, with bare LF line breaks.
  const QString file = test::TempEnv::writeFile(env.home() + QStringLiteral("/many.txt"),
                                                numbered(QStringLiteral("s"), 40000).join(u'\n').toUtf8());
  w->stems().clear();
  w->mode().fillStems(file);
  EXPECT_EQ(w->stems().count(), 40000);

  w->setFoundWords(numbered(QStringLiteral("Wort"), 40000));
  // Marks every found word, which the counts then show in full.
  w->markAllFound(true);
  EXPECT_EQ(text(controls().foundCountLabel), QStringLiteral("40000"));
  EXPECT_EQ(text(controls().markedCountLabel), QStringLiteral("40000"));
  // The last of the 40000 is marked, not one cut off at a smaller limit.
  EXPECT_EQ(FinderDialog::markedEntries(controls().foundList).last(), QStringLiteral("Wort39999"));
  w->markAllFound(false);
  // Unmarking every word brings the count back to 0.
  EXPECT_EQ(text(controls().markedCountLabel), QStringLiteral("0"));
}

TEST_F(FinderWindow, AButtonWhoseBoxTookTheReleaseComesUpAgain) {
  // The box a press opens is where the mouse button comes up; the finder's button never sees
  // its release.
  QWidget box;
  // A visible widget to receive the release, standing in for the box a press opens.
  box.show();
  const struct {
    QAbstractButton* button;
    bool releasedInBox;
  } cases[] = {
      {controls().allWordsButton, true}, {controls().markedWordsButton, true}, {controls().allWordsButton, false}};
  for (const auto& c : cases) {
    fakes.prompts.asked.clear();
    // The answer runs while the prompt is up; in the first two cases it sends the mouse release to
    // the box, so the button never gets it.
    fakes.prompts.answerWith([&](const PromptRequest&) {
      if (c.releasedInBox) QTest::mouseRelease(&box, Qt::LeftButton);
      return PromptAnswer{};
    });
    QAbstractButton* b = c.button;
    const std::string name = b->objectName().toStdString();
    // Press only: the button acts on the press, before any release.
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(fakes.prompts.asked.size(), 1u) << name << ": one press, one box";
    // Held down, the button stays down until its own release.
    EXPECT_EQ(b->isDown(), !c.releasedInBox) << name;
    // In the third case the release goes to the button itself.
    if (!c.releasedInBox) QTest::mouseRelease(b, Qt::LeftButton);
    // Either way the button ends up raised.
    EXPECT_FALSE(b->isDown()) << name;
    // The release must not trigger the action a second time.
    EXPECT_EQ(fakes.prompts.asked.size(), 1u) << name << ": the release does not act again";
  }
}

TEST_F(FinderWindow, EveryCaptionShowsWhole) {
  for (QCheckBox* c : w->findChildren<QCheckBox*>()) {
    QStyleOptionButton opt;
    opt.initFrom(c);
    // Room taken by the tick box and the gap before the caption.
    const int box = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, c) +
                    c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, c);
    const QFontMetrics fm(c->font());
    // Each line of a caption must fit beside the box.
    for (const QString& line : c->text().split(u'\n'))
      EXPECT_LE(box + fm.horizontalAdvance(line), c->width())
          << c->objectName().toStdString() << ": " << line.toStdString();
    // The height must hold every line.
    EXPECT_LE(fm.lineSpacing() * int(c->text().count(u'\n') + 1), c->height()) << c->objectName().toStdString();
  }
  // The finder's own buttons wrap their captions: every word must fit.
  for (FinderButton* b : w->findChildren<FinderButton*>()) {
    // These buttons wrap at spaces, so every single word must fit with 6 pixels to spare.
    const QFontMetrics fm(b->font());
    for (const QString& word : b->text().split(u' ', Qt::SkipEmptyParts))
      EXPECT_LE(fm.horizontalAdvance(word) + 6, b->width())
          << b->objectName().toStdString() << ": " << word.toStdString();
  }
}

// Long entries in the narrow lists and six-digit counts show whole, not cut or shortened.
TEST_F(FinderWindow, LongEntriesAndLargeCountsShowWhole) {
  // Enough prefixes for the list to need its scroll bar, which narrows the rows further.
  w->prefixes().addAll(QStringList{QStringLiteral("zusammen"), QStringLiteral("miss")} +
                       numbered(QStringLiteral("p"), 40));
  // The longest entry of the stem list.
  w->stems().add(QStringLiteral("Zusammenarbeit"));
  // 128962 numbered words plus one long word make 128963, a six-digit count.
  w->setFoundWords(QStringList{QStringLiteral("Donaudampfschifffahrtsgesellschaft")} +
                   numbered(QStringLiteral("Wort"), 128962));
  // Makes the marked count six digits too.
  w->markAllFound(true);
  // Lets the views lay out the new rows and the scroll bar.
  QCoreApplication::processEvents();
  for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{
           controls().prefixList, controls().stemList, controls().suffixList, controls().foundList}) {
    const std::string name = view->objectName().toStdString();
    // Each list paints through a WholeEntryDelegate; any other delegate fails that view at once.
    auto* delegate = qobject_cast<WholeEntryDelegate*>(view->itemDelegate());
    ASSERT_TRUE(delegate) << name;
    const QStyle* style = view->style();
    // The focus frame margin on each side, plus 1.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int rows = view->model()->rowCount();
    // The first 100 rows hold the long entries: row 0 of the found list, rows 2 and 3 of the
    // prefixes and row 3 of the stems.
    for (int row = 0; row < std::min(rows, 100); ++row) {
      const QModelIndex index = view->model()->index(row, 0);
      // Scrolls the row into view, so visualRect gives its real place.
      view->scrollTo(index);
      QStyleOptionViewItem base;
      base.initFrom(view);
      base.widget = view;
      base.font = view->font();
      base.fontMetrics = QFontMetrics(base.font);
      base.rect = view->visualRect(index);
      // The option the delegate actually paints with, font and text included.
      const QStyleOptionViewItem o = delegate->entryOption(base, index);
      // The text room the style leaves in the row, less the margin on both sides.
      const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &o, view).width() - 2 * margin;
      EXPECT_LE(QFontMetrics(o.font).horizontalAdvance(o.text), room) << name << ": " << o.text.toStdString();
      // Narrower letters, but at the list's own size.
      EXPECT_EQ(o.font.pointSizeF(), 9.75) << name << ": " << o.text.toStdString();
    }
  }
  // Confirms that the prefix list really is narrowed by its scroll bar.
  EXPECT_TRUE(controls().prefixList->verticalScrollBar()->isVisible());
  EXPECT_EQ(text(controls().foundCountLabel), QStringLiteral("128963"));
  EXPECT_EQ(text(controls().markedCountLabel), QStringLiteral("128963"));
  for (QLabel* l : {controls().foundCountLabel, controls().markedCountLabel}) {
    const std::string name = l->objectName().toStdString();
    // The six-digit counts fit their labels' content width.
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width()) << name;
  }
  // A short count keeps the labels' own size.
  w->markAllFound(false);
  EXPECT_EQ(controls().markedCountLabel->font().pointSizeF(), 9.75);
}

TEST_F(FinderWindow, WordsMarkedFromTheKeyboardAreCounted) {
  w->setFoundWords(numbered(QStringLiteral("Wort"), 6));
  QAbstractItemView* found = controls().foundList;
  found->setFocus();
  // Making an entry current also marks it: the count reads 1.
  found->setCurrentIndex(found->model()->index(0, 0));
  EXPECT_EQ(text(controls().markedCountLabel), QStringLiteral("1"));
  // Traced: Ctrl+A marks all six; Down moves on and marks only the next entry; each Shift+Down
  // adds one more, 2 and then 3.
  const struct {
    int key;
    Qt::KeyboardModifiers mods;
    const char* count;
  } steps[] = {{Qt::Key_A, Qt::ControlModifier, "6"},
               {Qt::Key_Down, Qt::NoModifier, "1"},
               {Qt::Key_Down, Qt::ShiftModifier, "2"},
               {Qt::Key_Down, Qt::ShiftModifier, "3"}};
  for (const auto& s : steps) {
    QTest::keyClick(found, Qt::Key(s.key), s.mods);
    EXPECT_EQ(text(controls().markedCountLabel), QLatin1String(s.count)) << s.key;
    // The shown count agrees with the marks themselves.
    EXPECT_EQ(QString::number(FinderDialog::markedEntries(controls().foundList).size()), QLatin1String(s.count));
  }
}

// A stem list saved with its umlauts taken apart (as some Macs save UTF-8) finds the words its
// composed twin finds.
TEST_F(FinderWindow, AStemListWithUmlautsTakenApartFindsWhatItsTwinFinds) {
  // Six words that the three stems below find, two each.
  wordsState().LexiconList.addAll({QString::fromUtf8("Kürbis"), QString::fromUtf8("Kürbisse"),
                                   QString::fromUtf8("Überfluss"), QString::fromUtf8("überflüssig"),
                                   QString::fromUtf8("Mäuse"), QString::fromUtf8("Mäusefalle")});
  // A new dialog, built after the words were added; the assignment destroys the one from SetUp.
  w = std::make_unique<FinderDialog>(host);
  w->show();
  const QString stems = QString::fromUtf8("kürbis\r\nüberfl\r\nmäus\r\n");
  // Loads one file as the whole stem list, marks every stem, searches and returns the words found.
  const auto found = [&](const QString& name, const QString& list) {
    fakes.prompts.answerFiles({test::TempEnv::writeFile(env.home() + "/l/" + name, list.toUtf8())});
    click(controls().addStemButton, Qt::RightButton);
    FinderDialog::markAll(controls().stemList, true);
    click(controls().searchButton);
    settle();
    return w->foundWords();
  };
  const QStringList twin = found("zusammen.txt", stems);
  // Two words for each stem, with "Überfluss" and "überflüssig" both found by "überfl" ignoring
  // case.
  EXPECT_EQ(twin.size(), 6) << twin.join(u' ').toStdString();
  // The same list in decomposed form (NFD) must find the same words.
  EXPECT_EQ(found("zerlegt.txt", stems.normalized(QString::NormalizationForm_D)), twin);
  // The stems are stored composed, as in the first file.
  EXPECT_EQ(w->stems().toStringList(),
            (QStringList{QString::fromUtf8("kürbis"), QString::fromUtf8("überfl"), QString::fromUtf8("mäus")}));
}
