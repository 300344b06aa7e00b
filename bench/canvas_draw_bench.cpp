// Redrawing a full canvas: 5,000 tiles cleared and painted again in collection order, as
// every filter change, removal and undo does. A frame is about 16 ms.
#include <benchmark/benchmark.h>

#include "canvas/canvasops.h"
#include "platform/program.h"
#include "platform/random.h"

#include <QApplication>

using namespace kv;

namespace {
void fill(int count) {
  program().reset();
  auto& s = canvasState();
  s.surface.resize(QSize(1920, 1080));
  seedRandom(4711);
  static const char* words[] = {"lauf", "ver", "ung", "Hausmeister", "zusammen", "keit", "spiel", "ab"};
  for (int i = 0; i < count; ++i) {
    const int kind = rng().below(3);
    CanvasDrawTilvex(rng().below(1850), rng().below(1050), QString::fromLatin1(words[rng().below(8)]),
                     backOfKind(kind), textOfKind(kind));
    s.counters.addOne(kind);
  }
  s.surface.image();
}

void BM_RedrawAllTiles(benchmark::State& state) {
  fill(int(state.range(0)));
  for (auto _ : state) {
    CanvasRedrawAll();
    benchmark::DoNotOptimize(canvasState().surface.image().constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedrawAllTiles)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RedrawOneKind(benchmark::State& state) {
  fill(int(state.range(0)));
  for (auto _ : state) {
    RecallFilter(KindPrefix);
    benchmark::DoNotOptimize(canvasState().surface.image().constBits());
  }
}
BENCHMARK(BM_RedrawOneKind)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_HitTestLastTile(benchmark::State& state) {
  fill(int(state.range(0)));
  const auto& last = canvasState().MorphemeColl.Item(canvasState().MorphemeColl.Count());
  const int x = last->xLeft() + 1, y = last->yTop() + 1;
  for (auto _ : state) benchmark::DoNotOptimize(TypeOfSelectedTilvex(x, y));
}
BENCHMARK(BM_HitTestLastTile)->Arg(5000)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
