// The memory game as its window sees it, without the window: the intro on a hand-moved
// clock, the deal, the turns with their turn-back, the end with its message and best list,
// and the ways the window closes.
#include <gtest/gtest.h>

#include "games/memorybestlist.h"
#include "games/memorygame.h"
#include "platform/settingsarea.h"
#include "support/fakes.h"
#include "words/wordsstate.h"

#include <algorithm>
#include <set>

using namespace kv;
using namespace kv::games;
using kv::test::Fakes;
using kv::test::TempEnv;

namespace {

QString stemList(const QString& dir, int lines) {
  QByteArray content;
  for (int i = 0; i < lines; ++i) content += "st" + QByteArray::number(100 + i) + "x\r\n";
  return TempEnv::writeFile(dir + QStringLiteral("/text/Meine Stämme.txt"), content);
}

struct MemoryGameTest : ::testing::Test {
  TempEnv env;
  Fakes fakes;
  WordsState words;
  MemoryGame game{words};
  int published = 0;

  void SetUp() override {
    fakes.clock.manual = true;
    words.TilvexListPath = stemList(env.home(), 12);
    // The ball starts at x = 5 and flies a pixel a step: it leaves this field at step 402.
    game.setIntroField(405, 406);
    QObject::connect(&game, &MemoryGame::viewChanged, [this](const MemoryView& v) {
      EXPECT_EQ(v, game.view());
      ++published;
    });
  }
  const MemoryView& view() const { return game.view(); }
  // Opens the game and plays the intro through to the deal.
  void openAndDeal(const char* kind = "TILVEX") {
    ASSERT_TRUE(game.open(QLatin1String(kind)));
    while (view().introRunning && fakes.clock.runNext()) {
    }
    ASSERT_EQ(game.state(), MemoryGame::State::Playing);
  }
  int twin(int i) const {
    for (int j = 0; j < MemoryCards; ++j)
      if (j != i && game.board().face(j) == game.board().face(i)) return j;
    return -1;
  }
  int otherPair(int i) const {
    for (int j = 0; j < MemoryCards; ++j)
      if (game.board().face(j) != game.board().face(i) && game.board().state(j) != MemoryBoard::State::Matched)
        return j;
    return -1;
  }
  // Finds every pair still hidden, first card first.
  void matchTheRest() {
    for (int i = 0; i < MemoryCards; ++i) {
      if (game.board().state(i) == MemoryBoard::State::Matched) continue;
      game.clickCard(i);
      game.clickCard(twin(i));
    }
  }
  int count(int sound) const {
    return int(std::count(fakes.sound.resources.begin(), fakes.sound.resources.end(), sound));
  }
};

}  // namespace

TEST_F(MemoryGameTest, TheIntroFliesTheBallOutOfTheFieldAndDeals) {
  EXPECT_FALSE(game.open(QStringLiteral("STAMM")));
  EXPECT_EQ(game.state(), MemoryGame::State::Closed);
  EXPECT_FALSE(view().open);

  ASSERT_TRUE(game.open(QStringLiteral("TILVEX")));
  EXPECT_EQ(game.state(), MemoryGame::State::Intro);
  EXPECT_TRUE(view().open);
  EXPECT_EQ(view().openings, 1);
  EXPECT_EQ(view().caption, QStringLiteral("Tilvex-Memory"));
  EXPECT_EQ(view().kindLabel, QStringLiteral("MEINE STÄMME"));  // the stem list's name
  EXPECT_EQ(view().backColour, 0xFFu);
  EXPECT_EQ(view().panelColour, 0xFFu);
  EXPECT_TRUE(view().introRunning);
  EXPECT_FALSE(view().startEnabled);
  EXPECT_FALSE(view().bestListVisible);
  for (const MemoryCardView& c : view().cards) EXPECT_FALSE(c.visible);

  // The ball flies a step every 6 ms; the kind label flies with it.
  int steps = 0;
  while (!view().startEnabled && fakes.clock.runNext()) {
    ++steps;
    ASSERT_EQ(view().balls.size(), 1u);
    EXPECT_EQ(view().kindLabelPlace, MemoryView::LabelPlace::Flown);
    EXPECT_EQ(view().kindLabelFlown.x(), int(view().balls[0].x));
    ASSERT_LT(steps, 1000);
  }
  EXPECT_EQ(steps, 402);
  EXPECT_GE(count(113), 1);  // a sound at each bounce
  EXPECT_EQ(int(fakes.sound.resources.size()), count(113));
  // The ball has left the field: black ground, both buttons, and the deal at the next step.
  EXPECT_EQ(view().backColour, 0x000000u);
  EXPECT_TRUE(view().bestListVisible);
  EXPECT_TRUE(view().introRunning);
  EXPECT_FALSE(game.board().dealt());
  ASSERT_TRUE(fakes.clock.runNext());

  EXPECT_EQ(game.state(), MemoryGame::State::Playing);
  EXPECT_EQ(fakes.clock.pending(), 0);
  EXPECT_EQ(fakes.clock.scheduled, std::vector<int>(size_t(steps + 1), 6));
  EXPECT_TRUE(game.board().dealt());
  EXPECT_FALSE(view().introRunning);
  EXPECT_TRUE(view().balls.empty());
  EXPECT_TRUE(view().gradient);
  EXPECT_FALSE(view().kindLabelVisible);
  EXPECT_EQ(view().kindLabelPlace, MemoryView::LabelPlace::Leader);
  EXPECT_TRUE(view().clicksVisible);
  EXPECT_EQ(view().clicks, QStringLiteral("0"));
  EXPECT_TRUE(view().leaderVisible);
  EXPECT_EQ(view().leader, QStringLiteral("MEMORY-\r\nVELGRIN\r\n\r\nTilvex\r\n990 Klicks"));
  for (const MemoryCardView& c : view().cards) {
    EXPECT_TRUE(c.visible);
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.back, 0xFFu);
    EXPECT_EQ(c.face, CardFace{});
  }
  // Card clicks during a later intro (opened again for another kind) are not taken.
  ASSERT_TRUE(game.open(QStringLiteral("TILVEX")));
  EXPECT_EQ(view().openings, 2);
  const int before = published;
  game.clickCard(0);
  EXPECT_EQ(game.board().state(0), MemoryBoard::State::Hidden);
  EXPECT_EQ(published, before);
  ASSERT_TRUE(fakes.clock.runNext());  // no second flight: the deal at the next step
  EXPECT_EQ(game.state(), MemoryGame::State::Playing);
  EXPECT_EQ(fakes.clock.pending(), 0);
}

TEST_F(MemoryGameTest, APairStaysShownAndAnUnmatchedPairTurnsBackAfterItsDelay) {
  openAndDeal();
  // A card of a marked copy ("st100x2"): open it shows its mark, matched it loses it.
  int marked = 0;
  while (game.board().face(marked).mark.isEmpty()) ++marked;
  game.clickCard(marked);
  EXPECT_EQ(view().cards[size_t(marked)],
            (MemoryCardView{0xFF, 0xFFFFFF, game.board().face(marked), true, true, MemoryBoard::State::Open}));
  EXPECT_EQ(view().cards[size_t(marked)].face.mark, QStringLiteral("2"));
  EXPECT_EQ(fakes.sound.resources.back(), 114);
  game.clickCard(twin(marked));
  for (int i : {marked, twin(marked)})
    EXPECT_EQ(view().cards[size_t(i)],
              (MemoryCardView{
                  0xFF, 0x000000, {game.board().face(i).text, QString()}, true, true, MemoryBoard::State::Matched}));
  EXPECT_EQ(fakes.sound.resources.back(), 112);
  EXPECT_EQ(view().clicks, QStringLiteral("1"));

  // An unmatched pair: both shown, every card off for 2000 ms, then both hidden again.
  int first = 0;
  while (game.board().state(first) == MemoryBoard::State::Matched) ++first;
  const int second = otherPair(first);
  game.clickCard(first);
  game.clickCard(second);
  EXPECT_EQ(game.state(), MemoryGame::State::TurnBack);
  EXPECT_EQ(fakes.sound.resources.back(), 115);
  EXPECT_EQ(fakes.clock.scheduled.back(), 2000);
  EXPECT_EQ(view().clicks, QStringLiteral("2"));
  EXPECT_EQ(view().cards[size_t(second)].face, game.board().face(second));
  for (const MemoryCardView& c : view().cards) EXPECT_FALSE(c.enabled);
  const MemoryView during = view();
  const int sounds = int(fakes.sound.resources.size());
  for (int i : {twin(first), 35, first}) game.clickCard(i);  // nothing until the turn-back
  EXPECT_EQ(view(), during);
  EXPECT_EQ(int(fakes.sound.resources.size()), sounds);
  fakes.clock.advance(1999);
  EXPECT_EQ(game.state(), MemoryGame::State::TurnBack);
  fakes.clock.advance(1);
  EXPECT_EQ(game.state(), MemoryGame::State::Playing);
  for (int i : {first, second})
    EXPECT_EQ(view().cards[size_t(i)], (MemoryCardView{0xFF, 0, {}, true, true, MemoryBoard::State::Hidden}));
  EXPECT_EQ(view().cards[size_t(marked)].face.text, game.board().face(marked).text);  // the pair stays
  for (const MemoryCardView& c : view().cards) EXPECT_TRUE(c.enabled);
}

TEST_F(MemoryGameTest, TheEndTellsClicksAndTimeAndOffersTheResultToTheBestList) {
  openAndDeal();
  fakes.prompts.answerText(QStringLiteral("Nele"));
  fakes.clock.advance(75 * 1000);
  matchTheRest();
  EXPECT_EQ(game.state(), MemoryGame::State::Over);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);  // the name, then the list with the message
  EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Bestenliste Pindary (Tilvexe)"));
  EXPECT_EQ(fakes.prompts.asked[1].args.value(QStringLiteral("window")).toString(), QStringLiteral("frmBestTimes"));
  EXPECT_EQ(fakes.prompts.asked[1].text,
            QStringLiteral("Herzlichen Glückwunsch!\r\n\r\nDu hast nur 18 Klicks benötigt, und es hat 75 "
                           "Sekunden gedauert.\r\n\r\nDu hast einen neuen Rekord aufgestellt!"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Score")), QStringLiteral("18"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Name")), QStringLiteral("Nele"));
  EXPECT_EQ(view().leader, QStringLiteral("MEMORY-\r\nVELGRIN\r\n\r\nNele\r\n 18 Klicks"));
  EXPECT_EQ(view().clicks, QStringLiteral("18"));
  // A finished board takes no clicks; "Anfangen" deals again, and the leader is the new one.
  const MemoryView over = view();
  game.clickCard(3);
  EXPECT_EQ(view(), over);
  game.start();
  EXPECT_EQ(game.state(), MemoryGame::State::Playing);
  EXPECT_EQ(view().clicks, QStringLiteral("0"));
  EXPECT_EQ(view().leader, QStringLiteral("MEMORY-\r\nVELGRIN\r\n\r\nNele\r\n 18 Klicks"));

  // One mismatch more than the leader: no record, the leader keys stay, the list still takes it.
  fakes.prompts.asked.clear();
  fakes.prompts.answerText(QStringLiteral("Tom"));
  game.clickCard(0);
  game.clickCard(otherPair(0));
  ASSERT_TRUE(fakes.clock.runNext());
  matchTheRest();
  EXPECT_EQ(game.board().clicks(), 19);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_FALSE(fakes.prompts.asked[1].text.contains(QStringLiteral("Rekord")));
  EXPECT_TRUE(fakes.prompts.asked[1].text.contains(QStringLiteral("und es hat 2 Sekunden gedauert.")));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Score")), QStringLiteral("18"));
  EXPECT_EQ(MemoryBestList::read(*memoryKind(QStringLiteral("TILVEX"))).entries()[1].name, QStringLiteral("Tom"));

  // The best-list button shows the kind's list without a message.
  game.showBestList();
  ASSERT_EQ(fakes.prompts.asked.size(), 3u);
  EXPECT_EQ(fakes.prompts.asked[2].title, QStringLiteral("Bestenliste - Pindary (Tilvex)"));
  EXPECT_TRUE(fakes.prompts.asked[2].text.isEmpty());
}

// However the window goes (its close box, "Abbrechen") and whenever (in the ball's flight,
// while a pair waits to turn back), the colours are kept and nothing runs on afterwards.
TEST_F(MemoryGameTest, ClosingKeepsTheColoursAndEndsTheIntroAndTheTurnBack) {
  struct Case {
    const char* name;
    bool cancel;
    bool inIntro;
  };
  for (const Case& c :
       {Case{"close box in the flight", false, true}, Case{"Abbrechen in the flight", true, true},
        Case{"close box at a turn-back", false, false}, Case{"Abbrechen at a turn-back", true, false}}) {
    SCOPED_TRACE(c.name);
    words.SuffixListPath = stemList(env.home(), 20);
    MemoryGame g(words);
    g.setIntroField(405, 406);
    ASSERT_TRUE(g.open(QStringLiteral("SUFFIX")));
    if (c.inIntro) {
      for (int i = 0; i < 50; ++i) ASSERT_TRUE(fakes.clock.runNext());
    } else {
      while (g.view().introRunning && fakes.clock.runNext()) {
      }
      g.clickCard(0);
      int other = 1;
      while (g.board().face(other) == g.board().face(0)) ++other;
      g.clickCard(other);
      ASSERT_EQ(g.state(), MemoryGame::State::TurnBack);
    }
    const MemoryBoard board = g.board();
    int changes = 0;
    QObject::connect(&g, &MemoryGame::viewChanged, [&] { ++changes; });
    if (c.cancel)
      g.cancel();
    else
      g.windowClosed();
    EXPECT_EQ(g.state(), MemoryGame::State::Closed);
    EXPECT_FALSE(g.view().open);
    EXPECT_FALSE(g.view().introRunning);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("BG")), QStringLiteral("16711680"));
    EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Fore")), QStringLiteral("65535"));
    g.windowClosed();  // the close that follows "Abbrechen" changes nothing more
    int after = 0;
    while (fakes.clock.runNext()) ASSERT_LT(++after, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.board().dealt(), board.dealt());
    if (!c.inIntro) {  // no turn-back ran
      EXPECT_EQ(g.board().state(0), MemoryBoard::State::Open);
    }
    EXPECT_EQ(fakes.clock.pending(), 0);
  }
}

TEST_F(MemoryGameTest, ARefusedListLeavesNoGameAndANewDealCallsOffTheLastTurnBack) {
  openAndDeal();
  // A new deal while a pair waits to turn back: the first card of the new game stays open.
  game.clickCard(0);
  game.clickCard(otherPair(0));
  game.start();
  game.clickCard(5);
  fakes.clock.advance(2000);
  EXPECT_EQ(game.board().state(5), MemoryBoard::State::Open);
  EXPECT_EQ(view().cards[5].face, game.board().face(5));

  // A list too short for a game: the message, and nothing to click until a deal works.
  words.TilvexListPath = stemList(env.home(), 8);
  game.start();
  EXPECT_EQ(game.state(), MemoryGame::State::Idle);
  ASSERT_FALSE(fakes.prompts.asked.empty());
  EXPECT_TRUE(fakes.prompts.asked.back().text.contains(QStringLiteral("mindestens 9 Tilvexe")));
  EXPECT_FALSE(game.board().dealt());
  game.clickCard(0);
  for (const MemoryCardView& c : view().cards) {
    EXPECT_FALSE(c.enabled);
    EXPECT_EQ(c.face, CardFace{});
  }
  // 9 stems and their marked copies are a whole game.
  words.TilvexListPath = stemList(env.home(), 9);
  const size_t asked = fakes.prompts.asked.size();
  game.start();
  EXPECT_EQ(game.state(), MemoryGame::State::Playing);
  EXPECT_EQ(fakes.prompts.asked.size(), asked);
  std::set<std::pair<QString, QString>> faces;
  for (int i = 0; i < MemoryCards; ++i) faces.insert({game.board().face(i).text, game.board().face(i).mark});
  ASSERT_EQ(faces.size(), size_t(MemoryPairs));
  EXPECT_EQ(faces.count({QStringLiteral("st108x"), QStringLiteral("2")}), 1u);
  EXPECT_EQ(faces.count({QStringLiteral("st108x"), QString()}), 1u);
}
