// The word finder opened from the real main window's canvas menu (key 1608), with the
// shipped word material: a search, a random pick and the hand-over to the copying exercise.
#include <gtest/gtest.h>
#include "support/material.h"

#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/menus.h"
#include "finder/finderdialog.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/wait.h"
#include "words/wordsstate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace kv;

namespace {

class RecordingCopying : public test::FakeCopying {
 public:
  bool selectedWords() const override { return selected; }
  void setSelectedWords(bool on) override { selected = on; }
  bool selected = false;
};

struct FinderInMainWindow : ::testing::Test {
  test::TempEnv env{QStringLiteral(KV_SOURCE_DIR "/data")};
  test::Fakes fakes;
  RecordingCopying copying;
  std::unique_ptr<MainWindow> w;

  void SetUp() override {
    // The shown window starts its spelling tip's timer, which ticks on and on while the finder
    // is open: time moves only where a test moves it.
    fakes.clock.manual = true;
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->ports().copying = &copying;
    w->setCommandLine({});
    w->prepare();
    ASSERT_FALSE(w->loadEnded());
    w->resize(1024, 705);
    w->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override { w.reset(); }
  void choose1608() {
    CommandContext c = CommandContext::now(canvasState());
    c.menu = QStringLiteral("MainMenu");
    c.key = QLatin1String(menukey::CopySelectedWords);
    ASSERT_TRUE(DispatchMenuCommand(canvasState(), c));
  }
};

}  // namespace

TEST_F(FinderInMainWindow, SearchPickAndHandOverFromTheCanvasMenu) {
  ASSERT_NE(w->ports().finder, &finderNone());
  setRandom(nullptr);  // real chance: three distinct picks among the words found
  QStringList found, picked;
  test::whenShown([&](QWidget* modal) {
    auto* f = qobject_cast<FinderDialog*>(modal);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->parentWidget(), w.get());
    EXPECT_EQ(f->stems().toStringList(), wordsState().TilvexList.toStringList());
    FinderDialog::setMarks(f->controls().stemList, {1, 1});
    QTest::mouseClick(f->controls().searchButton, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !f->busy(); })) << "the search ends";
    found = f->foundWords();
    f->controls().wordPickCount->setText(QStringLiteral("3"));
    QTest::mouseClick(f->controls().pickWordsButton, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !f->busy(); })) << "the pick ends";
    picked = FinderDialog::markedEntries(f->controls().foundList);
    QTest::mouseClick(f->controls().markedWordsButton, Qt::LeftButton);
  });
  choose1608();
  ASSERT_GE(found.size(), 3);
  const QString first = wordsState().TilvexList.at(0);
  EXPECT_TRUE(found.first().toUpper().contains(first.toUpper())) << found.first().toStdString();
  EXPECT_EQ(picked.size(), 3);
  ASSERT_EQ(copying.started.size(), 1u);
  // The exercise files them into the word list, which keeps its own order.
  const auto inListOrder = [](QStringList l) {
    std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return words::WordSet::collate(a, b) < 0; });
    return l;
  };
  EXPECT_EQ(inListOrder(copying.started[0]), inListOrder(picked));
  EXPECT_FALSE(QApplication::activeModalWidget());

  // The exercise's source is the chosen words (the menu's tick follows it).
  EXPECT_TRUE(copying.selectedWords());
}

TEST_F(FinderInMainWindow, CancelClearsTheSourceAndAVowelModeKeepsTheFinderShut) {
  copying.isRunning = true;
  test::whenShown([&](QWidget* modal) {
    QTest::mouseClick(qobject_cast<FinderDialog*>(modal)->controls().cancelButton, Qt::LeftButton);
  });
  choose1608();
  EXPECT_FALSE(copying.selectedWords());
  EXPECT_TRUE(copying.started.empty());

  wordsState().KurzVokalMode = true;
  // Should the finder open after all, this closes it: the key returns only once it is shut.
  bool opened = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* f = qobject_cast<FinderDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      QTest::mouseClick(f->controls().cancelButton, Qt::LeftButton);
    }
  });
  closer.start(5);
  choose1608();
  EXPECT_FALSE(opened);
  wordsState().KurzVokalMode = false;
}
