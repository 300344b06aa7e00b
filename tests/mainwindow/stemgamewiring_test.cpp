// The stem game reached through the real main window: its menu entries open the window, show
// and reset its best list.
#include <gtest/gtest.h>
#include "support/material.h"

#include "canvas/canvasstate.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/tilekind.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/program.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "stemgame/stemgame.h"
#include "stemgame/stemgamedialog.h"
#include "stemgame/stemgamestate.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/mainwindowfixture.h"
#include "support/modal.h"
#include "support/wait.h"
#include "words/wordsstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

using namespace kv;

namespace {

struct StemGameFromMainWindow : test::LoadedMainWindow {
  void SetUp() override {
    LoadedMainWindow::SetUp();
    fakes.prompts.asked.clear();
  }
  static bool dispatch(const char* key) { return test::dispatchMainMenu(key); }
};

}  // namespace

TEST_F(StemGameFromMainWindow, MenuOpensTheWindowAndAGameCounts) {
  ASSERT_TRUE(w->ports().stemGame);
  QString title;
  int points = -1;
  bool wasRunning = false;
  test::whenShown([&](QWidget* modal) {
    auto* sarnol = qobject_cast<stemgame::StemGameDialog*>(modal);
    ASSERT_TRUE(sarnol);
    title = sarnol->windowTitle();
    sarnol->document()->setPlainText(QStringLiteral("Das Haus und der Hund"));
    QTest::mouseClick(sarnol->controls().gameButton, Qt::LeftButton);
    wasRunning = w->ports().stemGame->state().StemGameRunning;
    QTextCursor c(sarnol->document()->document());
    c.setPosition(4);
    c.setPosition(8, QTextCursor::KeepAnchor);
    sarnol->document()->setTextCursor(c);
    QWidget* vp = sarnol->document()->viewport();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), vp->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &release);
    points = sarnol->foundList().count();
    sarnol->close();  // closed during the game
  });
  ASSERT_TRUE(dispatch(menukey::Sarnol));
  EXPECT_EQ(title, QString::fromUtf8("Sarnol - Trainiere deine Fähigkeit, den Wortstamm zu erkennen"));
  EXPECT_TRUE(wasRunning);
  EXPECT_EQ(points, 1);
  EXPECT_FALSE(w->ports().stemGame->state().StemGameRunning);
  EXPECT_FALSE(w->ports().stemGame->window());  // the next opening builds a fresh window
}

TEST_F(StemGameFromMainWindow, BestListEntries) {
  ASSERT_TRUE(dispatch(menukey::ShowSarnolBest));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  // The games' best-list window, filled with the stem game's list.
  EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Bestenliste - Sarnol"));
  EXPECT_EQ(fakes.prompts.asked[0].args.value("window").toString(), "frmHighScore");
  EXPECT_EQ(fakes.prompts.asked[0].args.value("names").toStringList().value(0), "Tilvex");
  EXPECT_EQ(fakes.prompts.asked[0].args.value("scores").toStringList().value(0), "10");
  const QStringList lines = text::readLines(stemgame::StemGame::scoresFile());
  EXPECT_EQ(lines.size(), 10);

  fakes.prompts.answerButton(0);
  ASSERT_TRUE(dispatch(menukey::ResetSarnolBest));
  EXPECT_EQ(fakes.prompts.asked.back().text, QString::fromUtf8("Möchtest du die Bestenliste (Sarnol) zurücksetzen?"));

  // Nothing while a word game runs.
  test::FakeGames games;
  games.isRunning = true;
  w->ports().games = &games;
  const size_t before = fakes.prompts.asked.size();
  ASSERT_TRUE(dispatch(menukey::ShowSarnolBest));
  ASSERT_TRUE(dispatch(menukey::Sarnol));
  EXPECT_EQ(fakes.prompts.asked.size(), before);
  w->ports().games = &gamesNone();
}

// The word sources that build words from the canvas use the copying exercise's generators
// through the window: made-up words and letter puzzles arrive in the stem game's list.
TEST_F(StemGameFromMainWindow, GeneratedWordSourcesFillTheList) {
  ASSERT_GT(canvasState().counters.value(KindStem), 0);
  QStringList madeUp, mixes;
  test::whenShown(
      [&](QWidget* modal) {
        auto* sarnol = qobject_cast<stemgame::StemGameDialog*>(modal);
        ASSERT_TRUE(sarnol);
        for (int source : {2, 3}) {
          QAbstractButton* option = sarnol->controls().sourceOptions[source];
          ASSERT_TRUE(option);
          option->setChecked(true);
          QTest::mouseClick(sarnol->controls().insertButton, Qt::LeftButton);
          // The words arrive once the generation, which runs in steps, has ended.
          EXPECT_TRUE(test::waitUntil([&] { return sarnol->mode().state() == stemgame::StemGameMode::State::Idle; }));
          (source == 2 ? madeUp : mixes) = sarnol->wordList().toStringList();
        }
        sarnol->close();
      },
      // Two rounds of generating words, each with its own deadline.
      test::kModalAppearMs, 2 * test::kHangDeadlineMs);
  ASSERT_TRUE(dispatch(menukey::Sarnol));
  EXPECT_FALSE(madeUp.isEmpty());
  EXPECT_LE(madeUp.size(), 20);
  ASSERT_FALSE(mixes.isEmpty());
  for (const QString& m : mixes) EXPECT_EQ(m.size(), 23) << m.toStdString();  // Text4's length
}

// A long run of the copying exercise's generator goes on in steps: the stem game's window
// answers meanwhile, and its "X" ends the run partway with the words made until then.
TEST_F(StemGameFromMainWindow, TheStopLabelEndsALongGenerationPartway) {
  constexpr int kAsked = 30000;  // far more made-up words than the draws of a few seconds make
  settingsarea::save("Settings", "SarnolNumPseudoWords", QString::number(kAsked));
  int made = -1, listed = -1, ticks = 0;
  bool stopShown = false, runningAfterClick = false;
  test::whenShown(
      [&](QWidget* modal) {
        auto* sarnol = qobject_cast<stemgame::StemGameDialog*>(modal);
        ASSERT_TRUE(sarnol);
        sarnol->controls().sourceOptions[2]->setChecked(true);
        QTest::mouseClick(sarnol->controls().insertButton, Qt::LeftButton);
        using State = stemgame::StemGameMode::State;
        runningAfterClick = sarnol->mode().state() == State::Generating;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(1);
        EXPECT_TRUE(test::waitUntil([&] { return ticks >= 3 && wordsState().PseudoWordList.count() >= 1; }));
        auto* x = sarnol->controls().stopGenerationX;
        stopShown = x->isVisible();
        QTest::mouseClick(x, Qt::LeftButton);
        EXPECT_TRUE(test::waitUntil([&] { return sarnol->mode().state() == State::Idle; }));
        made = wordsState().PseudoWordList.count();
        listed = sarnol->wordList().count();
        sarnol->close();
      },
      test::kModalAppearMs, test::kHangDeadlineMs);
  ASSERT_TRUE(dispatch(menukey::Sarnol));
  EXPECT_TRUE(runningAfterClick);
  EXPECT_TRUE(stopShown);
  EXPECT_GE(made, 1);
  EXPECT_LT(made, kAsked);
  EXPECT_EQ(listed, made);
}
