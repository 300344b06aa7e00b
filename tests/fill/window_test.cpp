/*
 * Tests the main window's fill controls through real widget input. It covers three things: the
 * kind buttons that show and hide the three source lists, the entries that lay tiles, and the
 * count box with its check box. It also covers the progress bar that reports a spread to the eye
 * and to a screen reader. The fixture gives every test the same window size and a real random
 * source. It switches action sounds on and empties the recorded sounds, so each test counts only
 * the sounds it causes. Tests read and change the shared canvas and word state, and they steer
 * time, chance and sound through the fakes.
 */
#include <gtest/gtest.h>
#include "support/material.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/menucommands.h"
#include "core/settingsstore.h"
#include "fill/fillapi.h"
#include "fill/fillops.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/windowfillhost.h"
#include "mainwindow/wiring.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/mainwindowfixture.h"
#include "tips/picalpha.h"
#include "words/tipsport.h"
#include "words/wordsstate.h"

#include <QAbstractButton>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QTest>

#include "support/wait.h"

using namespace kv;

namespace {

// The real main window with the shipped word material, shown offscreen.
struct FillWindow : test::LoadedMainWindow {
  void SetUp() override {
    // A null source means real chance, so any fake values a previous test left in place cannot
    // steer placement here.
    setRandom(nullptr);
    LoadedMainWindow::SetUp();
    if (HasFatalFailure()) return;
    // The geometry checks below, such as list offsets from the kind buttons and the list bottom
    // meeting the toolbar, are measured at this fixed size.
    w->resize(1024, 705);
    w->show();
    w->layOut();
    QApplication::setActiveWindow(w.get());
    QCoreApplication::processEvents();
    // Sounds must be on for the sound counts to rise; clearing after start-up makes the first
    // sound a test sees its own.
    settings().setCheck(QStringLiteral("SoundOnActions"), 1);
    fakes.sound.resources.clear();  // the start-up's own sounds
  }

  // The source lists: 0 stems, 1 prefixes, 2 suffixes.
  QListView* list(int k) { return w->controls().sourceLists[k]; }
  QWidget* kind(int k) { return w->controls().kinds[k]; }
  void rightPress(int k) { QTest::mouseClick(kind(k), Qt::RightButton); }
  // Counts tiles of kind 0; each comparison adds 1 or 0.
  int stems() const {
    int n = 0;
    for (const auto& t : canvasState().MorphemeColl) n += t->kind() == 0;
    return n;
  }
};

}  // namespace

TEST_F(FillWindow, KindButtonsShowAndHideTheSourceLists) {
  QListView* stemsList = list(0);
  ASSERT_TRUE(stemsList);
  rightPress(0);
  ASSERT_TRUE(stemsList->isVisible());
  // The stems list sits 11 px left of its button and its bottom meets the toolbar's top.
  EXPECT_EQ(stemsList->x(), kind(0)->x() - 11);
  EXPECT_EQ(stemsList->geometry().bottom() + 1, w->toolBar()->y());
  EXPECT_EQ(stemsList->model()->rowCount(), wordsState().TilvexList.count());
  // Showing a list plays exactly one sound, the one with resource 121.
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{121});
  rightPress(0);
  EXPECT_FALSE(stemsList->isVisible());
  EXPECT_EQ(fakes.sound.resources.size(), 1u);  // hiding is silent

  rightPress(1);
  ASSERT_TRUE(list(1)->isVisible());
  // The fourth kind button toggles all three lists together: any visible list makes it hide them
  // all, otherwise it shows them all.
  rightPress(3);  // one shows: all go
  EXPECT_FALSE(list(1)->isVisible());
  EXPECT_FALSE(stemsList->isVisible());
  rightPress(3);  // none shows: all come, with the sound
  EXPECT_TRUE(list(1)->isVisible() && stemsList->isVisible() && list(2)->isVisible());
  // Sounds so far: one for the stems list, one for the prefixes, one for showing all three
  // together, and none for hiding.
  EXPECT_EQ(fakes.sound.resources.size(), 3u);
  EXPECT_EQ(list(2)->x(), kind(2)->x() + 8);
  w->grab().save(QStringLiteral(KV_BINARY_DIR "/fill-sourcelists.png"));

  // A left click on a kind button closes every open list.
  QTest::mouseClick(kind(2), Qt::LeftButton);
  EXPECT_FALSE(list(1)->isVisible() || stemsList->isVisible() || list(2)->isVisible());
}

// No entry of a source list is cut off by the scroll bar.
TEST_F(FillWindow, SourceListsAreWideEnoughForTheirWidestEntry) {
  for (int k : {0, 1, 2}) {
    rightPress(k);
    QListView* l = list(k);
    ASSERT_TRUE(l->isVisible());
    const QFontMetrics fm(l->font());
    int widest = 0;
    for (int r = 0; r < l->model()->rowCount(); ++r)
      widest = std::max(widest, fm.horizontalAdvance(l->model()->index(r, 0).data().toString()));
    // The viewport excludes the scroll bar, so the widest entry must fit inside it.
    EXPECT_GE(l->viewport()->width(), widest) << k;
  }
}

TEST_F(FillWindow, ChoosingAnEntryPutsATileAboveTheList) {
  rightPress(2);
  QListView* suffixes = list(2);
  // Choosing a suffix entry must raise counter 2 by exactly one.
  const int before = canvasState().counters.value(2);
  const int count = canvasState().MorphemeColl.Count();
  QTest::mouseClick(suffixes->viewport(), Qt::LeftButton, {},
                    suffixes->visualRect(suffixes->model()->index(3, 0)).center());
  ASSERT_EQ(canvasState().MorphemeColl.Count(), count + 1);
  // Items are numbered from 1, so the new tile is at count + 1.
  const TileRef& t = canvasState().MorphemeColl.Item(count + 1);
  EXPECT_EQ(t->txt(), wordsState().SuffixList.at(3));
  EXPECT_EQ(t->kind(), 2);
  EXPECT_EQ(t->xLeft(), suffixes->x());
  // The clicked entry's tile is laid 40 px above the list, aligned with its left edge, and the
  // list stays open.
  EXPECT_EQ(t->yTop(), suffixes->y() - 40);
  EXPECT_EQ(canvasState().counters.value(2), before + 1);
  EXPECT_TRUE(suffixes->isVisible());

  // The arrow keys browse; Return lays the highlighted entry, on a free place of the canvas
  // rather than on the tile the click laid.
  suffixes->setFocus();
  // Two Downs move from row 3 to row 5 and lay nothing; only Return lays a tile.
  QTest::keyClick(suffixes, Qt::Key_Down);
  QTest::keyClick(suffixes, Qt::Key_Down);
  ASSERT_EQ(canvasState().MorphemeColl.Count(), count + 1);
  QTest::keyClick(suffixes, Qt::Key_Return);
  ASSERT_EQ(canvasState().MorphemeColl.Count(), count + 2);
  const TileRef& typed = canvasState().MorphemeColl.Item(count + 2);
  EXPECT_EQ(typed->txt(), wordsState().SuffixList.at(5));
  EXPECT_NE(QPoint(typed->xLeft(), typed->yTop()), QPoint(t->xLeft(), t->yTop()));
  EXPECT_TRUE(w->controls().canvas->rect().contains(QPoint(typed->right(), typed->bottom())));
}

// The spelling tip lies over the canvas: a tile laid by key under it would be seen by no one,
// nor would its ring.
TEST_F(FillWindow, ATileLaidByKeyGoesBesideTheOpenTip) {
  ClearCanvas(canvasState());
  w->ports().tips->showLexiconTip();
  QWidget* tip = w->controls().tipOverlay;
  ASSERT_TRUE(tip->isVisible());
  rightPress(2);
  QListView* suffixes = list(2);
  suffixes->setFocus();
  // The first place drawn lies in the middle of the tip, the second below it.
  const QSize area = fillHostOf(*w).area();
  const QPoint under = tip->geometry().center();
  // Turns a wanted coordinate into the fraction the placement scales by the area's extent. The +
  // 0.5 aims inside the pixel rather than at its edge; for example, at 500, extent 1000 and shift
  // 100 give 0.6005.
  const auto draw = [](int at, int extent, int shift) { return (at + shift + 0.5) / extent; };
  setRandom(&fakes.random);
  // Two x,y pairs: the first aims at the tip's centre, the second 10 px below its bottom. The tile
  // must end on the second.
  fakes.random.values = {draw(under.x(), area.width(), 100), draw(under.y() - 35, area.height(), 155),
                         draw(under.x(), area.width(), 100),
                         draw(tip->geometry().bottom() + 10 - 35, area.height(), 155)};
  QTest::keyClick(suffixes, Qt::Key_Return);
  // Back to real chance before the checks, so no later call consumes leftover values.
  setRandom(nullptr);
  ASSERT_EQ(canvasState().MorphemeColl.Count(), 1);
  const TileRef& t = canvasState().MorphemeColl.Item(1);
  // The tile's box spans TileBoxRight + 1 by TileBoxBottom + 1 from its top-left corner.
  EXPECT_FALSE(tip->geometry().intersects(QRect(t->xLeft(), t->yTop(), TileBoxRight + 1, TileBoxBottom + 1)))
      << t->xLeft() << "," << t->yTop();
  EXPECT_TRUE(w->controls().canvas->rect().contains(QPoint(t->right(), t->bottom())));
}

TEST_F(FillWindow, CountBoxAndAlle) {
  auto* text1 = w->controls().tileCount;
  auto* check1 = w->controls().allStems;
  text1->clear();
  QTest::keyClicks(text1, QStringLiteral("2a5"));
  // Only digits get in: "2a5" becomes "25".
  EXPECT_EQ(text1->text(), QStringLiteral("25"));
  check1->setChecked(true);
  // Checking allStems disables the count box, and unchecking enables it again.
  EXPECT_FALSE(text1->isEnabled());
  check1->setChecked(false);
  EXPECT_TRUE(text1->isEnabled());
}

TEST_F(FillWindow, ShortcutsActOnTheCanvasButNotInTextBoxes) {
  settings().setCheck(QStringLiteral("NoOverlapOnStart"), 0);
  const int before = stems();
  w->picCanvas()->setFocus();
  // Focus may arrive only after some event passes; the key then goes to whatever holds focus, or
  // to the window.
  test::waitUntil([&] { return QApplication::focusWidget() != nullptr; });
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(stems(), before + 1);

  auto* text1 = w->controls().tileCount;
  text1->setFocus();
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == text1; }));
  // The same shortcut typed in a text box must leave the stem count unchanged.
  QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(stems(), before + 1);
}

// A screen reader hears a spread's progress in the bar's value, and the caption's news once a
// pass of events, not once a tile. (Each change of the name a reader reads is one event sent.)
TEST_F(FillWindow, ASpreadTellsAScreenReaderItsCountOncePerPass) {
  auto* bar = w->controls().progress;
  ASSERT_TRUE(bar);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
  ASSERT_TRUE(reader && reader->valueInterface());
  // A host built straight on the window, so each render call is one progress report.
  WindowFillHost host(*w);
  SpreadView v;
  v.progressVisible = true;
  host.render(v);
  const QString waiting = reader->text(QAccessible::Name);
  EXPECT_EQ(waiting, QStringLiteral("Bitte warten..."));
  QStringList names;
  v.total = 267;
  for (int i = 1; i <= v.total; ++i) {
    v.placed = i;
    host.render(v);
    // Records each change of the accessible name; the caption is deferred to the next event pass,
    // so 267 reports may change it at most once.
    if (const QString n = reader->text(QAccessible::Name); n != (names.isEmpty() ? waiting : names.last())) names << n;
  }
  EXPECT_LE(names.size(), 1) << names.join(u'|').toStdString();
  // Lets the deferred caption land, after which the name reads the final count.
  QCoreApplication::processEvents();
  EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("267 von 267 Morphemen platziert"));
  EXPECT_EQ(reader->valueInterface()->currentValue().toInt(), 267);
  EXPECT_EQ(reader->valueInterface()->maximumValue().toInt(), 267);
  // An empty view hides the bar.
  host.render(SpreadView{});
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(FillWindow, SpreadRunsFromTheEventLoopAndRestoresTheToolBar) {
  const int tiles = canvasState().MorphemeColl.Count();
  ASSERT_GT(tiles, 0);
  ASSERT_FALSE(CanUndo(canvasState()));
  // What the window shows when the "X" appears.
  struct Shown : QObject {
    FillWindow& f;
    explicit Shown(FillWindow& fw) : f(fw) {}
    // Start values are the opposite of what the test expects, so a Show event that never arrives
    // fails the checks.
    bool seen = false, barVisible = false, text1Enabled = true, check3Enabled = true;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show && !seen) {
        seen = true;
        barVisible = f.w->controls().progress->isVisible();
        text1Enabled = f.w->controls().tileCount->isEnabled();
        check3Enabled = f.w->controls().gameButton->isEnabled();
      }
      return false;
    }
  } shown(*this);
  w->controls().cancelLabel->installEventFilter(&shown);
  // The command only starts the spread; the checks below need it still busy before the event loop
  // runs.
  ASSERT_TRUE(RunFillMenuCommand(fillHostOf(*w), MenuPress{QStringLiteral("1505"), 0, 0, 3, false}));
  // The command returns at once; the spread runs from the event loop.
  EXPECT_TRUE(fillBusy(fillHostOf(*w)));
  EXPECT_FALSE(shown.seen);
  ASSERT_TRUE(test::waitUntil([&] { return !fillBusy(fillHostOf(*w)); }));
  w->controls().cancelLabel->removeEventFilter(&shown);
  EXPECT_TRUE(shown.seen);
  EXPECT_TRUE(shown.barVisible);
  EXPECT_FALSE(shown.text1Enabled);
  EXPECT_FALSE(shown.check3Enabled);
  // A spread leaves the tile count as it was, and it leaves an undo step once its closing steps
  // have run.
  EXPECT_EQ(canvasState().MorphemeColl.Count(), tiles);
  EXPECT_TRUE(CanUndo(canvasState()));  // the closing steps ran after the last step
  EXPECT_FALSE(w->controls().progress->isVisible());
  EXPECT_FALSE(w->controls().cancelLabel->isVisible());
  EXPECT_TRUE(w->controls().tileCount->isEnabled());
  EXPECT_TRUE(w->controls().gameButton->isEnabled());
  EXPECT_FALSE(fillBusy(fillHostOf(*w)));
  w->grab().save(QStringLiteral(KV_BINARY_DIR "/fill-spread.png"));
}

TEST_F(FillWindow, MainMenuKeysReachTheCommands) {
  ASSERT_TRUE(test::dispatchMainMenu("211"));  // "Einfügen 10"
  EXPECT_EQ(stems(), 10);
  // The counter caption changes at once; the kind button's text follows later, hence the wait.
  EXPECT_EQ(canvasState().counters.caption(0), QStringLiteral("10"));
  EXPECT_TRUE(test::waitUntil([&] { return w->controls().kinds[0]->text() == QStringLiteral("10"); }));
  EXPECT_TRUE(CanUndo(canvasState()));
  ASSERT_TRUE(test::dispatchMainMenu("2801"));  // undo
  // Undo takes the ten added stems away again.
  EXPECT_NE(stems(), 10);
}

// A spread reports every tile: the bar is painted at once when it appears and otherwise at most
// every 40 ms; a report in between shows with the next pass of events.
TEST_F(FillWindow, ProgressIsPaintedAtMostEvery40Ms) {
  auto* bar = w->controls().progress;
  ASSERT_TRUE(bar);
  struct Paints : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      n += e->type() == QEvent::Paint;
      return false;
    }
  } paints;
  bar->installEventFilter(&paints);
  WindowFillHost host(*w);
  SpreadView v;
  v.progressVisible = true;
  host.render(v);
  EXPECT_EQ(bar->format(), QStringLiteral("Bitte warten..."));
  const int first = paints.n;
  // Showing the bar paints it at least once straight away.
  EXPECT_GE(first, 1);
  v.total = 100;
  for (int i = 1; i <= 100; ++i) {
    v.placed = i;
    host.render(v);
  }
  // All 100 reports fall in the same fake-clock instant, so none paints.
  EXPECT_EQ(paints.n, first);
  // Once 40 ms have passed on the fake clock, the next report paints immediately.
  fakes.clock.advance(40);
  v.placed = 101;
  host.render(v);
  EXPECT_EQ(paints.n, first + 1);
  // A report within 40 ms of that paint is deferred, and processEvents paints it. The placed count
  // is shown as given, even above the total.
  v.placed = 102;
  host.render(v);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->format(), QStringLiteral("102 von 100 Morphemen platziert"));
  EXPECT_GE(paints.n, first + 2);
  host.render(SpreadView{});
  EXPECT_FALSE(bar->isVisible());
  bar->removeEventFilter(&paints);
}
