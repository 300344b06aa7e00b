// The source lists of two windows, each installed with its own board and word sets.
#include <gtest/gtest.h>

#include "canvas/canvasstate.h"
#include "fill/sourcelists.h"
#include "platform/log.h"
#include "support/fakes.h"
#include "words/wordsstate.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <memory>

using namespace kv;

namespace {

// A window holding just what the source lists work with.
struct ListWindow {
  CanvasState board;
  WordsState words;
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
      controls.kindButtons[k] = new QToolButton(bar);
      controls.kindButtons[k]->setGeometry(100 + 60 * k, 5, 50, 30);
    }
    for (int k = 0; k < 3; ++k) {
      controls.lists[k] = new QListView(window.get());
      controls.lists[k]->setGeometry(0, 0, 100, 200);
      controls.lists[k]->hide();
    }
    controls.toolBar = bar;
    controls.board = &board;
    controls.words = &words;
    installSourceLists(*window, controls);
  }
  // Shows the stem list and chooses its entry `row`, as a click on it would.
  void chooseStem(int row) {
    OptType_MouseDown(*window, 0, 2);
    QListView* list = controls.lists[0];
    ASSERT_TRUE(list->isVisible());
    list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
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
  EXPECT_EQ(b.controls.lists[0]->model()->rowCount(), 1);
  EXPECT_EQ(b.tileTexts(), QStringList{QStringLiteral("kind")});
  EXPECT_TRUE(a.tileTexts().isEmpty());

  a.chooseStem(1);
  EXPECT_EQ(a.controls.lists[0]->model()->rowCount(), 2);
  EXPECT_EQ(a.tileTexts(), QStringList{QStringLiteral("baum")});
  EXPECT_EQ(b.tileTexts(), QStringList{QStringLiteral("kind")});
  // Each list stands above its own window's stem button.
  EXPECT_EQ(b.controls.lists[0]->x(), b.controls.kindButtons[0]->x() - 11);
}

TEST(SourceLists, InstalledAgainAChoiceLaysOneTile) {
  test::TempEnv env;
  test::Fakes fakes;
  ListWindow w({QStringLiteral("haus"), QStringLiteral("baum")});
  w.window->show();
  w.chooseStem(0);
  OptType_MouseDown(*w.window, 0, 2);  // hidden again
  installSourceLists(*w.window, w.controls);
  w.chooseStem(1);
  EXPECT_EQ(w.tileTexts(), (QStringList{QStringLiteral("haus"), QStringLiteral("baum")}));

  // A left press on a kind button hides the lists and restores the menus once.
  log::setPath(env.home() + QStringLiteral("/errors.log"));
  log::setEnabled(true);
  QTest::mouseClick(w.controls.kindButtons[1], Qt::LeftButton);
  log::setEnabled(false);
  log::setPath(QString());
  QFile f(env.home() + QStringLiteral("/errors.log"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()).count(QStringLiteral("menu-restore")), 1);
  EXPECT_FALSE(w.controls.lists[0]->isVisible());
}
