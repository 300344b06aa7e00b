// How fast the copying exercise prepares its words: the real-word, scramble, made-up-word and
// letter-mix generators making the default count (10) from the canvas of a fresh start (the
// first 20 stems, prefixes and suffixes), against the program's default dictionary and
// against Debian's full German list (package wngerman). Beside them, the same real-word
// generation with a plain per-entry loop over the dictionary as its look-up, as the list
// control of old answered it, and with the best plain look-up: the folded entries sorted
// once and halved.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKALVENTO_BUILD_BENCH=ON
//   cmake --build build-bench --target copying_bench && ./build-bench/bench/copying_bench
#include "canvas/tilekind.h"
#include "platform/random.h"
#include "words/generators.h"
#include "words/wordsets.h"

#include "rounds.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using kv::words::TileText;
using kv::words::WordSet;
using kv::words::WorkLists;

const QString kDefault = QStringLiteral(KV_SOURCE_DIR "/data/facit/Hauptbausteine.lex");
const QString kDebian = QStringLiteral("/usr/share/dict/ngerman");

const QString& dictionaryPath(int which) { return which == 0 ? kDefault : kDebian; }

const WordSet& dictionary(int which) {
  static std::map<int, std::unique_ptr<WordSet>> sets;
  auto& s = sets[which];
  if (!s) {
    s = std::make_unique<WordSet>();
    s->addAll(kv::ReadWordFile(dictionaryPath(which)));
  }
  return *s;
}

QStringList firstLines(const QString& path, int n) { return kv::ReadWordFile(path).mid(0, n); }

// The canvas after a start: 20 stems of the default list and the home rows of 20 prefixes
// and 20 suffixes.
const std::vector<TileText>& canvas() {
  static const std::vector<TileText> tiles = [] {
    std::vector<TileText> t;
    for (const QString& s : firstLines(QStringLiteral(KV_SOURCE_DIR "/data/text/Hauptbausteine.Txt"), 20))
      t.push_back({s, kv::StemBack});
    for (const QString& p : firstLines(QStringLiteral(KV_SOURCE_DIR "/data/affix/prefix.afx"), 20))
      t.push_back({p, kv::PrefixBack});
    for (const QString& x : firstLines(QStringLiteral(KV_SOURCE_DIR "/data/affix/suffix.afx"), 20))
      t.push_back({x, kv::SuffixBack});
    return t;
  }();
  return tiles;
}

bool available(benchmark::State& state) {
  if (QFileInfo(dictionaryPath(int(state.range(0)))).isFile()) return true;
  state.SkipWithError("dictionary missing (install the package wngerman for the full list)");
  return false;
}

struct Lists {
  WordSet p, s, x;
  WorkLists work{p, s, x};
};

template <class Run>
void generate(benchmark::State& state, Run run) {
  if (!available(state)) return;
  const WordSet& dict = dictionary(int(state.range(0)));
  kv::seedRandom(12345);
  long made = 0, draws = 0;
  for (auto _ : state) {
    Lists l;
    WordSet out(WordSet::Order::Sorted);
    const auto r = run(l, dict, out);
    made += out.count();
    draws += r.draws;
    benchmark::DoNotOptimize(out.count());
  }
  state.counters["words"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
  state.counters["draws"] = benchmark::Counter(double(draws), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) == 0 ? "Hauptbausteine.lex" : "ngerman");
}

void BM_RealWords(benchmark::State& state) {
  generate(state, [](Lists& l, const WordSet& dict, WordSet& out) {
    kv::words::FillWorkListsReal(canvas(), l.work);
    return kv::words::RealWords(10, l.work, dict, out, kv::rng(), {}).run();
  });
}

void BM_Scrambles(benchmark::State& state) {
  generate(state, [](Lists& l, const WordSet& dict, WordSet& out) {
    kv::words::FillWorkListsReal(canvas(), l.work);
    return kv::words::Scrambles(10, l.work, dict, out, kv::rng(), {}).run();
  });
}

void BM_MadeUpWords(benchmark::State& state) {
  generate(state, [](Lists& l, const WordSet& dict, WordSet& out) {
    kv::words::FillWorkListsPseudo(canvas(), l.work, false);
    return kv::words::PseudoWords(10, l.work, dict, out, kv::rng(), [] { return true; }, {}).run();
  });
}

void BM_LetterMix(benchmark::State& state) {
  generate(state, [](Lists& l, const WordSet&, WordSet& out) {
    kv::words::FillWorkListsLetterMix(canvas(), l.work, kv::rng());
    return kv::words::LetterMix(10, l.work, out, [] { return 23; }, kv::rng(), {}).run();
  });
}

// A canvas that yields no word at all: the attempt limit ends the generation.
void BM_RealWordsHopeless(benchmark::State& state) {
  static const std::vector<TileText> tiles = {{"xq", kv::StemBack}, {"zz", kv::PrefixBack}, {"yy", kv::SuffixBack}};
  generate(state, [](Lists& l, const WordSet& dict, WordSet& out) {
    kv::words::FillWorkListsReal(tiles, l.work);
    return kv::words::RealWords(10, l.work, dict, out, kv::rng(), {}).run();
  });
}

// The same draws as BM_RealWords, each candidate looked up by walking the dictionary entry
// by entry (whole word, case ignored, against the entries folded once before the timing),
// the words kept in a plain list and sorted at the end. Before the timing both ways run once
// from the same seed and must make the same words.
template <class Known>
QStringList realWordsPlain(Known known) {
  Lists l;
  kv::words::FillWorkListsReal(canvas(), l.work);
  auto pick = [](const WordSet& s) {
    const double r = kv::rng().next();  // drawn for an empty list too, as the generator does
    const int n = s.count();
    return n == 0 ? QString() : s.at(std::clamp(int(r * n), 0, n - 1));
  };
  QStringList out, outFolded;
  for (int draw = 0; out.size() < 10 && draw < kv::words::AttemptLimit(10); ++draw) {
    const QString p = pick(l.p), s = pick(l.s), x = pick(l.x);
    const QString word = p + s + x;
    const QString f = WordSet::fold(word);
    if (known(f) && !outFolded.contains(f)) {
      out << word;
      outFolded << f;
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const QString& a, const QString& b) { return WordSet::collate(a, b) < 0; });
  return out;
}

QStringList realWordsPlainLoop(const std::vector<QString>& folded) {
  return realWordsPlain([&](const QString& f) { return std::find(folded.begin(), folded.end(), f) != folded.end(); });
}

// The best plain alternative: the folded entries sorted once before the timing, each
// candidate looked up by halving.
QStringList realWordsSortedLookup(const std::vector<QString>& sorted) {
  return realWordsPlain([&](const QString& f) { return std::binary_search(sorted.begin(), sorted.end(), f); });
}

template <class Make>
void plainRealWords(benchmark::State& state, bool sorted, Make make) {
  if (!available(state)) return;
  const WordSet& dict = dictionary(int(state.range(0)));
  std::vector<QString> folded;
  folded.reserve(size_t(dict.count()));
  for (int i = 0; i < dict.count(); ++i) folded.push_back(WordSet::fold(dict.at(i)));
  if (sorted) std::sort(folded.begin(), folded.end());
  {
    kv::seedRandom(4711);
    const QStringList plain = make(folded);
    kv::seedRandom(4711);
    Lists l;
    WordSet out(WordSet::Order::Sorted);
    kv::words::FillWorkListsReal(canvas(), l.work);
    kv::words::RealWords(10, l.work, dict, out, kv::rng(), {}).run();
    if (plain != out.toStringList()) {
      state.SkipWithError("the plain loop and the generator made different words");
      return;
    }
  }
  kv::seedRandom(12345);
  long made = 0;
  for (auto _ : state) {
    const QStringList out = make(folded);
    made += out.size();
    benchmark::DoNotOptimize(out.size());
  }
  state.counters["words"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) == 0 ? "Hauptbausteine.lex" : "ngerman");
}

void BM_RealWordsPlainLoop(benchmark::State& state) { plainRealWords(state, false, realWordsPlainLoop); }
void BM_RealWordsSortedLookup(benchmark::State& state) { plainRealWords(state, true, realWordsSortedLookup); }

}  // namespace

BENCHMARK(BM_RealWords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scrambles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MadeUpWords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetterMix)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealWordsHopeless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealWordsPlainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(rounds(3));
BENCHMARK(BM_RealWordsSortedLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
