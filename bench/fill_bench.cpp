// Costs of filling and arranging the canvas: the largest refill the options allow and a spread
// of many tiles, both on the real canvas state (tiles measured and drawn into the canvas
// picture) without a window.
#include <benchmark/benchmark.h>

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "platform/program.h"
#include "core/settingsstore.h"
#include "fill/fillapi.h"
#include "fill/fillops.h"
#include "fill/homerows.h"
#include "fill/placer.h"
#include "platform/prompts.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <random>

using namespace kv;

namespace {

struct BenchHost : HeadlessFillHost {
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

void prepare() {
  program().reset();
  auto& w = wordsState();
  for (int i = 0; i < 235; ++i) w.TilvexList.add(QStringLiteral("stamm%1").arg(i));
  HomeRows& h = homeRows();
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
  prepare();
  BenchHost host;
  for (auto _ : state) {
    Refill(host);
    benchmark::DoNotOptimize(canvasState().MorphemeColl.Count());
  }
  state.counters["tiles"] = canvasState().MorphemeColl.Count();
}
BENCHMARK(BM_Refill999StemsMaxAffixCopies)->Unit(benchmark::kMillisecond);

// Every tile placed anew without overlap; the window is large enough for all of them.
void BM_SpreadAllTiles(benchmark::State& state) {
  prepare();
  DeclineAll decline;
  setPrompts(&decline);
  BenchHost host;
  host.size = QSize(8000, 5000);
  const int n = int(state.range(0));
  std::mt19937 g(7);
  std::uniform_int_distribution<int> x(0, 1900), y(0, 1000), kind(0, 2);
  int placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearCanvas();
    for (int i = 0; i < n; ++i) {
      const int k = kind(g);
      CanvasDrawTilvex(x(g), y(g), QStringLiteral("wort%1").arg(i % 300), backOfKind(k), textOfKind(k));
    }
    canvasState().counters.recount(canvasState().MorphemeColl);
    state.ResumeTiming();
    SpreadAllMorpheme(host, false);
    placed = canvasState().MorphemeColl.Count();
  }
  state.counters["tiles"] = placed;
  setPrompts(nullptr);
}
BENCHMARK(BM_SpreadAllTiles)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
