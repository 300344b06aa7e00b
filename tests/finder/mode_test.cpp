// The finder's search and word pick as a state machine, driven through its events and read
// through its view, without a window.
#include <gtest/gtest.h>

#include "boxes/boxes.h"
#include "finder/findermode.h"
#include "support/fakes.h"
#include "support/wait.h"
#include "words/wordsstate.h"

#include <functional>

using namespace kv;
using namespace kv::finder;

namespace {

struct FinderModeTest : ::testing::Test {
  test::TempEnv env;
  test::Fakes fakes;
  WordsState words;
  FinderMode mode{words, nullptr};
  std::vector<FinderView> views;  // every view published, in order

  void SetUp() override {
    words.LexiconList.addAll({QStringLiteral("Gang"), QStringLiteral("Vergang"), QStringLiteral("Essen"),
                              QStringLiteral("essen"), QStringLiteral("vergessen"), QStringLiteral("Hoffnung"),
                              QStringLiteral("Zeitung"), QStringLiteral("gangbar"), QStringLiteral("Ausgang"),
                              QStringLiteral("Zeugnis"), QStringLiteral("Rest")});
    mode.stems().addAll({QStringLiteral("gang"), QStringLiteral("ess"), QStringLiteral("ung")});
    QObject::connect(&mode, &FinderMode::viewChanged, [this](const FinderView& v) { views.push_back(v); });
  }
  SearchRequest stems(const QStringList& marked) {
    SearchRequest r;
    r.type = SearchRequest::Stems;
    r.markedStems = marked;
    return r;
  }
  void settle() {
    ASSERT_TRUE(test::waitUntil([&] { return mode.state() == FinderMode::State::Idle; }));
  }
};

}  // namespace

TEST_F(FinderModeTest, AStemSearchShowsItsProgressAndEndsFiltered) {
  SearchRequest r = stems({QStringLiteral("gang"), QStringLiteral("ess")});
  r.filter = CapitalisedWords;
  mode.search(r);
  EXPECT_EQ(mode.state(), FinderMode::State::Searching);
  const FinderView running = mode.view();
  EXPECT_TRUE(running.busy && running.barVisible && running.searchStop && running.stemShown && running.listLocked);
  EXPECT_FALSE(running.inputsEnabled);
  EXPECT_EQ(running.barCaption, QStringLiteral("Bitte warten..."));
  EXPECT_EQ(running.barMax, 2);
  // A second search and a pick while it runs are ignored.
  const size_t published = views.size();
  mode.search(r);
  mode.pickWords({});
  EXPECT_EQ(views.size(), published);

  settle();
  // Each stem in turn: its name and one step of the bar.
  std::vector<std::pair<QString, int>> steps;
  for (const FinderView& v : views)
    if (v.stemShown && !v.stem.isEmpty() && (steps.empty() || steps.back().first != v.stem))
      steps.emplace_back(v.stem, v.barValue);
  EXPECT_EQ(steps, (std::vector<std::pair<QString, int>>{{QStringLiteral("gang"), 1}, {QStringLiteral("ess"), 2}}));

  EXPECT_EQ(mode.foundWords(), (QStringList{QStringLiteral("Gang"), QStringLiteral("Vergang"),
                                            QStringLiteral("Ausgang"), QStringLiteral("Essen")}));
  const FinderView& done = mode.view();
  EXPECT_FALSE(done.busy || done.barVisible || done.searchStop || done.stemShown || done.listLocked);
  EXPECT_TRUE(done.inputsEnabled);
  EXPECT_EQ(done.barCaption, QString());
  EXPECT_EQ(done.foundCount, QStringLiteral("4"));
  EXPECT_EQ(done.markedCount, QStringLiteral("0"));
  EXPECT_EQ(done.foundTip, QStringLiteral("Rechtsklick: Menü zeigen"));
  EXPECT_GT(done.foundRevision, running.foundRevision);

  // An empty stem list: nothing happens, whatever the search type.
  views.clear();
  mode.stems().clear();
  r.type = SearchRequest::Prefixes;
  mode.search(r);
  EXPECT_EQ(mode.state(), FinderMode::State::Idle);
  EXPECT_TRUE(views.empty());
}

// The "X" ends a stem search after the stem it came during, keeping what was found; a prefix
// or suffix pass only shows that it was asked and runs to its end. The next search runs whole.
TEST_F(FinderModeTest, TheXStopsAStemSearchAfterItsStemButNotAPass) {
  const struct {
    const char* what;
    int type;
    QStringList found;
  } cases[] = {
      {"stems",
       SearchRequest::Stems,
       {QStringLiteral("Gang"), QStringLiteral("Vergang"), QStringLiteral("gangbar"), QStringLiteral("Ausgang")}},
      {"suffixes", SearchRequest::Suffixes, {QStringLiteral("Hoffnung"), QStringLiteral("Zeitung")}},
  };
  SearchRequest all = stems({QStringLiteral("gang"), QStringLiteral("ess"), QStringLiteral("ung")});
  mode.search(all);
  settle();
  const QStringList whole = mode.foundWords();
  ASSERT_GT(whole.size(), cases[0].found.size());
  for (const auto& c : cases) {
    SearchRequest r = all;
    r.type = c.type;
    r.markedSuffixes = {QStringLiteral("ung")};
    views.clear();
    bool asked = false;
    // Asked while the first stem's words show, or while the pass runs: from the steps on.
    mode.search(r);
    auto stop = QObject::connect(&mode, &FinderMode::viewChanged, [&](const FinderView& v) {
      if (asked || !v.busy || (v.stem.isEmpty() && v.barValue == 0)) return;
      asked = true;
      mode.stopSearch();
    });
    settle();
    QObject::disconnect(stop);
    EXPECT_EQ(mode.foundWords(), c.found) << c.what;
    EXPECT_TRUE(std::any_of(views.begin(), views.end(), [](const FinderView& v) {
      return v.barCaption == QStringLiteral("Breche ab...");
    })) << c.what;
    mode.search(all);
    settle();
    EXPECT_EQ(mode.foundWords(), whole) << c.what;
  }
}

TEST_F(FinderModeTest, ThePassBarCountsTenEntriesAStepAndKeepsAMaximumItRefuses) {
  for (int i = 0; i < 40; ++i) words.LexiconList.add(QStringLiteral("vorbei%1").arg(i));  // 51 entries
  SearchRequest r = stems({});
  r.type = SearchRequest::Prefixes;
  r.markedPrefixes = {QStringLiteral("vor")};
  mode.search(r);
  EXPECT_EQ(mode.view().barMax, 5);  // (51 - 1) / 10
  settle();
  int top = 0;
  for (const FinderView& v : views) top = std::max(top, v.barValue);
  EXPECT_EQ(top, 5);
  EXPECT_EQ(mode.found().count(), 40);

  // A dictionary of one word makes a maximum of 0, which the bar refuses: it keeps its last.
  words.LexiconList.clear();
  words.LexiconList.add(QStringLiteral("vor"));
  mode.search(r);
  EXPECT_EQ(mode.view().barMax, 5);
  settle();
  EXPECT_EQ(mode.foundWords(), QStringList{QStringLiteral("vor")});
}

TEST_F(FinderModeTest, AWordPickMarksWordsAndTheXKeepsWhatItTook) {
  mode.setFoundWords(
      {QStringLiteral("Vorsicht"), QStringLiteral("laufen"), QStringLiteral("Vorlauf"), QStringLiteral("gelaufen")});
  PickRequest r;
  r.count = QStringLiteral("2");
  r.markedPrefixes = {QStringLiteral("vor")};
  r.withPrefixes = true;
  fakes.random.values = {0.3, 0.6, 0.1};  // laufen (refused), Vorlauf, Vorsicht
  mode.pickWords(r);
  EXPECT_TRUE(mode.view().busy && mode.view().pickStop);
  EXPECT_EQ(mode.view().markedCount, QStringLiteral("0"));
  const quint64 cleared = mode.view().marksRevision;
  settle();
  EXPECT_EQ(mode.pickedMarks(), (std::vector<char>{1, 0, 1, 0}));
  EXPECT_EQ(mode.view().markedCount, QStringLiteral("2"));
  EXPECT_GT(mode.view().marksRevision, cleared);
  EXPECT_FALSE(mode.view().busy || mode.view().pickStop);

  // Stopped after its first word: no further draw comes.
  struct StopAtThird : IRandom {
    double next() override {
      if (++draws == 3) stop();  // the "X" comes while the third draw runs
      return 0.0;                // always the first word: taken once, then every draw fails
    }
    int draws = 0;
    std::function<void()> stop;
  } stopping;
  stopping.stop = [this] { mode.stopPick(); };
  setRandom(&stopping);
  r.count = QStringLiteral("3");
  r.withPrefixes = false;
  mode.pickWords(r);
  settle();
  setRandom(&fakes.random);
  EXPECT_EQ(stopping.draws, 3);
  EXPECT_EQ(mode.pickedMarks(), (std::vector<char>{1, 0, 0, 0}));
  EXPECT_EQ(mode.view().markedCount, QStringLiteral("1"));

  // The next pick is not stopped by it: it draws its count.
  r.count = QStringLiteral("2");
  r.withPrefixes = true;
  fakes.random.values = {0.3, 0.6, 0.1};  // laufen (refused), Vorlauf, Vorsicht
  mode.pickWords(r);
  settle();
  EXPECT_EQ(mode.view().markedCount, QStringLiteral("2"));
}

// A pick ends early when the found words are cleared under it or the window goes; either way
// no mark is left on a word the pick did not draw from.
TEST_F(FinderModeTest, APickCutShortByAClearOrTheWindowGoingLeavesNoStaleMarks) {
  const QStringList four = {QStringLiteral("Vorsicht"), QStringLiteral("laufen"), QStringLiteral("Vorlauf"),
                            QStringLiteral("gelaufen")};
  const struct {
    const char* what;
    bool leave;  // else the list is cleared
    QStringList found;
  } cases[] = {{"cleared", false, {}}, {"the window goes", true, four}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mode.setFoundWords(four);
    PickRequest r;
    r.count = QStringLiteral("2");
    mode.pickWords(r);
    ASSERT_EQ(mode.state(), FinderMode::State::Picking);
    if (c.leave) {
      mode.leave();
      EXPECT_EQ(mode.state(), FinderMode::State::Idle);  // at once, not at a later step
    } else {
      mode.clearFound();
    }
    settle();
    EXPECT_EQ(mode.foundWords(), c.found);
    EXPECT_EQ(std::count(mode.pickedMarks().begin(), mode.pickedMarks().end(), 1), 0);
    EXPECT_EQ(mode.view().markedCount, QStringLiteral("0"));
    EXPECT_FALSE(mode.view().busy || mode.view().pickStop);
  }
}

TEST_F(FinderModeTest, HandOversRefuseNoWordsAndMoreThan1023) {
  const QString tooMany = QStringLiteral("Es können max. 1023 Wörter benutzt werden.");
  QStringList many;
  for (int i = 0; i < 1024; ++i) many << QStringLiteral("w%1").arg(i);
  const struct {
    QStringList found, marked;
    bool all;
    bool handed;
    QString told;
  } cases[] = {
      {{}, {}, true, false, QStringLiteral("Es gibt keine Wörter zum Abschreiben.")},
      {{QStringLiteral("a")}, {}, false, false, QStringLiteral("Es wurden keine Wörter ausgewählt.")},
      {many, {}, true, false, tooMany},
      {many, many, false, false, tooMany},
      {many.mid(1), {}, true, true, {}},
      {many, many.mid(1), false, true, {}},
  };
  for (const auto& c : cases) {
    fakes.prompts.asked.clear();
    IBoxResult() = QStringLiteral("alt");
    mode.setFoundWords(c.found);
    const std::optional<QStringList> handed = c.all ? mode.chooseAll() : mode.chooseMarked(c.marked);
    EXPECT_EQ(handed.has_value(), c.handed) << c.told.toStdString();
    if (handed) {
      EXPECT_EQ(handed->size(), 1023);
    }
    EXPECT_EQ(fakes.prompts.asked.empty() ? QString() : fakes.prompts.asked.front().text, c.told);
    EXPECT_TRUE(IBoxResult().isEmpty());
  }
}
