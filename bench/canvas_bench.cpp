// Placement and start-up costs of the main window's canvas.
#include "benchhome.h"
#include "rounds.h"

#include <benchmark/benchmark.h>

#include "../tests/support/placerreference.h"

#include "canvas/canvasops.h"
#include "fill/placer.h"
#include "mainwindow/mainwindow.h"
#include "platform/folders.h"
#include "platform/program.h"
#include "platform/programexit.h"
#include "platform/settingsarea.h"

#include <QApplication>
#include <QTemporaryDir>
#include <random>

using namespace kv;

namespace {

// Tiles scattered over a 1920 x 1000 canvas.
std::vector<QPoint> scatter(int n, unsigned seed = 1) {
  std::mt19937 g(seed);
  std::uniform_int_distribution<int> x(0, 1880), y(0, 970);
  std::vector<QPoint> v;
  for (int i = 0; i < n; ++i) v.emplace_back(x(g), y(g));
  return v;
}

struct PointsTarget : PlaceTarget {
  std::vector<QPoint> pts;
  int tileCount() const override { return int(pts.size()); }
  QPoint tileCorner(int i) const override { return pts[size_t(i)]; }
  QSize area() const override { return {1920, 1000}; }
  void makeTile(int x, int y, const QString&, quint32, quint32) override { pts.emplace_back(x, y); }
  int counter(int) const override { return 0; }
  void setCounter(int, int) override {}
  bool allInOrder() const override { return false; }
  int stemCount() const override { return 1; }
  QString stem(int) const override { return QStringLiteral("Haus"); }
  void redrawAll() override {}
  void lockCanvas(bool) override {}
  bool cancelRequested() const override { return false; }
  void setCancelRequested(bool) override {}
};

// One try of a placer: the overlap test of a candidate against every tile (the walk) or
// against the cell grid.
void BM_OverlapTestWalk(benchmark::State& state) {
  PointsTarget t;
  t.pts = scatter(int(state.range(0)));
  std::mt19937 g(2);
  std::uniform_int_distribution<int> x(0, 1880), y(0, 970);
  for (auto _ : state) {
    const int cx = x(g), cy = y(g);
    benchmark::DoNotOptimize(checkOverlapInList(t, cx, cy, cx + 38, cy + 25));
  }
}
BENCHMARK(BM_OverlapTestWalk)->Arg(100)->Arg(1000)->Arg(5000);

void BM_OverlapTestGrid(benchmark::State& state) {
  OverlapGrid grid;
  for (const QPoint& p : scatter(int(state.range(0)))) grid.add(p.x(), p.y());
  std::mt19937 g(2);
  std::uniform_int_distribution<int> x(0, 1880), y(0, 970);
  for (auto _ : state) {
    const int cx = x(g), cy = y(g);
    benchmark::DoNotOptimize(grid.meets(cx, cy, cx + 38, cy + 25));
  }
}
BENCHMARK(BM_OverlapTestGrid)->Arg(100)->Arg(1000)->Arg(5000);

// Placing 20 stems without overlap next to n tiles already on the canvas (the grid is built
// once per call, as the placers do).
void BM_PlaceTwentyStems(benchmark::State& state) {
  const auto base = scatter(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    PointsTarget t;
    t.placerState().MaxPlaceTries = 99000;
    t.pts = base;
    state.ResumeTiming();
    NoTilvexCollision(t, 20);
    benchmark::DoNotOptimize(t.pts.size());
  }
}
BENCHMARK(BM_PlaceTwentyStems)->Arg(0)->Arg(500)->Arg(1500)->Unit(benchmark::kMicrosecond);

// The whole load of the main window with the shipped word material and default settings:
// 20 stems without overlap and both home rows with five copies on each place.
void BM_StartUpFill(benchmark::State& state) {
  // A word file missing at start-up must not end the benchmark.
  struct KeepRunning : IProgramExit {
    void exitNow(int) override {}
  } keepRunning;
  setProgramExit(&keepRunning);
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    folders::resetForTests();
    settingsarea::reload();
    program().reset();
    state.ResumeTiming();
    {
      MainWindow w;
      w.setCommandLine({});
      w.prepare();
      benchmark::DoNotOptimize(w.board().MorphemeColl.Count());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  setProgramExit(nullptr);
}
BENCHMARK(BM_StartUpFill)->Unit(benchmark::kMillisecond)->Iterations(rounds(20));

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("KALVENTO_HOME")) qputenv("KALVENTO_HOME", KV_SOURCE_DIR "/data");
  const BenchHome home;
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
