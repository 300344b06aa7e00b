// Costs of filling and arranging the canvas: the largest refill the options allow and a spread
// of many tiles, both on the real canvas state (tiles measured and drawn into the canvas
// picture) without a window.
#include "benchhome.h"
#include "rounds.h"

#include <benchmark/benchmark.h>

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "core/settingsstore.h"
#include "fill/fillapi.h"
#include "fill/fillmath.h"
#include "fill/fillops.h"
#include "fill/homerows.h"
#include "fill/placer.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/windowfillhost.h"
#include "platform/program.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <random>

using namespace kv;

namespace {

// Each benchmark's host holds the board and the word material it fills: every run starts
// with fresh ones.
struct BenchHost : HeadlessFillHost {
  CanvasState& board() const override { return board_; }
  WordsState& words() const override { return words_; }
  mutable CanvasState board_;
  mutable WordsState words_;
  QSize size{1024, 705};
  QString count = QStringLiteral("999");
  QSize area() const override { return size; }
  QString countBoxText() const override { return count; }
};

// Declines every question, so a search that runs out of room ends instead of waiting.
struct DeclineAll : IPrompts {
  PromptAnswer ask(const PromptRequest&) override {
    PromptAnswer a;
    a.button = AnsNo;
    return a;
  }
};

void prepare(BenchHost& host) {
  program().reset();
  HomeRows& h = host.homeRows();
  WordsState& w = host.words();
  for (int i = 0; i < 235; ++i) w.TilvexList.add(QStringLiteral("stamm%1").arg(i));
  for (int i = 0; i < HomeRows::Places; ++i) {
    w.PrefixList.add(QStringLiteral("pre%1").arg(i));
    w.SuffixList.add(QStringLiteral("suf%1").arg(i));
    h.PrefixLeftColl << homePrefixX(i);
    h.PrefixTopColl << 5;
    h.PrefixTextColl << QStringLiteral("pre%1").arg(i);
    h.SuffixLeftColl << homeSuffixX(i);
    h.SuffixTopColl << 580;
    h.SuffixTextColl << QStringLiteral("suf%1").arg(i);
  }
  settings().setCheck(QStringLiteral("NoOverlapOnStart"), 0);
  settings().setCheck(QStringLiteral("FillAffix"), 1);
  settings().setText(QStringLiteral("NumAffixToFill"), QStringLiteral("99"));
}

// 999 stems (the count box's most) and the home rows with 99 copies each (the options' most):
// 4,999 tiles.
void BM_Refill999StemsMaxAffixCopies(benchmark::State& state) {
  BenchHost host;
  prepare(host);
  for (auto _ : state) {
    Refill(host);
    benchmark::DoNotOptimize(host.board().MorphemeColl.Count());
  }
  state.counters["tiles"] = host.board().MorphemeColl.Count();
}
BENCHMARK(BM_Refill999StemsMaxAffixCopies)->Unit(benchmark::kMillisecond);

// Room for `n` tiles at the same density as 5,000 tiles on 8000 x 5000 pixels (never less).
QSize roomFor(int n) {
  const double f = std::max(1.0, std::sqrt(n / 5000.0));
  return QSize(int(8000 * f), int(5000 * f));
}

// Tiles of every kind scattered over the top left of the canvas.
void scatter(CanvasState& board, int n, std::mt19937& g) {
  std::uniform_int_distribution<int> x(0, 1900), y(0, 1000), kind(0, 2);
  ClearCanvas(board);
  for (int i = 0; i < n; ++i) {
    const int k = kind(g);
    CanvasDrawTilvex(board, x(g), y(g), QStringLiteral("wort%1").arg(i % 300), backOfKind(k), textOfKind(k));
  }
  board.counters.recount(board.MorphemeColl);
}

// Scatters `n` tiles before each run (untimed) and spreads them with the host.
void spreadRuns(benchmark::State& state, FillHost& host, int n) {
  std::mt19937 g(7);
  int placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scatter(host.board(), n, g);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    SpreadAllMorpheme(host, false);
    // The window runs the spread's steps from its event loop; a host without one is done here.
    while (fillBusy(host)) QCoreApplication::processEvents();
    placed = host.board().MorphemeColl.Count();
  }
  state.counters["tiles"] = placed;
}

// A headless host prepared for a spread of `n` tiles, in room for all of them, whose
// questions are declined while it lives.
struct SpreadHost {
  explicit SpreadHost(int n) {
    prepare(host);
    setPrompts(&decline);
    host.size = roomFor(n);
  }
  ~SpreadHost() { setPrompts(nullptr); }
  BenchHost host;
  DeclineAll decline;
};

// Every tile placed anew without overlap; the room is large enough for all of them. The tiles
// are scattered once; each run spreads them again, which takes every tile off and lays it anew
// as the first spread did. One spread before the timing, as the baseline runs once before its
// own. With a second argument of 1 the undo ring holds every tile (as after an undo step), so
// the spread lays copies and leaves the held tiles where they were.
//
// The spread grows with the number of tiles as the plain grid does (0.64, 5.4 and 54.6 ms for
// 500, 5,000 and 50,000 tiles in one run, the plain grid with drawing 1.0, 8.2 and 35.5 ms):
// where it is slower, at many tiles, the difference is the real tiles it moves (shared objects
// on the heap, taken off and given back to the canvas's collection, whose layout version the
// search checks between steps so that the learner may act meanwhile), which the plain way,
// holding bare corners, has no need of.
void BM_SpreadAllTiles(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool held = state.range(1) != 0;
  SpreadHost spread(n);
  BenchHost& host = spread.host;
  std::mt19937 g(7);
  scatter(host.board(), n, g);
  SpreadAllMorpheme(host, false);
  std::vector<TileRef> ring;
  for (auto _ : state) {
    if (held) {
      state.PauseTiming();
      ring = host.board().MorphemeColl.tiles();
      state.ResumeTiming();
    }
    SpreadAllMorpheme(host, false);
  }
  state.counters["tiles"] = host.board().MorphemeColl.Count();
}
BENCHMARK(BM_SpreadAllTiles)
    ->ArgsProduct({{500, 5000, 50000}, {0}})
    ->Args({5000, 1})
    ->ArgNames({"tiles", "held"})
    ->Unit(benchmark::kMillisecond);

// The baseline of the spread: the same placement done plainly, in the same run. The tiles in
// the same order, each drawn a place by the same rule from the same random numbers (the
// folded draw, the kind's box width, the 39 x 26 box of every tile placed) and tested against
// a flat grid of 64-pixel cells, each the head of a chain of the corners placed in it (one
// array of heads, one of links: no allocation per cell); no tiles, no canvas, no window.
// Before the timing both run once from the same seed and must give every tile the same place
// (and, drawing, the same picture to the pixel).
//
// The program's spread ends with the canvas picture drawn anew, which the learner sees; the
// baseline with drawing does the same closing work plainly: it fills an image of the picture's
// size and, with one painter, draws each tile that falls in it (box, border, text, in the
// tile's size, colours and font), as a plain QPainter loop does it. The baseline of placement
// alone stays beside it for the record.
struct PlainTile {
  QString text;
  int kind;
  int extent;  // the drawn box's width, measured once as the program's tiles are
  QColor back, fore;
};

std::vector<QPoint> plainSpread(const std::vector<PlainTile>& tiles, QSize area) {
  constexpr int cell = 64;
  // Places lie in 0 .. extent + 100 (x) and -2 .. extent + 100 (y): one cell of margin each way.
  const int cols = (area.width() + 100) / cell + 3, rows = (area.height() + 100) / cell + 3;
  std::vector<int> head(size_t(cols) * size_t(rows), -1);
  std::vector<int> link;  // the corner placed before this one in its cell, -1 for none
  link.reserve(tiles.size());
  std::vector<QPoint> out;
  out.reserve(tiles.size());
  auto cellOf = [](int v) { return (v + cell) / cell; };  // v >= -cell
  auto meets = [&](int x, int y, int x2, int y2) {
    for (int cy = cellOf(std::max(y - TileBoxBottom, -cell)), cy2 = std::min(cellOf(y2), rows - 1); cy <= cy2; ++cy)
      for (int cx = cellOf(std::max(x - TileBoxRight, -cell)), cx2 = std::min(cellOf(x2), cols - 1); cx <= cx2; ++cx)
        for (int i = head[size_t(cy) * size_t(cols) + size_t(cx)]; i >= 0; i = link[size_t(i)])
          if (candidateMeetsTile(out[size_t(i)].x(), out[size_t(i)].y(), x, y, x2, y2)) return true;
    return false;
  };
  for (const PlainTile& t : tiles) {
    const int w = morphemeBoxWidth(backOfKind(t.kind), t.text);
    int x = 0, y = 0;
    do {
      x = fill::foldedPlace(rng().next(), area.width(), 40);
      y = fill::foldedPlace(rng().next(), area.height(), 100) - 2;
    } while (meets(x, y, x + w, y + TileBoxBottom));
    int& first = head[size_t(cellOf(y)) * size_t(cols) + size_t(cellOf(x))];
    link.push_back(first);
    first = int(out.size());
    out.push_back(QPoint(x, y));
  }
  return out;
}

// Draws the placed tiles that fall in the picture, with one painter, after filling it.
void plainDraw(const std::vector<PlainTile>& tiles, const std::vector<QPoint>& at, QImage& picture) {
  static const QFont font = canvasFont();
  picture.fill(toQColor(CanvasBack));
  QPainter p(&picture);
  p.setFont(font);
  const QRect shown = picture.rect();
  const QColor frame(Qt::white);
  // The text's baseline below the box's top: drawn at a point, no layout in a rectangle.
  const int baseline = 5 + QFontMetrics(font).ascent();
  for (size_t i = 0; i < tiles.size(); ++i) {
    const PlainTile& t = tiles[i];
    const QRect box(at[i], QSize(t.extent + 1, MorphemeTile::Height + 1));
    if (!box.intersects(shown)) continue;
    p.fillRect(box, t.back);
    p.setPen(frame);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(t.fore);
    p.drawText(box.left() + 2, box.top() + baseline, t.text);
  }
}

std::vector<PlainTile> tilesOf(const CanvasState& board) {
  std::vector<PlainTile> t;
  for (int i = 1; i <= board.MorphemeColl.Count(); ++i) {
    const auto& tile = board.MorphemeColl.Item(i);
    const int k = tile->kind();
    t.push_back({tile->txt(), k, tile->Extent(), toQColor(fill::backOfKind(k)), toQColor(fill::foreOfKind(k))});
  }
  return t;
}

std::vector<QPoint> cornersOf(const CanvasState& board) {
  std::vector<QPoint> c;
  for (int i = 1; i <= board.MorphemeColl.Count(); ++i) {
    const auto& tile = board.MorphemeColl.Item(i);
    c.push_back(QPoint(tile->xLeft(), tile->yTop()));
  }
  return c;
}

// With a second argument of 1 the baseline also draws the picture, as the spread ends.
void BM_SpreadAllTilesPlainGrid(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool draws = state.range(1) != 0;
  SpreadHost spread(n);
  BenchHost& host = spread.host;
  std::mt19937 g(7);
  scatter(host.board(), n, g);
  const std::vector<PlainTile> tiles = tilesOf(host.board());
  seedRandom(99);
  SpreadAllMorpheme(host, false);
  const std::vector<QPoint> program = cornersOf(host.board());
  seedRandom(99);
  const std::vector<QPoint> plain = plainSpread(tiles, host.size);
  if (plain != program) {
    state.SkipWithError("the plain spread places the tiles elsewhere than the program");
    return;
  }
  QImage picture(host.board().surface.size(), QImage::Format_RGB32);
  plainDraw(tiles, plain, picture);
  if (draws && picture != host.board().surface.image()) {
    state.SkipWithError("the plain drawing shows another picture than the program's");
    return;
  }
  for (auto _ : state) {
    const std::vector<QPoint> at = plainSpread(tiles, host.size);
    if (draws) plainDraw(tiles, at, picture);
    benchmark::DoNotOptimize(at.data());
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.counters["tiles"] = double(tiles.size());
}
BENCHMARK(BM_SpreadAllTilesPlainGrid)
    ->ArgsProduct({{500, 5000, 50000}, {0, 1}})
    ->ArgNames({"tiles", "draws"})
    ->Unit(benchmark::kMillisecond);

// The same in the shown main window, with its progress bar, painting lock and event passes.
// The window keeps its usual size; only the room the placers search is as large as above
// (tiles beyond the canvas are drawn nowhere).
struct RoomyWindowHost : WindowFillHost {
  using WindowFillHost::WindowFillHost;
  QSize room;
  QSize area() const override { return room; }
};

void BM_SpreadAllTilesInWindow(benchmark::State& state) {
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
  qputenv("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  program().reset();
  auto w = std::make_unique<MainWindow>();
  w->setCommandLine({});
  w->prepare();
  w->resize(1024, 705);
  w->show();
  QCoreApplication::processEvents();
  settings().setCheck(QStringLiteral("NoOverlapOnStart"), 0);
  DeclineAll decline;
  setPrompts(&decline);
  RoomyWindowHost host(*w);
  const int n = int(state.range(0));
  host.room = roomFor(n);
  spreadRuns(state, host, n);
  setPrompts(nullptr);
  w.reset();
  program().reset();
}
BENCHMARK(BM_SpreadAllTilesInWindow)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(rounds(3));

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const BenchHome home;
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
