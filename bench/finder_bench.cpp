// How the word finder's search scales to a full German dictionary: Debian's "ngerman" word
// list (package wngerman, about 356,000 words) searched for every stem of the shipped stem
// lists (about 500), and for all shipped prefixes and the word-class endings, by the
// one-walk search and by the plain per-entry walk it replaces (one walk per stem, one
// comparison per term). Both must give the same words; the bench stops with an error if not.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKALVENTO_BUILD_BENCH=ON
//   cmake --build build-bench --target finder_bench && ./build-bench/bench/finder_bench
#include "finder/finderreference.h"
#include "finder/findersearch.h"
#include "platform/textcodec.h"
#include "words/wordset.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

using namespace kv;
using namespace kv::finder;

const QString kDictionary = QStringLiteral("/usr/share/dict/ngerman");

const words::WordSet* dictionary() {
  static words::WordSet* lex = [] {
    auto* set = new words::WordSet;
    if (QFileInfo(kDictionary).isFile()) set->addAll(text::readLines(kDictionary));
    return set;
  }();
  return lex->isEmpty() ? nullptr : lex;
}

// The walk's dictionary: the entries with their case forms made once, as a plain search
// would keep them, so the walk allocates nothing per comparison.
const reference::Dictionary& walkDictionary() {
  static const words::WordSet none;
  static const reference::Dictionary ref(dictionary() ? *dictionary() : none);
  return ref;
}

QStringList linesOf(const QString& folder, const QStringList& patterns) {
  QStringList out;
  for (const QFileInfo& f : QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name))
    for (const QString& l : text::readLines(f.filePath()))
      if (!text::trimBlanks(l).isEmpty()) out << text::trimBlanks(l);
  return out;
}

// Every stem of the shipped stem lists, in list order, repeats included as a learner who
// marks everything would search them.
const QStringList& stems() {
  static const QStringList s = linesOf(QStringLiteral(KV_SOURCE_DIR "/data/text"), {QStringLiteral("*.txt"), QStringLiteral("*.Txt")});
  return s;
}
const QStringList& prefixes() {
  static const QStringList s = linesOf(QStringLiteral(KV_SOURCE_DIR "/data/affix"), {QStringLiteral("prefix.afx")});
  return s;
}

struct Quiet : SearchListener {};

template <class Run>
void measure(benchmark::State& state, Run run) {
  const words::WordSet* lex = dictionary();
  if (!lex) {
    state.SkipWithError("no /usr/share/dict/ngerman (package wngerman)");
    return;
  }
  int found = 0;
  for (auto _ : state) {
    FoundWords f;
    run(*lex, f);
    found = f.count();
    benchmark::DoNotOptimize(found);
  }
  state.counters["words"] = found;
  state.counters["dictionary"] = lex->count();
}

void BM_StemSearch(benchmark::State& state) {
  const QStringList terms = stems().mid(0, int(state.range(0)));
  state.counters["stems"] = terms.size();
  Quiet q;
  measure(state, [&](const words::WordSet& lex, FoundWords& f) { searchStems(lex, terms, f, q); });
}

void BM_StemSearchPerEntryWalk(benchmark::State& state) {
  const QStringList terms = stems().mid(0, int(state.range(0)));
  state.counters["stems"] = terms.size();
  const reference::Dictionary& ref = walkDictionary();  // made before the timing
  measure(state, [&](const words::WordSet&, FoundWords& f) { reference::stemSearch(ref, terms, f); });
}

void BM_PrefixSearch(benchmark::State& state) {
  Quiet q;
  state.counters["prefixes"] = prefixes().size();
  measure(state, [&](const words::WordSet& lex, FoundWords& f) { searchPrefixes(lex, prefixes(), f, q); });
}

void BM_PrefixSearchPerEntryWalk(benchmark::State& state) {
  state.counters["prefixes"] = prefixes().size();
  const reference::Dictionary& ref = walkDictionary();  // made before the timing
  measure(state, [&](const words::WordSet&, FoundWords& f) { reference::prefixSearch(ref, prefixes(), f); });
}

void BM_WordClassEndings(benchmark::State& state) {
  Quiet q;
  measure(state, [&](const words::WordSet& lex, FoundWords& f) { searchSuffixes(lex, {}, true, true, f, q); });
}

void BM_WordClassEndingsPerEntryWalk(benchmark::State& state) {
  const reference::Dictionary& ref = walkDictionary();  // made before the timing
  measure(state, [&](const words::WordSet&, FoundWords& f) { reference::suffixSearch(ref, {}, true, true, f); });
}

// The two searches must agree word for word before their times mean anything.
void BM_SameWords(benchmark::State& state) {
  const words::WordSet* lex = dictionary();
  if (!lex) {
    state.SkipWithError("no /usr/share/dict/ngerman (package wngerman)");
    return;
  }
  for (auto _ : state) {
    Quiet q;
    FoundWords fast, slow;
    searchStems(*lex, stems(), fast, q);
    reference::stemSearch(walkDictionary(), stems(), slow);
    FoundWords fastP, slowP;
    searchPrefixes(*lex, prefixes(), fastP, q);
    reference::prefixSearch(walkDictionary(), prefixes(), slowP);
    FoundWords fastS, slowS;
    searchSuffixes(*lex, {}, true, true, fastS, q);
    reference::suffixSearch(walkDictionary(), {}, true, true, slowS);
    if (fast.words() != slow.words() || fastP.words() != slowP.words() || fastS.words() != slowS.words())
      state.SkipWithError("the searches differ");
    state.counters["stem words"] = fast.count();
  }
}

}  // namespace

BENCHMARK(BM_StemSearch)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StemSearchPerEntryWalk)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixSearchPerEntryWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordClassEndings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordClassEndingsPerEntryWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameWords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
