// The stem game's modes without a window: the long work with its progress and its stop, the
// stem check and its results, the timed game, and the search over the whole text.
#include "platform/textcodec.h"
#include "stemgame/documents/rtfreader.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/documents/webpagetext.h"
#include "stemgame/generationmaterial.h"
#include "stemgame/stemgamemode.h"
#include "stemgame/stemmarking.h"
#include "stemgame/timedgame.h"
#include "support/fakes.h"
#include "support/material.h"
#include "support/wait.h"
#include "support/webpagetext.h"
#include "words/wordsstate.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <ctime>

using namespace kv;
using namespace kv::stemgame;

namespace {

// The canvas and the program around a generation: the tiles of GenerationMaterial, the
// copying exercise's strip and stopped end recorded.
struct Generators : GenerationHost {
  test::GenerationMaterial material;
  mutable int asked = 0;  // the tiles were asked for: a generation started
  bool copying = false;   // the copying exercise prepares its words
  int stripCleared = 0;
  std::vector<bool> stopped;  // generationStopped, made-up words or not
  std::vector<words::TileText> canvasTiles() const override {
    ++asked;
    return material.tiles();
  }
  bool copyingPrepares() const override { return copying; }
  void scrollerClear() override { ++stripCleared; }
  void generationStopped(bool madeUpWords) override { stopped.push_back(madeUpWords); }
};

struct Mode : ::testing::Test {
  test::Fakes fakes;
  StemGameState shared;
  Generators g;  // outlives the mode, which ends a running generation as it goes
  WordsState ws;
  StemGameMode mode{shared};
  std::vector<StemGameView> views;
  void SetUp() override {
    QObject::connect(&mode, &StemGameMode::viewChanged, [this](const StemGameView& v) { views.push_back(v); });
    g.material.fillDictionary(ws.LexiconList);
    test::GenerationMaterial::spreadDraws(fakes.random, 200000);
  }
  bool idle() {
    return test::waitUntil([this] { return mode.state() == StemGameMode::State::Idle; });
  }
};

TEST_F(Mode, AConvertedPageArrivesAfterTheFullBarShowedAMoment) {
  fakes.clock.manual = true;
  QString text;
  int calls = 0;
  const QString page = QStringLiteral("<body><p>Das &Auml;pfelchen</p><p>") + QString(300, u'x') + "</body>";
  PageContent shows = PageContent::Nothing;
  mode.convertPage(page, [&](const QString& t, PageContent s) {
    text = t;
    shows = s;
    ++calls;
  });
  EXPECT_EQ(mode.state(), StemGameMode::State::Converting);
  EXPECT_TRUE(mode.view().busy);
  EXPECT_TRUE(mode.view().progressVisible);
  EXPECT_EQ(mode.view().progressMax, qRound(page.size() / 10.0));
  // The steps run from the event loop; then the bar waits, full, for the clock.
  ASSERT_TRUE(test::waitUntil([&] { return fakes.clock.pending() == 1; }));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(mode.view().progressVisible);
  EXPECT_EQ(fakes.clock.scheduled, std::vector<int>{StemGameMode::kShowFullBarMs});
  fakes.clock.advance(StemGameMode::kShowFullBarMs);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(text, webPageText(page));
  EXPECT_EQ(shows, PageContent::Text);
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("Das Äpfelchen\r\n"))) << text.toStdString();
  EXPECT_EQ(mode.state(), StemGameMode::State::Idle);
  EXPECT_FALSE(mode.view().busy);
  EXPECT_FALSE(mode.view().progressVisible);
  EXPECT_EQ(views.back(), mode.view());
}

// A text file is read in steps: by the text-file rule, composed, its line ends LF; and what
// of it the box lays out is measured in steps, as `FittingLength` measures it at once. The
// window answers between the steps: no pass of its event loop takes more than a small share of
// the whole (processor time of this thread, in the same run).
TEST_F(Mode, ReadsAndMeasuresATextFileInSteps) {
  const QString line = QString::fromUtf8("Ku\u0308rbis U\u0308berfluss Ma\u0308use\r\nNu\u0308sse\rBa\u0308ume\n");
  const QByteArray bytes = line.repeated((4 << 20) / int(line.size())).toUtf8();
  const auto seconds = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
  };
  double held = 0, last = seconds();
  QTimer ping;
  QObject::connect(&ping, &QTimer::timeout, [&] {
    const double now = seconds();
    held = std::max(held, now - last);
    last = now;
  });
  ping.start(0);
  const double started = seconds();
  QString text;
  qsizetype fits = -1;
  mode.readText(bytes, [&](const QString& t) {
    text = t;
    mode.measureText(text, 12, [&](qsizetype f) { fits = f; });
  });
  EXPECT_TRUE(text.isEmpty()) << "nothing runs inside the event";
  EXPECT_EQ(mode.state(), StemGameMode::State::Converting);
  EXPECT_TRUE(mode.view().progressVisible);
  ASSERT_TRUE(test::waitUntil([&] { return fits >= 0; }));
  const double whole = seconds() - started;
  ping.stop();
  EXPECT_LT(held, whole / 4) << "the whole took " << whole << " s";
  EXPECT_EQ(mode.state(), StemGameMode::State::Idle);
  EXPECT_FALSE(mode.view().progressVisible);
  EXPECT_EQ(text, text::decode(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
  EXPECT_EQ(fits, FittingLength(text, 12));
  EXPECT_LT(fits, text.size());
}

TEST_F(Mode, SplitsATextIntoItsWordsInSteps) {
  QString big;
  for (int k = 0; k < 20000; ++k) big += QStringLiteral("Haus%1 Maus haus ").arg(QChar(k % 3 ? u'a' : u'b'));
  QStringList words;
  mode.splitWords(big, 0, [&](const QStringList& w) { words = w; });
  EXPECT_TRUE(words.isEmpty()) << "nothing runs inside the event";
  EXPECT_EQ(mode.state(), StemGameMode::State::Splitting);
  ASSERT_TRUE(idle());
  EXPECT_EQ(words, (QStringList{"Hausb", "Maus", "haus", "Hausa"}));
  EXPECT_FALSE(mode.view().progressVisible);
  EXPECT_FALSE(mode.view().busy);
}

// A window that closes stops its work between two steps: what was asked for never arrives,
// no wait cursor stays, a stop is asked of a running generation and nothing starts again.
TEST_F(Mode, ClosingStopsTheWorkForGood) {
  int calls = 0;
  QString page = QStringLiteral("<body>") + QStringLiteral("<p>Wort und Satz</p>").repeated(200000);
  mode.convertPage(page, [&](const QString&, PageContent) { ++calls; });
  ASSERT_TRUE(test::waitUntil([&] { return mode.view().progressValue > 0; }));
  mode.close();
  EXPECT_EQ(mode.state(), StemGameMode::State::Closed);
  EXPECT_FALSE(mode.view().busy);
  EXPECT_TRUE(mode.stopRequested());
  mode.splitWords(QStringLiteral("a b"), 0, [&](const QStringList&) { ++calls; });
  mode.generate(g, ws, WordSource::PseudoWords, 5, 0, [&] { ++calls; });
  EXPECT_EQ(mode.state(), StemGameMode::State::Closed);
  EXPECT_EQ(g.asked, 0);
  EXPECT_FALSE(test::waitUntil([&] { return calls > 0; }, 300));
}

// A generation reports to the mode: closing the mode, other work and the mode going away each
// end it at once, as a stop does (its done never runs), so it never reports to a mode that is
// gone.
TEST_F(Mode, AGenerationEndsBeforeTheModeMovesOn) {
  const struct {
    const char* name;
    std::function<void(std::unique_ptr<StemGameMode>&)> event;
  } cases[] = {
      {"closed", [](auto& m) { m->close(); }},
      {"other work", [](auto& m) { m->splitWords(QStringLiteral("a b"), 0, {}); }},
      {"gone", [](auto& m) { m.reset(); }},
  };
  for (const auto& c : cases) {
    g.stopped.clear();
    auto m = std::make_unique<StemGameMode>(shared);
    int done = 0;
    m->generate(g, ws, WordSource::RealWords, 1000000, 0, [&] { ++done; });
    ASSERT_TRUE(test::waitUntil([&] { return ws.CorrectWordList.count() > 0; })) << c.name;
    c.event(m);
    EXPECT_EQ(g.stopped, std::vector<bool>{false}) << c.name << ": the stopped end ran";
    const int made = ws.CorrectWordList.count();
    EXPECT_FALSE(test::waitUntil([&] { return ws.CorrectWordList.count() != made; }, 200)) << c.name;
    EXPECT_EQ(done, 0) << c.name;
    if (m) {
      EXPECT_NE(m->state(), StemGameMode::State::Generating) << c.name;
    }
  }
}

// Each source builds from the canvas tiles into its list; the run goes on from the event loop
// with the wait cursor and the "X", and its done runs once it has ended (at once for one that
// cannot start: the copying exercise preparing its words, or a count below 0).
TEST_F(Mode, AGenerationRunsInStepsFromTheEventLoop) {
  const struct {
    WordSource source;
    const char* name;
    bool realWords;
    bool refuse;
  } cases[] = {
      {WordSource::PseudoWords, "made-up words", false, false},
      {WordSource::LetterMix, "letter puzzles", false, false},
      {WordSource::Scrambles, "scrambles", false, false},
      {WordSource::RealWords, "real words", true, false},
      {WordSource::RealWords, "while copying prepares", true, true},
  };
  for (const auto& c : cases) {
    g.copying = c.refuse;
    g.asked = g.stripCleared = 0;
    ws.CorrectWordList.clear();
    ws.PseudoWordList.clear();
    int done = 0;
    mode.generate(g, ws, c.source, 4, 23, [&] { ++done; });
    const words::WordSet& out = c.realWords ? ws.CorrectWordList : ws.PseudoWordList;
    if (!c.refuse) {
      EXPECT_EQ(done, 0) << c.name << ": nothing runs inside the event";
      EXPECT_EQ(mode.state(), StemGameMode::State::Generating);
      EXPECT_TRUE(mode.view().busy);
      EXPECT_TRUE(mode.view().stopVisible);
      EXPECT_TRUE(mode.view().progressVisible);
      ASSERT_TRUE(idle()) << c.name;
      EXPECT_EQ(out.count(), 4) << c.name;
    } else {
      EXPECT_EQ(g.asked, 0) << c.name;
      EXPECT_TRUE(out.isEmpty()) << c.name;
    }
    // Made-up words empty the copying exercise's strip.
    EXPECT_EQ(g.stripCleared, c.source == WordSource::PseudoWords ? 1 : 0) << c.name;
    if (c.source == WordSource::LetterMix) {
      for (const QString& puzzle : out.toStringList()) EXPECT_GE(puzzle.size(), 23) << puzzle.toStdString();
    }
    EXPECT_EQ(done, 1) << c.name;
    EXPECT_EQ(mode.state(), StemGameMode::State::Idle);
    EXPECT_FALSE(mode.view().busy);
    EXPECT_FALSE(mode.view().stopVisible);
    EXPECT_FALSE(mode.view().progressVisible);
    EXPECT_TRUE(g.stopped.empty()) << c.name;
  }
  g.copying = false;
  int done = 0;
  mode.generate(g, ws, WordSource::PseudoWords, -1, 0, [&] { ++done; });
  EXPECT_EQ(done, 1) << "a refused count ends at once";
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked.back().text,
            QString::fromUtf8("Die Anzahl der Wörter (-1) ist keine Zahl von 0 bis 32767."));
}

// What the generations make from the tiles: the real words in the dictionary's spelling, a
// scramble of a real word, letter puzzles filled up to their length; the bar counts them and
// is put back at the end.
TEST_F(Mode, TheGenerationsBuildFromTheCanvasTiles) {
  fakes.random.values.clear();
  fakes.random.fallback = 0.0;  // every draw the first entry
  g.material.prefixes = {"ver"};
  g.material.stems = {"lauf"};
  g.material.suffixes = {"en"};
  ws.LexiconList.clear();
  ws.LexiconList.addAll({"Verlaufen"});
  QStringList captions;
  QObject::connect(&mode, &StemGameMode::viewChanged, [&](const StemGameView& v) {
    if (captions.isEmpty() || captions.back() != v.progressCaption) captions << v.progressCaption;
  });
  mode.generate(g, ws, WordSource::RealWords, 1, 0, {});
  ASSERT_TRUE(idle());
  EXPECT_EQ(ws.CorrectWordList.toStringList(), QStringList({"Verlaufen"}));
  EXPECT_EQ(captions, QStringList({"Bitte warten...", "1 Wort vorbereitet", "Bitte warten..."}));
  EXPECT_EQ(mode.view().progressCaption, QStringLiteral("Bitte warten..."));

  mode.generate(g, ws, WordSource::Scrambles, 1, 0, {});
  ASSERT_TRUE(idle());
  EXPECT_EQ(ws.PseudoWordList.toStringList(), QStringList({"enlaufver"}));

  mode.generate(g, ws, WordSource::LetterMix, 2, 23, {});
  ASSERT_TRUE(idle());
  ASSERT_EQ(ws.PseudoWordList.count(), 1);  // every draw 0: one puzzle, then the limit
  EXPECT_EQ(ws.PseudoWordList.at(0).size(), 23);
  EXPECT_TRUE(g.stopped.empty());
}

// The learner's "X" ends a long run partway; its done runs with what was made, and the copying
// exercise's stopped end runs. A second generation is refused while one runs.
TEST_F(Mode, TheLearnersStopEndsTheGenerationPartway) {
  int done = 0;
  mode.generate(g, ws, WordSource::PseudoWords, 1000000, 0, [&] { ++done; });
  ASSERT_TRUE(test::waitUntil([&] { return ws.PseudoWordList.count() >= 5; }));
  const int asked = g.asked;
  mode.generate(g, ws, WordSource::Scrambles, 3, 0, [&] { ++done; });
  EXPECT_EQ(g.asked, asked) << "refused while one runs";
  EXPECT_FALSE(mode.stopRequested());
  mode.stopClicked();
  EXPECT_TRUE(mode.stopRequested());
  EXPECT_TRUE(shared.StemGameAbortRequested);
  ASSERT_TRUE(idle());
  EXPECT_EQ(done, 1);
  EXPECT_LT(ws.PseudoWordList.count(), 1000000);
  EXPECT_GE(ws.PseudoWordList.count(), 5);
  EXPECT_EQ(g.stopped, std::vector<bool>{true});
  EXPECT_FALSE(mode.view().busy);
  // Made-up words clear the stop at their end; the next generation starts without it.
  EXPECT_FALSE(mode.stopRequested());
  mode.generate(g, ws, WordSource::Scrambles, 3, 0, [&] { ++done; });
  ASSERT_TRUE(idle());
  EXPECT_EQ(ws.PseudoWordList.count(), 3);
  EXPECT_EQ(done, 2);
  // Real words keep a stop the learner asked for until the next generation starts.
  mode.generate(g, ws, WordSource::RealWords, 1000000, 0, [&] { ++done; });
  ASSERT_TRUE(test::waitUntil([&] { return ws.CorrectWordList.count() >= 1; }));
  mode.stopClicked();
  ASSERT_TRUE(idle());
  EXPECT_EQ(done, 3);
  EXPECT_TRUE(mode.stopRequested());
  EXPECT_EQ(g.stopped, (std::vector<bool>{true, false}));
}

// The bar's rules: a maximum not above 0 and a value outside the range are refused and the
// earlier value stays.
TEST_F(Mode, ProgressKeepsTheBarsRules) {
  const struct {
    const char* name;
    int max, value;
    int shownMax, shownValue;
  } cases[] = {
      {"in range", 50, 20, 50, 20},
      {"maximum 0 refused", 0, 20, 100, 20},
      {"negative maximum refused", -5, 7, 100, 7},
      {"value above the maximum refused", 10, 11, 10, 0},
      {"negative value refused", 10, -1, 10, 0},
  };
  for (const auto& c : cases) {
    StemGameMode m(shared);
    m.setProgressMax(c.max);
    m.setProgressValue(c.value);
    EXPECT_EQ(m.view().progressMax, c.shownMax) << c.name;
    EXPECT_EQ(m.view().progressValue, c.shownValue) << c.name;
  }
}

// The stem check without a window: the mode keeps the lists and says what the window shows.
struct StemCheckMode : Mode {
  StemLookups lists() const {
    StemLookups l;
    l.isStem = [](const QString& s) { return QStringList{"haus", "hund"}.contains(s, Qt::CaseInsensitive); };
    l.alreadyFound = [](const QString&) { return false; };  // the mode answers from its own list
    l.isPrefix = [](const QString& s) { return s.compare(QLatin1String("ver"), Qt::CaseInsensitive) == 0; };
    l.isSuffix = l.inLexicon = [](const QString&) { return false; };
    return l;
  }
  std::vector<StemCheckView> checks;
  void SetUp() override {
    Mode::SetUp();
    QObject::connect(&mode, &StemGameMode::checkViewChanged, [this](const StemCheckView& v) { checks.push_back(v); });
  }
};

TEST_F(StemCheckMode, EachCheckSaysWhatTheWindowShows) {
  StemCheckOptions o;
  o.showFalse = true;
  const StemCheckResult haus = mode.checkSelection(QStringLiteral(" Haus"), lists(), o);
  EXPECT_TRUE(haus.found());
  EXPECT_EQ(mode.checkView().found, 1);
  EXPECT_EQ(mode.checkView().wrong, 0);
  EXPECT_EQ(mode.checkView().stem, QStringLiteral("Haus"));
  EXPECT_TRUE(mode.checkView().smiley);
  EXPECT_EQ(mode.checkView().answer, haus.response);
  EXPECT_EQ(mode.checkView().answer.front(), (ResponsePiece{QStringLiteral("ist ein Wortstamm"), kBlue}));
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{112});

  // Found again: no second entry with "no duplicates"; the answer stays as it was.
  mode.checkSelection(QStringLiteral("haus"), lists(), o);
  EXPECT_EQ(mode.foundList().toStringList(), QStringList{"Haus"});
  EXPECT_EQ(mode.points(), 1);

  const StemCheckResult der = mode.checkSelection(QStringLiteral("Der"), lists(), o);
  EXPECT_EQ(mode.checkView().found, 1);
  EXPECT_EQ(mode.checkView().wrong, 1);
  EXPECT_EQ(mode.checkView().stem, QString());
  EXPECT_FALSE(mode.checkView().smiley);
  EXPECT_EQ(mode.checkView().answer, der.response);
  EXPECT_EQ(mode.falseList().toStringList(), QStringList{"Der"});
  EXPECT_EQ(fakes.sound.beeps, 1);
  EXPECT_EQ(checks.back(), mode.checkView());

  // The answer goes alone; the lists' counts follow the lists.
  mode.clearAnswer();
  EXPECT_TRUE(mode.checkView().answer.empty());
  EXPECT_EQ(mode.checkView().wrong, 1);
  mode.checkSelection(QStringLiteral("hund"), lists(), o);
  mode.clearFalseList();
  EXPECT_EQ(mode.checkView().wrong, 0);
  EXPECT_EQ(mode.checkView().found, 2);
  EXPECT_FALSE(mode.checkView().answer.empty()) << "clearing a list keeps the answer";
  mode.clearFoundList();
  EXPECT_EQ(mode.checkView().found, 0);
  EXPECT_TRUE(mode.foundList().isEmpty());
  // A new game starts with empty lists and no answer; the last stem stays shown.
  mode.checkSelection(QStringLiteral("Hund"), lists(), o);
  mode.checkSelection(QStringLiteral("xy"), lists(), o);
  mode.checkSelection(QStringLiteral("Haus"), lists(), o);
  mode.clearResults();
  EXPECT_EQ(mode.checkView().found, 0);
  EXPECT_EQ(mode.checkView().wrong, 0);
  EXPECT_TRUE(mode.checkView().answer.empty());
  EXPECT_EQ(mode.checkView().stem, QStringLiteral("Haus"));
  EXPECT_EQ(checks.back(), mode.checkView());
}

// The options decide what counts and what sounds.
TEST_F(StemCheckMode, TheOptionsDecideWhatCountsAndSounds) {
  const struct {
    const char* name;
    bool noDup, showFalse, soundLive, soundStored;
    int found, wrong, sounds, beeps;
  } cases[] = {
      {"defaults", true, false, true, true, 1, 0, 2, 2},
      {"mistakes listed", true, true, true, true, 1, 2, 2, 2},
      {"duplicates counted", false, false, true, true, 2, 0, 2, 2},
      {"silent", true, true, false, false, 1, 2, 0, 0},
  };
  for (const auto& c : cases) {
    fakes.sound.resources.clear();
    fakes.sound.beeps = 0;
    StemGameMode m(shared);
    StemCheckOptions o;
    o.showNoDup = c.noDup;
    o.showFalse = c.showFalse;
    o.soundLive = c.soundLive;
    o.soundStored = c.soundStored;
    for (const char* sel : {"Haus", "ver", "HAUS", "Baum"}) m.checkSelection(QLatin1String(sel), lists(), o);
    EXPECT_EQ(m.checkView().found, c.found) << c.name;
    EXPECT_EQ(m.points(), c.found) << c.name;
    EXPECT_EQ(m.checkView().wrong, c.wrong) << c.name;
    EXPECT_EQ(int(fakes.sound.resources.size()), c.sounds) << c.name;
    EXPECT_EQ(fakes.sound.beeps, c.beeps) << c.name;
  }
}

// "Suche" adds each new stem once, answers with the last occurrence and gives the places to
// mark; a search that finds nothing changes nothing.
TEST_F(StemCheckMode, ASearchAddsItsStemsAndAnswersWithTheLastOccurrence) {
  StemCheckOptions o;
  const QString text = QStringLiteral("Haus und Hund im haus");
  EXPECT_TRUE(mode.searchStems(text, {"maus"}, lists(), o).empty());
  EXPECT_TRUE(checks.empty());
  mode.checkSelection(QStringLiteral("Hund"), lists(), o);
  const std::vector<TextRange> marks = mode.searchStems(text, {"hund", "haus"}, lists(), o);
  EXPECT_EQ(marks.size(), 3u);
  EXPECT_EQ(mode.foundList().toStringList(), (QStringList{"Haus", "Hund"}));
  EXPECT_EQ(mode.checkView().found, 2);
  EXPECT_EQ(mode.checkView().stem, QStringLiteral("haus"));
  EXPECT_TRUE(mode.checkView().smiley);
  ASSERT_FALSE(mode.checkView().answer.empty());
  EXPECT_EQ(mode.checkView().answer.front().text, QStringLiteral("ist ein Wortstamm"));
  EXPECT_EQ(fakes.sound.resources, (std::vector<int>{112, 112}));  // one for the search
}

TEST(TimedGameMode, StartsEndsAndTimesOut) {
  test::Fakes fakes;
  fakes.clock.manual = true;
  StemGameState shared;
  TimedGame game(shared);
  int changes = 0;
  QObject::connect(&game, &TimedGame::viewChanged, [&](const TimedGameView&) { ++changes; });
  EXPECT_FALSE(game.timeUp()) << "no game, no end";
  EXPECT_EQ(changes, 0);

  EXPECT_TRUE(game.startOrEnd(12.5));
  EXPECT_TRUE(shared.StemGameRunning);
  EXPECT_TRUE(game.view().running);
  EXPECT_TRUE(game.view().automaticCheck);
  EXPECT_EQ(game.view().timerMs, 12500);
  EXPECT_EQ(game.view().tip, QStringLiteral("Spiel abbrechen"));
  EXPECT_TRUE(game.timeUp());
  EXPECT_FALSE(shared.StemGameRunning);
  EXPECT_EQ(game.view(), TimedGameView{});
  EXPECT_FALSE(game.timeUp()) << "one end per game";

  // Ended early: no time-up follows, so no best-list check.
  EXPECT_TRUE(game.startOrEnd(5));
  EXPECT_FALSE(game.startOrEnd(5));
  EXPECT_EQ(game.state(), TimedGame::State::Idle);
  EXPECT_FALSE(game.timeUp());
  EXPECT_TRUE(game.startOrEnd(5));
  game.close();
  EXPECT_FALSE(shared.StemGameRunning);
  EXPECT_EQ(changes, 6);
  // Each start set the game's time on the clock; every way out called it off.
  EXPECT_EQ(fakes.clock.scheduled, (std::vector<int>{12500, 5000, 5000}));
  EXPECT_EQ(fakes.clock.pending(), 0);
}

// The game's time runs on the program clock: the game ends when it is over and only then
// do its points go to the best-list check; a game ended early or closed never times out.
TEST(TimedGameMode, TheGamesTimeEndsItOnTheClock) {
  test::Fakes fakes;
  fakes.clock.manual = true;
  StemGameState shared;
  const struct {
    const char* name;
    double seconds;
    std::function<void(TimedGame&)> before;  // what happens while the game runs
    int ranOut;                              // best-list checks once the time would be over
  } cases[] = {
      {"time over", 40, {}, 1},
      {"fraction of a second", 2.5, {}, 1},
      {"ended early", 40, [](TimedGame& g) { g.startOrEnd(0); }, 0},
      {"window closed", 40, [](TimedGame& g) { g.close(); }, 0},
  };
  // The game's time runs on the program clock: a delay pending there is the running clock.
  const auto clockRunning = [&] { return fakes.clock.pending() > 0; };
  ASSERT_FALSE(clockRunning());
  for (const auto& c : cases) {
    TimedGame game(shared);
    int ranOut = 0;
    QObject::connect(&game, &TimedGame::timeRanOut, [&] { ++ranOut; });
    const int ms = qRound(c.seconds * 1000);
    ASSERT_TRUE(game.startOrEnd(c.seconds)) << c.name;
    EXPECT_TRUE(clockRunning()) << c.name;
    fakes.clock.advance(ms - 1);
    EXPECT_EQ(game.state(), TimedGame::State::Running) << c.name << ": not a moment early";
    if (c.before) c.before(game);
    EXPECT_EQ(clockRunning(), !c.before) << c.name;
    fakes.clock.advance(1);
    EXPECT_EQ(ranOut, c.ranOut) << c.name;
    EXPECT_EQ(game.state(), TimedGame::State::Idle) << c.name;
    EXPECT_FALSE(shared.StemGameRunning) << c.name;
    EXPECT_FALSE(clockRunning()) << c.name;
    fakes.clock.advance(100000);
    EXPECT_EQ(ranOut, c.ranOut) << c.name << ": one end per game";
  }
  // A game of no time runs until the learner ends it.
  TimedGame endless(shared);
  ASSERT_TRUE(endless.startOrEnd(0));
  EXPECT_FALSE(clockRunning());
  fakes.clock.advance(1000000);
  EXPECT_EQ(endless.state(), TimedGame::State::Running);
}

}  // namespace

namespace {

// "Suche" over the whole text: every occurrence of a stem counts as a checked selection; the
// found list gains each stem once with "no duplicates", every occurrence without.
TEST(StemSearch, EveryOccurrenceIsCheckedAndCountedOnce) {
  const QString text = QStringLiteral("Haus haus Maus Rathaus Haus");
  const struct {
    const char* name;
    QStringList stems;
    bool noDup;
    QStringList foundBefore;
    std::vector<int> starts;
    QStringList additions;
  } cases[] = {
      {"each spelling once", {"haus"}, true, {}, {0, 5, 18, 23}, {"Haus"}},
      {"every occurrence counts", {"haus"}, false, {}, {0, 5, 18, 23}, {"Haus", "haus", "haus", "Haus"}},
      {"found before: marked, not counted", {"HAUS"}, true, {"haus"}, {0, 5, 18, 23}, {}},
      {"no stem: nothing", {"aus"}, true, {}, {}, {}},
      {"two stems in one pass", {"maus", "haus"}, true, {}, {0, 5, 10, 18, 23}, {"Maus", "Haus"}},
  };
  for (const auto& c : cases) {
    StemLookups l;
    l.isStem = [](const QString& s) {
      return s.compare(QLatin1String("haus"), Qt::CaseInsensitive) == 0 ||
             s.compare(QLatin1String("maus"), Qt::CaseInsensitive) == 0;
    };
    l.alreadyFound = [&c](const QString& s) { return c.foundBefore.contains(s, Qt::CaseInsensitive); };
    l.isPrefix = l.isSuffix = l.inLexicon = [](const QString&) { return false; };
    StemCheckOptions o;
    o.showNoDup = c.noDup;
    const StemOccurrences r = CheckStemOccurrences(text, c.stems, l, o, [](const QString&) { return QString(); });
    std::vector<int> starts;
    for (const auto& range : r.ranges) starts.push_back(range.start);
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, c.starts) << c.name;
    EXPECT_EQ(r.additions, c.additions) << c.name;
    EXPECT_EQ(r.last.has_value(), !c.starts.empty()) << c.name;
  }
}

// A ligature counts as the letters it stands for: a stem is found over it and marks it whole,
// and checked as those letters; a stem that would take half of it is not marked (a learner
// cannot select half of it either).
TEST(StemOccurrences, ALigatureCountsAsItsLetters) {
  const QString text = QString::fromUtf8("Das Schi\uFB00 der Au\uFB02age schi\uFB00t");
  StemLookups l;
  QStringList checked;
  l.isStem = [&checked](const QString& s) {
    checked << s;
    return s.compare(QLatin1String("schiff"), Qt::CaseInsensitive) == 0 ||
           s.compare(QLatin1String("auf"), Qt::CaseInsensitive) == 0;
  };
  l.alreadyFound = l.isPrefix = l.isSuffix = l.inLexicon = [](const QString&) { return false; };
  const StemOccurrences r =
      CheckStemOccurrences(text, {"schiff", "auf"}, l, StemCheckOptions(), [](const QString&) { return QString(); });
  std::vector<QString> marked;
  for (const TextRange& m : r.ranges) marked.push_back(text.mid(m.start, m.length));
  EXPECT_EQ(marked, (std::vector<QString>{QString::fromUtf8("Schi\uFB00"), QString::fromUtf8("schi\uFB00")}));
  EXPECT_EQ(r.additions, QStringList{"Schiff"});
  EXPECT_FALSE(checked.contains(QStringLiteral("Auf")));
}

}  // namespace
