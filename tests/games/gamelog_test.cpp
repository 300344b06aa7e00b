// What the games write to the error log when logging is on: the trace lines of the word
// game's start, stop, clock and end, the best lists' failures, and the memory lists that had
// to be repaired.
#include <gtest/gtest.h>
#include "support/material.h"

#include "core/settingsstore.h"
#include "fakehost.h"
#include "games/games.h"
#include "games/memorybestlist.h"
#include "games/memorykinds.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "words/wordsstate.h"

#include <QDir>
#include <stdexcept>

using namespace kv;
using namespace kv::games;
using namespace kv::test;

namespace {

QString entry(const char* procedure) {
  return QStringLiteral("Event: In procedure %1 of Form frmMain").arg(QLatin1String(procedure));
}

struct GameLogTest : GamesFixture {
  void SetUp() override {
    log::setPath(env.home() + QStringLiteral("/errors.log"));
    log::setEnabled(true);
    auto& s = settings();
    for (const char* key :
         {"GameShowWordHint", "UseGameLexTip", "VokalTipEnabled", "ShowCorrectListAfterGame", "ReTypeAfterGame"})
      s.setCheck(QLatin1String(key), 0);
    attachGames(1);
  }
  void TearDown() override { log::setEnabled(false); }

  // The log's lines without their time stamps ("hh:mm:ss - ").
  QStringList lines() const {
    QStringList out;
    for (const QString& l : text::readFile(log::path()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      out << l.mid(11);
    return out;
  }
  void clearLog() { QFile::remove(log::path()); }
};

}  // namespace

TEST_F(GameLogTest, WordGamePathsWriteTheirTraceLinesInOrder) {
  struct Case {
    const char* name;
    std::function<void(GameLogTest&)> run;
    QStringList expected;
  };
  const Case cases[] = {
      {"start and stop",
       [](GameLogTest& t) {
         t.start(2);
         t.games->startOrStopGame();
       },
       {entry("Check3_MouseDown"), entry("StartTheGame"), entry("Check3_MouseDown"), entry("StopTheGame")}},
      {"building changes to typing",
       [](GameLogTest& t) {
         t.start(1);
         t.clearLog();
         t.minute();
       },
       // The bar runs full, the box tells of the change, the bar starts again at 0.
       {entry("PreparationTimer_Timer"), entry("GameProgress_ValueChanged"), entry("GameProgress_ValueChanged")}},
      {"end with a place in the best list",
       [](GameLogTest& t) {
         t.start(2);
         wordsState().GameCollectedList.add(QStringLiteral("Haus"));
         t.fakes.prompts.answerText(QStringLiteral("Lena"));
         t.clearLog();
         t.minute();
       },
       {entry("GameProgress_ValueChanged"), entry("GetPoints"), entry("GetCorrectNumWords")}},
      {"failing start",
       [](GameLogTest& t) {
         t.host.onRender = [] { throw std::runtime_error("kaputt"); };
         t.start(2);
         t.host.onRender = nullptr;
       },
       {entry("Check3_MouseDown"), entry("StartTheGame"),
        QStringLiteral("Error 380 (kaputt) 0 in procedure StartTheGame of Form frmMain. Level: 2"),
        QStringLiteral("Error 380 (kaputt) 0 in procedure Check3_Mousedown of Form frmMain")}},
      {"best list shown with the right button",
       [](GameLogTest& t) { t.games->showGameBestList(); },
       {entry("Check3_MouseDown")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearLog();
    c.run(*this);
    EXPECT_EQ(lines().join(QLatin1Char('\n')).toStdString(), c.expected.join(QLatin1Char('\n')).toStdString());
    // Each case begins with the game stopped.
    if (games->running()) games->startOrStopGame();
  }
}

TEST_F(GameLogTest, ABestListThatCannotBeReadOrResetIsLogged) {
  // A folder in place of the file: it can neither be read nor created nor replaced.
  ASSERT_TRUE(QDir().mkpath(env.userFolder() + QStringLiteral("scores.lst")));
  clearLog();
  games->showGameBestList();
  EXPECT_EQ(lines(), (QStringList{entry("Check3_MouseDown"),
                                  QStringLiteral("Error 75 (%1) 0 in procedure Check3_Mousedown of Form frmMain")
                                      .arg(convert::errorDescription(convert::ErrPathFileAccess))}));

  clearLog();
  fakes.prompts.answerButton(0);  // the reset question: OK
  runMenuCommand(2901);
  const QStringList got = lines();
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0], QStringLiteral("Main-menu: Bestenliste Zurücksetzen"));
  EXPECT_TRUE(got[1].startsWith(QStringLiteral("Error 75 (")));  // the system's cause: a folder is in the way
  EXPECT_TRUE(got[1].endsWith(QStringLiteral(") 0 in procedure ResetScores of Form ModHiScore")));

  // The end of a game still offers the points and logs the list it could not read.
  clearLog();
  games->scores().CheckForHighScore(0);
  EXPECT_TRUE(lines().contains(QStringLiteral("Error 75 (%1) 0 in procedure CheckForHighScore of Form ModHiScore")
                                   .arg(convert::errorDescription(convert::ErrPathFileAccess))));
}

TEST_F(GameLogTest, MemoryListsThatNeededRepairAreLoggedByTheirReader) {
  const MemoryKind& kind = *memoryKind(QStringLiteral("TILVEX"));
  const QString mismatch = QStringLiteral("Error 13 (") + convert::errorDescription(convert::ErrTypeMismatch);
  struct Case {
    const char* stored;
    QStringList expected;
  };
  const Case cases[] = {
      {nullptr, {}},  // the default list
      {"5,Ole~zehn,Kai",
       {mismatch + QStringLiteral(") in procedure DisplayLeader of Form frmMemory"),
        mismatch + QStringLiteral(") in procedure GetBestTimes of Formulario frmMemory"),
        mismatch + QStringLiteral(") in procedure ShowBestTimes of Formulario frmMemory")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "default");
    settingsarea::save(memorykeys::Section, kind.listKey(),
                       c.stored ? QString::fromUtf8(c.stored) : MemoryBestList::defaultValue());
    clearLog();
    // The deal shows the leader; the end offers the clicks (999 enter nothing, the repaired list
    // is written back) and the button shows the list.
    ReadMemoryLeader(kind);
    settingsarea::save(memorykeys::Section, kind.listKey(),
                       c.stored ? QString::fromUtf8(c.stored) : MemoryBestList::defaultValue());
    GetBestTimes(kind, 999, QString());
    settingsarea::save(memorykeys::Section, kind.listKey(),
                       c.stored ? QString::fromUtf8(c.stored) : MemoryBestList::defaultValue());
    ShowBestTimes(QString(), kind);
    EXPECT_EQ(lines(), c.expected);
  }
}
