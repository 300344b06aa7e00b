// The source lists of two windows, each installed with its own board and word sets.
#include <gtest/gtest.h>

#include "canvas/canvasstate.h"
#include "canvas/tilefocus.h"
#include "fill/fillapi.h"
#include "fill/placer.h"
#include "fill/sourcelists.h"
#include "platform/log.h"
#include "support/fakes.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <tuple>

using namespace kv;

namespace {

// The placers' view of a list window's board: where tiles chosen by key find a free place.
struct BoardPlaces : HeadlessFillHost {
  BoardPlaces(CanvasState& b, WordsState& w) : b_(b), w_(w) {}
  CanvasState& board() const override { return b_; }
  WordsState& words() const override { return w_; }
  QSize area() const override { return QSize(800, 600); }

 private:
  CanvasState& b_;
  WordsState& w_;
};

// A window holding just what the source lists work with.
struct ListWindow {
  CanvasState board;
  WordsState words;
  BoardPlaces places{board, words};
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  SourceListControls controls;

  explicit ListWindow(const QStringList& stems) {
    window->resize(800, 600);
    words.TilvexList.addAll(stems);
    words.PrefixList.addAll({QStringLiteral("ver")});
    words.SuffixList.addAll({QStringLiteral("ung")});
    auto* bar = new QWidget(window.get());
    bar->setGeometry(0, 560, 800, 40);
    for (int k = 0; k < 4; ++k) {
      controls.kinds[k] = new QToolButton(bar);
      controls.kinds[k]->setGeometry(100 + 60 * k, 5, 50, 30);
    }
    for (int k = 0; k < 3; ++k) {
      controls.sourceLists[k] = new QListView(window.get());
      controls.sourceLists[k]->setGeometry(0, 0, 100, 200);
      controls.sourceLists[k]->hide();
    }
    controls.toolBar = bar;
    controls.board = &board;
    controls.words = &words;
    controls.places = &places;
    installSourceLists(*window, controls);
  }
  // Shows the stem list and clicks its entry `row`.
  void chooseStem(int row) {
    if (!controls.sourceLists[0]->isVisible()) QTest::mouseClick(controls.kinds[0], Qt::RightButton);
    QListView* list = controls.sourceLists[0];
    ASSERT_TRUE(list->isVisible());
    const QRect entry = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
  }
  QStringList tileTexts() const {
    QStringList t;
    for (const auto& tile : board.MorphemeColl) t << tile->txt();
    return t;
  }
};

}  // namespace

TEST(SourceLists, EachWindowsListsShowItsWordsAndLayOnItsBoard) {
  test::TempEnv env;
  test::Fakes fakes;
  ListWindow a({QStringLiteral("haus"), QStringLiteral("baum")});
  ListWindow b({QStringLiteral("kind")});
  a.window->show();
  b.window->show();

  b.chooseStem(0);
  EXPECT_EQ(b.controls.sourceLists[0]->model()->rowCount(), 1);
  EXPECT_EQ(b.tileTexts(), QStringList{QStringLiteral("kind")});
  EXPECT_TRUE(a.tileTexts().isEmpty());

  a.chooseStem(1);
  EXPECT_EQ(a.controls.sourceLists[0]->model()->rowCount(), 2);
  EXPECT_EQ(a.tileTexts(), QStringList{QStringLiteral("baum")});
  EXPECT_EQ(b.tileTexts(), QStringList{QStringLiteral("kind")});
  // Each list stands above its own window's stem button.
  EXPECT_EQ(b.controls.sourceLists[0]->x(), b.controls.kinds[0]->x() - 11);
}

TEST(SourceLists, InstalledAgainAChoiceLaysOneTile) {
  test::TempEnv env;
  test::Fakes fakes;
  ListWindow w({QStringLiteral("haus"), QStringLiteral("baum")});
  w.window->show();
  w.chooseStem(0);
  QTest::mouseClick(w.controls.kinds[0], Qt::RightButton);  // hidden again
  installSourceLists(*w.window, w.controls);
  w.chooseStem(1);
  EXPECT_EQ(w.tileTexts(), (QStringList{QStringLiteral("haus"), QStringLiteral("baum")}));

  // A left press on a kind button hides the lists and restores the menus once.
  log::setPath(env.home() + QStringLiteral("/errors.log"));
  log::setEnabled(true);
  QTest::mouseClick(w.controls.kinds[1], Qt::LeftButton);
  log::setEnabled(false);
  log::setPath(QString());
  QFile f(env.home() + QStringLiteral("/errors.log"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()).count(QStringLiteral("menu-restore")), 1);
  EXPECT_FALSE(w.controls.sourceLists[0]->isVisible());
}

// By keys the arrows only move the highlight (a list browsed must not fill the board); Return
// or Space lays the highlighted entry, each on a free place of its own, where a click lays
// its tiles by the list.
TEST(SourceLists, ArrowsBrowseAndReturnOrSpaceLaysTheEntryOnAFreePlace) {
  test::TempEnv env;
  test::Fakes fakes;
  // The second tile's first candidate is the first tile's place.
  fakes.random.values = {0.5, 0.5, 0.5, 0.5, 0.2, 0.3};
  ListWindow w({QStringLiteral("haus"), QStringLiteral("baum"), QStringLiteral("kind"), QStringLiteral("wald")});
  w.window->show();
  QTest::mouseClick(w.controls.kinds[0], Qt::RightButton);
  QListView* list = w.controls.sourceLists[0];
  ASSERT_TRUE(list->isVisible());
  list->setFocus();
  list->setCurrentIndex(list->model()->index(0, 0));
  for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
  EXPECT_TRUE(w.tileTexts().isEmpty());
  EXPECT_EQ(list->currentIndex().row(), 3);

  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Space);
  ASSERT_EQ(w.tileTexts(), (QStringList{QStringLiteral("wald"), QStringLiteral("kind")}));
  EXPECT_TRUE(list->isVisible());  // the list stays open for the next choice
  const TileRef a = w.board.MorphemeColl.Item(1), b = w.board.MorphemeColl.Item(2);
  const QRect boxA(a->xLeft(), a->yTop(), TileBoxRight + 1, TileBoxBottom + 1);
  const QRect boxB(b->xLeft(), b->yTop(), TileBoxRight + 1, TileBoxBottom + 1);
  EXPECT_FALSE(boxA.intersects(boxB));
  EXPECT_EQ(w.board.counters.caption(0), QStringLiteral("2"));
  // The keys on the canvas go on from the tile laid last, which no pointer shows.
  EXPECT_EQ(FocusedTile(w.board), b);

  // A click lays its entry at once, by the list, where the pointer is.
  w.chooseStem(0);
  ASSERT_EQ(w.tileTexts().size(), 3);
  EXPECT_EQ(w.tileTexts().last(), QStringLiteral("haus"));
  EXPECT_EQ(w.board.MorphemeColl.Item(3)->yTop(), list->y() - 40);
  EXPECT_EQ(FocusedTile(w.board), b);
}

// Opened by the context-menu key on its button, a list takes the focus on its current entry;
// Esc closes it and gives the focus back to the button.
TEST(SourceLists, AListOpenedByKeyTakesTheFocusAndEscGivesItBack) {
  test::TempEnv env;
  test::Fakes fakes;
  ListWindow w({QStringLiteral("haus"), QStringLiteral("baum")});
  w.window->show();
  w.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
  for (const auto& [kind, key, modifiers] :
       {std::tuple{1, Qt::Key_Menu, Qt::NoModifier}, std::tuple{0, Qt::Key_F10, Qt::ShiftModifier}}) {
    SCOPED_TRACE(kind);
    QWidget* button = w.controls.kinds[kind];
    QListView* list = w.controls.sourceLists[kind];
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, key, modifiers);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentIndex().row(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), button);
  }
  EXPECT_TRUE(w.tileTexts().isEmpty());  // browsing and closing lays nothing
  // Opened again, the list is on the entry it was left on.
  QTest::keyClick(w.controls.kinds[0], Qt::Key_Menu);
  EXPECT_EQ(w.controls.sourceLists[0]->currentIndex().row(), 1);
}
