#include <gtest/gtest.h>

#include "fill/placer.h"
#include "platform/program.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/placerreference.h"

#include <random>

using namespace kv;

namespace {

// A window stand-in that keeps the tiles it is asked to make and the controls the placers
// touch.
struct Board : PlaceTarget {
  struct Made {
    int x, y;
    QString text;
    quint32 back, fore;
    int width = TileBoxRight + 1;
  };
  // A tile's width as drawn, here from its text's length alone.
  static int widthOf(const QString& text) { return 10 * int(text.size()) + 10; }
  std::vector<Made> tiles;
  QSize size{800, 600};
  int counters[4] = {0, 0, 0, 0};
  bool inOrder = false;
  QStringList stems{"Haus", "Baum", "Kind"};
  bool cancel = false, locked = false;
  int redraws = 0;

  std::optional<quint64> version;  // told only when a test sets it
  QRect covered;                   // the part of the canvas under the tip
  ShownPart shown;                 // the part of the canvas that shows, when a test tells it

  int tileCount() const override { return int(tiles.size()); }
  QPoint tileCorner(int i) const override { return {tiles[i].x, tiles[i].y}; }
  int tileExtent(int i) const override { return tiles[i].width; }
  std::optional<quint64> layoutVersion() const override { return version; }
  QSize area() const override { return size; }
  QRect coveredPart() const override { return covered; }
  ShownPart shownPart() const override { return shown; }
  void makeTile(int x, int y, const QString& t, quint32 b, quint32 f) override {
    tiles.push_back({x, y, t, b, f, widthOf(t)});
  }
  int counter(int k) const override { return counters[k]; }
  void setCounter(int k, int v) override { counters[k] = v; }
  bool allInOrder() const override { return inOrder; }
  int stemCount() const override { return int(stems.size()); }
  QString stem(int i) const override { return stems.value(i); }
  void redrawAll() override { ++redraws; }
  void lockCanvas(bool l) override { locked = l; }
  bool cancelRequested() const override { return cancel; }
  void setCancelRequested(bool on) override { cancel = on; }
};

struct PlacerTest : ::testing::Test {
  test::TempEnv env;
  test::Fakes fakes;
  Board b;
  void draws(std::initializer_list<double> v) { fakes.random.values.assign(v.begin(), v.end()); }
};

}  // namespace

TEST(PlacerBoxes, EdgesAndWidthsFollowTheFixedBox) {
  Board b;
  b.tiles.push_back({100, 100, "Haus", 255, 0xFFFFFF});
  struct Case {
    int x, y;
    bool meets;
  };
  // Stem candidates are 39 x 26 like the tiles: a shared edge pixel counts as overlap.
  const Case cases[] = {
      {138, 100, true},  {139, 100, false}, {62, 100, true},  {61, 100, false}, {100, 125, true},
      {100, 126, false}, {100, 75, true},   {100, 74, false}, {138, 125, true}, {139, 126, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkOverlapInList(b, c.x, c.y, c.x + 38, c.y + 25), c.meets) << c.x << "," << c.y;
    OverlapGrid g;
    g.add(100, 100);
    EXPECT_EQ(g.meets(c.x, c.y, c.x + 38, c.y + 25), c.meets) << c.x << "," << c.y;
  }
  Board empty;
  EXPECT_FALSE(checkOverlapInList(empty, 0, 0, 38, 25));

  struct W {
    quint32 back;
    const char* text;
    int w;
  };
  const W widths[] = {{0xFFFF, "ab", 30},  {0xFF0000, "en", 29},  {255, "Schrank", 39}, {0xFFFF, "ver", 37},
                      {255, "Garten", 37}, {0xFF0000, "ung", 37}, {0xFFFF, "", 30}};
  for (const W& w : widths) EXPECT_EQ(morphemeBoxWidth(w.back, w.text), w.w) << w.text;
}

TEST(PlacerBoxes, GridAnswersLikeTheWalk) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> pos(-80, 900), stack(0, 4);
  Board b;
  OverlapGrid g;
  for (int i = 0; i < 400; ++i) {
    int x = pos(gen), y = pos(gen) / 2;
    for (int k = stack(gen) == 0 ? 3 : 1; k > 0; --k) {  // some tiles stacked on one place
      b.tiles.push_back({x, y, "t", 255, 0});
      g.add(x, y);
    }
  }
  std::uniform_int_distribution<int> w(29, 39);
  for (int i = 0; i < 20000; ++i) {
    int x = pos(gen) - 40, y = pos(gen) / 2 - 30, x2 = x + w(gen), y2 = y + 25;
    ASSERT_EQ(g.meets(x, y, x2, y2), checkOverlapInList(b, x, y, x2, y2)) << x << "," << y;
  }
}

// Tiles as wide as they are drawn, stacked ones of several widths on one corner: the grid
// answers as a walk over their boxes does.
TEST(PlacerBoxes, GridOfDrawnWidthsAnswersLikeTheWalk) {
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> pos(-80, 900), width(12, 180), stack(0, 4);
  std::vector<QRect> boxes;
  OverlapGrid g;
  for (int i = 0; i < 300; ++i) {
    const int x = pos(gen), y = pos(gen) / 2;
    for (int k = stack(gen) == 0 ? 3 : 1; k > 0; --k) {
      const int wide = width(gen);
      boxes.emplace_back(x, y, wide, TileBoxBottom + 1);
      g.add(x, y, wide);
    }
  }
  for (int i = 0; i < 20000; ++i) {
    const QRect c(pos(gen) - 40, pos(gen) / 2 - 30, width(gen), TileBoxBottom + 1);
    const bool walk = std::any_of(boxes.begin(), boxes.end(), [&c](const QRect& r) { return r.intersects(c); });
    ASSERT_EQ(g.meetsWhole(c.left(), c.top(), c.right(), c.bottom()), walk) << c.x() << "," << c.y();
  }
}

TEST_F(PlacerTest, CandidatesFoldBackAtTheEdges) {
  b.size = QSize(1000, 600);
  b.placerState().MaxPlaceTries = 100;
  // x = |floor(r1*W - 100)|, y = |floor(r2*H - 185)| + 35, then the list index.
  draws({0.5, 0.5, 0.0, 0.01, 0.01, 0.99});
  NoTilvexCollision(b, 2);
  ASSERT_EQ(b.tiles.size(), 2u);
  EXPECT_EQ(QPoint(b.tiles[0].x, b.tiles[0].y), QPoint(400, 150));
  EXPECT_EQ(b.tiles[0].text, "Haus");
  EXPECT_EQ(QPoint(b.tiles[1].x, b.tiles[1].y), QPoint(90, 179 + 35));
  EXPECT_EQ(b.tiles[1].text, "Kind");
  EXPECT_EQ(b.tiles[1].back, 255u);
  EXPECT_EQ(b.tiles[1].fore, 0xFFFFFFu);
  EXPECT_EQ(b.counters[0], 2);

  b.tiles.clear();
  draws({0.5, 0.5});
  NoTilvexCollision2(b, 1, "Tür");  // y shift 155
  EXPECT_EQ(QPoint(b.tiles[0].x, b.tiles[0].y), QPoint(400, 145 + 35));
  EXPECT_EQ(b.counters[0], 2);  // the caller counts

  b.tiles.clear();
  draws({0.01, 0.01});
  EXPECT_EQ(MorphemeSearch(b).find(37, 0, 1, {}), QPoint(30, 94 - 2));
}

// A tile made by key and a spread's tile go by their formulas where the designed window shows
// every box they give; where the tool bar lies over the lowest, or the window is narrower than
// designed, anywhere in the part that shows, the tile whole at its own width (here 120).
TEST_F(PlacerTest, CandidatesLieInThePartThatShowsWhereTheFormulasReachBeyondIt) {
  struct Case {
    const char* name;
    QSize size;
    QRect room;
    QPoint keys, spread;
  };
  const Case cases[] = {
      {"nothing told", {1024, 740}, {}, {922, 619}, {982, 637}},
      {"the designed window above a tool bar of one row", {1024, 740}, {0, 0, 1024, 667}, {922, 619}, {982, 637}},
      {"a tool bar over the spread's lowest boxes", {1024, 740}, {0, 0, 1024, 600}, {985, 574}, {904, 574}},
      {"narrower than designed", {911, 499}, {0, 0, 911, 426}, {872, 400}, {791, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.size = c.size;
    b.shown.room = c.room;
    draws({0.999, 0.999});
    EXPECT_EQ(FreeTilePlace(b), c.keys);
    draws({0.999, 0.999});
    EXPECT_EQ(MorphemeSearch(b).find(37, 0, 1, {}, 120), c.spread);
  }
}

// Where candidates are drawn in the part that shows, a spread's tiles lie whole in it, on no
// tile as wide as each is drawn (long ones among short ones) and clear of the welcome note while
// it shows; once the note is closed its place takes tiles as well.
TEST_F(PlacerTest, InThePartThatShowsTilesKeepClearOfEachOtherAtTheirWidthsAndOfTheNote) {
  b.size = QSize(640, 360);
  b.shown.room = QRect(0, 0, 640, 300);
  const QRect note(394, 118, 246, 182);
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> draw(0.0, 1.0);
  fakes.random.values.clear();
  for (int i = 0; i < 200000; ++i) fakes.random.values.push_back(draw(gen));
  const QStringList texts{"zusammen", "nach", "schneid", "st", "Zusammenarbeit", "ab"};
  for (const bool noteShows : {true, false}) {
    SCOPED_TRACE(noteShows ? "the note shows" : "the note closed");
    b.tiles.clear();
    b.shown.note = noteShows ? note : QRect();
    MorphemeSearch search(b);
    constexpr int Count = 30;
    for (int i = 0; i < Count; ++i) {
      const QString text = texts[i % texts.size()];
      const std::optional<QPoint> p = search.find(37, i, Count, {}, Board::widthOf(text));
      ASSERT_TRUE(p);
      b.makeTile(p->x(), p->y(), text, 255, 0);
      search.placed(*p);
    }
    QStringList wrong;
    int inNotesPlace = 0;
    for (size_t i = 0; i < b.tiles.size(); ++i) {
      const auto& t = b.tiles[i];
      const QRect box(t.x, t.y, t.width, TileBoxBottom + 1);
      if (!b.shown.room.contains(box)) wrong << t.text + QStringLiteral(" beyond the room");
      if (box.intersects(note)) ++inNotesPlace;
      for (size_t j = i + 1; j < b.tiles.size(); ++j)
        if (box.intersects(QRect(b.tiles[j].x, b.tiles[j].y, b.tiles[j].width, TileBoxBottom + 1)))
          wrong << t.text + QStringLiteral("/") + b.tiles[j].text;
    }
    EXPECT_EQ(wrong.join(QStringLiteral(", ")).toStdString(), "");
    if (noteShows)
      EXPECT_EQ(inNotesPlace, 0);
    else
      EXPECT_GT(inNotesPlace, 0);
  }
}

// A tile made from a key goes where it is seen: a candidate that shares a pixel with the
// covered part is drawn again, as one on a tile is.
TEST_F(PlacerTest, AKeysTileStaysOutOfTheCoveredPart) {
  b.size = QSize(1000, 600);
  // The first draw is (400, 180), a box to (438, 205); the second (400, 420).
  const QPoint first(400, 180), second(400, 420);
  struct Case {
    QRect covered;
    QPoint place;
  };
  const Case cases[] = {
      {QRect(), first},                   // nothing covers the canvas
      {QRect(16, 48, 767, 267), second},  // the tip over the first place
      {QRect(0, 0, 1000, 181), second},   // its last row on the box's first
      {QRect(0, 0, 1000, 180), first},    // one row above
      {QRect(439, 0, 100, 600), first},   // one column beside
      {QRect(0, 206, 1000, 394), first},  // one row below
  };
  for (const Case& c : cases) {
    b.covered = c.covered;
    draws({0.5, 0.5, 0.5, 0.9});
    EXPECT_EQ(FreeTilePlace(b), c.place) << c.covered.top() << "," << c.covered.bottom();
  }
}

TEST_F(PlacerTest, AllInOrderPlacesTheListAndTheLimitCountsOverTheCall) {
  b.inOrder = true;
  b.size = QSize(4000, 4000);
  b.placerState().MaxPlaceTries = 1000;
  draws({0.1, 0.1, 0.5, 0.5, 0.9, 0.9});
  NoTilvexCollision(b, 3);
  ASSERT_EQ(b.tiles.size(), 3u);
  EXPECT_EQ(b.tiles[0].text, "Haus");
  EXPECT_EQ(b.tiles[1].text, "Baum");
  EXPECT_EQ(b.tiles[2].text, "Kind");
  EXPECT_EQ(b.counters[0], 3);
  EXPECT_FALSE(b.placerState().IsBusy);

  // Limit 2: the first stem takes one attempt; the second attempt reaches the limit and
  // makes no tile although its place is free.
  b.tiles.clear();
  b.counters[0] = 0;
  b.placerState().MaxPlaceTries = 2;
  draws({0.1, 0.1, 0.5, 0.5, 0.9, 0.9});
  NoTilvexCollision(b, 3);
  ASSERT_EQ(b.tiles.size(), 1u);
  EXPECT_EQ(b.counters[0], 1);
  EXPECT_FALSE(b.placerState().IsBusy);
}

TEST_F(PlacerTest, BusyPlacersDoNothing) {
  b.placerState().IsBusy = true;
  NoTilvexCollision(b, 3);
  NoTilvexCollision2(b, 3, "Haus");
  EXPECT_TRUE(b.tiles.empty());
  EXPECT_EQ(b.counters[0], 0);
  EXPECT_TRUE(b.placerState().IsBusy);  // the holder clears it, not the callers that bounced
}

TEST_F(PlacerTest, FullCanvasNeverFreezes) {
  // Every candidate falls on one place, which a tile already holds; a limit of 0 means the
  // default of 1000 tries.
  b.tiles.push_back({300, 150, "Haus", 255, 0xFFFFFF});
  b.tiles.push_back({300, 180, "Haus", 255, 0xFFFFFF});
  b.placerState().MaxPlaceTries = 0;
  NoTilvexCollision(b, 2);
  EXPECT_EQ(b.tiles.size(), 2u);
  EXPECT_EQ(fakes.random.draws, 2 * DefaultPlaceTries);

  // A stem handed to the bounded placer is never lost: it goes to its last candidate.
  fakes.random.draws = 0;
  NoTilvexCollision2(b, 1, "Baum");
  ASSERT_EQ(b.tiles.size(), 3u);
  EXPECT_EQ(b.tiles[2].text, "Baum");
  EXPECT_EQ(fakes.random.draws, 2 * DefaultPlaceTries);
  EXPECT_FALSE(b.placerState().IsBusy);

  b.placerState().MaxPlaceTries = -5;
  EXPECT_EQ(effectivePlaceTries(b.placerState()), DefaultPlaceTries);
}

// What the spread does around the question, recorded.
struct Around {
  Board& b;
  std::vector<bool> calls = {};
  MorphemeSearch::AroundQuestion fn() {
    return [this](bool asking) {
      calls.push_back(asking);
      if (asking) {
        b.redrawAll();
        b.lockCanvas(false);
      } else {
        b.lockCanvas(true);
      }
    };
  }
};

TEST_F(PlacerTest, SearchAsksAtTheLimitAndStopsWhenDeclined) {
  // The only candidate (fallback draws) lies on an existing prefix.
  b.tiles.push_back({360, 198, "ab", 0xFFFF, 0xFF0000});
  b.placerState().MaxPlaceTries = 3;
  fakes.prompts.answerButton(AnsYes);
  fakes.prompts.answerButton(AnsNo);
  Around around{b};
  EXPECT_EQ(MorphemeSearch(b).find(morphemeBoxWidth(0xFFFF, "ver"), 1, 5, around.fn()), std::nullopt);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  const PromptRequest& first = fakes.prompts.asked[0];
  EXPECT_EQ(first.kind, PromptKind::StandardMessage);
  EXPECT_EQ(first.buttons, BtnYesNoCancel);
  EXPECT_EQ(first.icon, IconNone);
  EXPECT_EQ(first.title, "Kalvento");
  EXPECT_EQ(first.text, placeQuestionText(false, 1, 4));
  EXPECT_EQ(first.text, QString::fromUtf8("Ich habe 1 Morphem ohne Überdeckung platziert.\r\n\r\n"
                                          "Es ist schwierig, ausreichend freien Platz für das Anordnen der "
                                          "übrigen Morpheme zu finden.\r\n\r\nSoll ich noch einmal versuchen, "
                                          "die restlichen Morpheme (4) anzuordnen?"));
  EXPECT_TRUE(fakes.prompts.asked[1].text.startsWith(
      QString::fromUtf8("Ich habe es noch einmal probiert.\r\n\r\nIch habe jetzt 1 Morphem ohne")));
  EXPECT_EQ(fakes.random.draws, 2 * 6);
  EXPECT_EQ(b.tiles.size(), 1u);
  EXPECT_EQ(around.calls, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(b.locked);
  EXPECT_EQ(b.redraws, 2);
}

TEST_F(PlacerTest, SearchLimitOnAFreeAttempt) {
  b.placerState().MaxPlaceTries = 1;
  fakes.prompts.answerButton(AnsYes);
  Around around{b};
  EXPECT_TRUE(MorphemeSearch(b).find(37, 0, 1, around.fn()));  // Yes takes the free place at once
  EXPECT_TRUE(b.locked);                                       // painting suspended again after Yes
  EXPECT_EQ(around.calls, (std::vector<bool>{true, false}));

  fakes.prompts.answerButton(AnsCancel);
  EXPECT_EQ(MorphemeSearch(b).find(37, 0, 1, around.fn()), std::nullopt);
  EXPECT_EQ(fakes.prompts.asked.size(), 2u);
}

// The placers keep their grid from one call to the next. Each case puts two tiles down with
// the placer, changes the canvas behind its back and places one more: the first candidate
// the walk finds free must win, where a grid left from the last call would pick another.
TEST_F(PlacerTest, GridKeptBetweenCallsFollowsEveryChange) {
  // Stem candidates on W = H = 1000: x = |floor(r*1000 - 100)|, y = 380 for r = 0.5.
  auto drawX = [](int x) { return (x + 100) / 1000.0; };
  struct Case {
    const char* what;
    std::function<void(Board&)> change;
    std::vector<int> candidates;  // x of each try, in order
    int expected;
    bool appendOnly = false;  // a target that tells its layout version keeps it
  };
  const Case cases[] = {
      {"first tile moved", [](Board& s) { s.tiles[0].x = 150; }, {150, 400}, 400},
      {"last tile moved", [](Board& s) { s.tiles[1].x = 150; }, {150, 650}, 650},
      {"tile removed", [](Board& s) { s.tiles.erase(s.tiles.begin()); }, {400, 150}, 400},
      {"tile removed, another added",
       [](Board& s) {
         s.tiles.erase(s.tiles.begin());
         s.tiles.push_back({150, 380, "B", 255, 0});
       },
       {150, 400},
       400},
      {"tiles swapped, one moved",
       [](Board& s) {
         std::swap(s.tiles[0], s.tiles[1]);
         s.tiles[0].x = 150;
       },
       {150, 400, 650},
       650},
      {"tile added by someone else",
       [](Board& s) {
         s.tiles.push_back({150, 380, "B", 255, 0});
       },
       {150, 775},
       775,
       true},
      {"canvas cleared and refilled",
       [](Board& s) {
         s.tiles = {{150, 380, "B", 255, 0}, {775, 380, "B", 255, 0}};
       },
       {150, 775, 400},
       400},
      {"nothing changed", [](Board&) {}, {400, 650, 775}, 775, true},
  };
  // Each case with a target that cannot tell its layout version and with one that tells it.
  for (const bool tells : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(tells ? "version told" : "no version");
      Board s;
      s.placerState().MaxPlaceTries = 10;
      s.size = QSize(1000, 1000);
      if (tells) s.version = 7;
      for (int x : {400, 650}) {
        draws({drawX(x), 0.5});
        NoTilvexCollision2(s, 1, "A");
      }
      ASSERT_EQ(s.tiles.size(), 2u) << c.what;
      ASSERT_EQ(s.tiles[1].x, 650) << c.what;
      c.change(s);
      if (tells && !c.appendOnly) ++*s.version;
      int walk = -1;
      fakes.random.values.clear();
      for (int x : c.candidates) {
        if (walk < 0 && !checkOverlapInList(s, x, 380, x + TileBoxRight, 380 + TileBoxBottom)) walk = x;
        fakes.random.values.push_back(drawX(x));
        fakes.random.values.push_back(0.5);
      }
      ASSERT_EQ(walk, c.expected) << c.what;
      const size_t before = s.tiles.size();
      NoTilvexCollision2(s, 1, "C");
      ASSERT_EQ(s.tiles.size(), before + 1) << c.what;
      EXPECT_EQ(QPoint(s.tiles.back().x, s.tiles.back().y), QPoint(c.expected, 380)) << c.what;
    }
}

// Many searches with the canvas changed at random in between: no tile is ever placed on another.
TEST_F(PlacerTest, PlacementsAcrossChangingCallsNeverOverlap) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> r(0.0, 1.0);
  std::uniform_int_distribution<int> change(0, 5), pos(0, 500);
  b.size = QSize(600, 600);
  const int w = morphemeBoxWidth(0xFFFF, "ver");
  MorphemeSearch search(b);
  for (int round = 0; round < 600; ++round) {
    if (!b.tiles.empty()) {
      std::uniform_int_distribution<int> pick(0, int(b.tiles.size()) - 1);
      switch (change(gen)) {
        case 0:
          b.tiles[pick(gen)] = {pos(gen), pos(gen), "m", 0xFFFF, 0};
          break;  // moved
        case 1:
          b.tiles.erase(b.tiles.begin() + pick(gen));
          break;
        case 2:
          b.tiles.push_back({pos(gen), pos(gen), "o", 0xFFFF, 0});
          break;  // put back
        default:
          break;  // only the placer's own tiles
      }
    }
    if (b.tiles.size() > 30) b.tiles.erase(b.tiles.begin(), b.tiles.begin() + 15);
    fakes.random.values.clear();
    for (int i = 0; i < 4000; ++i) fakes.random.values.push_back(r(gen));
    search.sync();
    const std::optional<QPoint> p = search.find(w, 0, 1, {});
    ASSERT_TRUE(p);
    b.makeTile(p->x(), p->y(), "ver", 0xFFFF, 0xFF0000);
    search.placed(*p);
    Board others = b;
    others.tiles.pop_back();
    const Board::Made& t = b.tiles.back();
    ASSERT_FALSE(checkOverlapInList(others, t.x, t.y, t.x + w, t.y + TileBoxBottom)) << "round " << round;
  }
  EXPECT_TRUE(fakes.prompts.asked.empty());
}
