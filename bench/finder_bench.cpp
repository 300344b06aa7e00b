// How the word finder's search scales to a full German dictionary: Debian's "ngerman" word
// list (package wngerman, about 356,000 words) searched for every stem of the shipped stem
// lists (about 500), and for all shipped prefixes and the word-class endings, by the
// one-walk search and by the plain per-entry walk it replaces (one walk per stem, one
// comparison per term). Both must give the same words; the bench stops with an error if not.
// The found-word list (a word set filling with addNew) is timed beside a plain QSet of the
// upper-case forms doing the same adds.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKALVENTO_BUILD_BENCH=ON
//   cmake --build build-bench --target finder_bench && ./build-bench/bench/finder_bench
#include "../tests/support/finderreference.h"
#include "finder/findersearch.h"
#include "platform/textcodec.h"
#include "words/wordset.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringMatcher>

#include <algorithm>
#include <utility>
#include <vector>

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
  static const QStringList s =
      linesOf(QStringLiteral(KV_SOURCE_DIR "/data/text"), {QStringLiteral("*.txt"), QStringLiteral("*.Txt")});
  return s;
}
const QStringList& prefixes() {
  static const QStringList s = linesOf(QStringLiteral(KV_SOURCE_DIR "/data/affix"), {QStringLiteral("prefix.afx")});
  return s;
}

struct Quiet : SearchListener {};

// A search run to its end at once, as the finder's steps run it piece by piece: false when
// the listener stopped it at once.
bool runToEnd(DictionarySearch search, words::WordSet& found, SearchListener& listener) {
  while (!search.step(found, listener)) {
  }
  return !search.stopped();
}

// The dictionary, or nothing when it is missing (the benchmark then says why).
const words::WordSet* dictionaryOrSkip(benchmark::State& state) {
  const words::WordSet* lex = dictionary();
  if (!lex) state.SkipWithError("no /usr/share/dict/ngerman (package wngerman)");
  return lex;
}

template <class Run>
void measure(benchmark::State& state, Run run) {
  const words::WordSet* lex = dictionaryOrSkip(state);
  if (!lex) return;
  int found = 0;
  for (auto _ : state) {
    words::WordSet f;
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
  measure(state, [&](const words::WordSet& lex, words::WordSet& f) {
    runToEnd(DictionarySearch::forStems(lex, terms), f, q);
  });
}

void BM_StemSearchPerEntryWalk(benchmark::State& state) {
  const QStringList terms = stems().mid(0, int(state.range(0)));
  state.counters["stems"] = terms.size();
  const reference::Dictionary& ref = walkDictionary();  // made before the timing
  measure(state, [&](const words::WordSet&, words::WordSet& f) { reference::stemSearch(ref, terms, f); });
}

// The best plain alternative for stems: the dictionary's upper-case forms in one text, each
// ended by a line break, searched once per stem with a QStringMatcher (Boyer-Moore), each hit
// taken to its entry by halving the entries' starts. Made before the timing; it must find
// what the program finds, in its order.
struct JoinedDictionary {
  QString text;
  std::vector<qsizetype> starts;
};
const JoinedDictionary& joinedDictionary() {
  static const JoinedDictionary j = [] {
    JoinedDictionary out;
    for (const QString& u : walkDictionary().upper) {
      out.starts.push_back(out.text.size());
      out.text += u;
      out.text += u'\n';
    }
    return out;
  }();
  return j;
}

void stemSearchJoined(const QStringList& terms, words::WordSet& found) {
  const JoinedDictionary& j = joinedDictionary();
  const QStringList& entries = walkDictionary().words;
  for (const QString& stem : terms) {
    const QStringMatcher matcher(text::ucase(stem));
    qsizetype last = -1;
    for (qsizetype at = matcher.indexIn(j.text, 0); at >= 0; at = matcher.indexIn(j.text, at + 1)) {
      const qsizetype entry = std::upper_bound(j.starts.begin(), j.starts.end(), at) - j.starts.begin() - 1;
      if (entry == last) continue;
      last = entry;
      found.addNew(entries[entry]);
    }
  }
}

void BM_StemSearchJoinedText(benchmark::State& state) {
  const QStringList terms = stems().mid(0, int(state.range(0)));
  state.counters["stems"] = terms.size();
  if (const words::WordSet* lex = dictionary()) {
    Quiet q;
    words::WordSet program, plain;
    runToEnd(DictionarySearch::forStems(*lex, terms), program, q);
    stemSearchJoined(terms, plain);
    if (program.toStringList() != plain.toStringList()) {
      state.SkipWithError("the joined-text search finds other words");
      return;
    }
  }
  (void)joinedDictionary();  // made before the timing
  measure(state, [&](const words::WordSet&, words::WordSet& f) { stemSearchJoined(terms, f); });
}

// The best plain alternative for prefixes: the entries' lower-case forms sorted once (before
// the timing), each prefix's words the sorted range that begins with it, the hits handed out
// in the dictionary's order as the program hands them out. The program does not keep such an
// index: it would be a second copy of the dictionary (356,000 strings), made anew at each load
// of a dictionary for a search a learner starts now and then, and its making alone costs more
// than the walk (BM_PrefixSearchSortedRangeMadeFirst: the same with the sort timed).
struct SortedDictionary {
  std::vector<std::pair<QString, int>> lower;  // lower-case form, entry
};
SortedDictionary sortDictionary() {
  SortedDictionary out;
  const QStringList& lower = walkDictionary().lower;
  for (int i = 0; i < int(lower.size()); ++i) out.lower.emplace_back(lower[i], i);
  std::sort(out.lower.begin(), out.lower.end());
  return out;
}
const SortedDictionary& sortedDictionary() {
  static const SortedDictionary d = sortDictionary();
  return d;
}

void prefixSearchSorted(const QStringList& terms, words::WordSet& found,
                        const SortedDictionary& d = sortedDictionary()) {
  const QStringList& entries = walkDictionary().words;
  std::vector<char> hit(entries.size(), 0);
  for (const QString& t : terms) {
    const QString p = text::lcase(t);
    auto it = std::lower_bound(d.lower.begin(), d.lower.end(), p,
                               [](const std::pair<QString, int>& e, const QString& key) { return e.first < key; });
    for (; it != d.lower.end() && it->first.startsWith(p); ++it) hit[size_t(it->second)] = 1;
  }
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (hit[size_t(i)]) found.addNew(entries[i]);
}

void BM_PrefixSearchSortedRange(benchmark::State& state) {
  state.counters["prefixes"] = prefixes().size();
  if (const words::WordSet* lex = dictionary()) {
    Quiet q;
    words::WordSet program, plain;
    runToEnd(DictionarySearch::forPrefixes(*lex, prefixes()), program, q);
    prefixSearchSorted(prefixes(), plain);
    if (program.toStringList() != plain.toStringList()) {
      state.SkipWithError("the sorted ranges find other words");
      return;
    }
  }
  (void)sortedDictionary();  // made before the timing
  measure(state, [&](const words::WordSet&, words::WordSet& f) { prefixSearchSorted(prefixes(), f); });
}

// The same with its index made in the timing, from the lower-case forms a plain search keeps.
void BM_PrefixSearchSortedRangeMadeFirst(benchmark::State& state) {
  state.counters["prefixes"] = prefixes().size();
  (void)walkDictionary();  // made before the timing
  measure(state,
          [&](const words::WordSet&, words::WordSet& f) { prefixSearchSorted(prefixes(), f, sortDictionary()); });
}

void BM_PrefixSearch(benchmark::State& state) {
  Quiet q;
  state.counters["prefixes"] = prefixes().size();
  measure(state, [&](const words::WordSet& lex, words::WordSet& f) {
    runToEnd(DictionarySearch::forPrefixes(lex, prefixes()), f, q);
  });
}

void BM_PrefixSearchPerEntryWalk(benchmark::State& state) {
  state.counters["prefixes"] = prefixes().size();
  const reference::Dictionary& ref = walkDictionary();  // made before the timing
  measure(state, [&](const words::WordSet&, words::WordSet& f) { reference::prefixSearch(ref, prefixes(), f); });
}

void BM_WordClassEndings(benchmark::State& state) {
  Quiet q;
  measure(state, [&](const words::WordSet& lex, words::WordSet& f) {
    runToEnd(DictionarySearch::forSuffixes(lex, {}, true, true), f, q);
  });
}

void BM_WordClassEndingsPerEntryWalk(benchmark::State& state) {
  const reference::Dictionary& ref = walkDictionary();  // made before the timing
  measure(state, [&](const words::WordSet&, words::WordSet& f) { reference::suffixSearch(ref, {}, true, true, f); });
}

// The two searches must agree word for word before their times mean anything.
void BM_SameWords(benchmark::State& state) {
  const words::WordSet* lex = dictionaryOrSkip(state);
  if (!lex) return;
  for (auto _ : state) {
    Quiet q;
    words::WordSet fast, slow;
    runToEnd(DictionarySearch::forStems(*lex, stems()), fast, q);
    reference::stemSearch(walkDictionary(), stems(), slow);
    words::WordSet fastP, slowP;
    runToEnd(DictionarySearch::forPrefixes(*lex, prefixes()), fastP, q);
    reference::prefixSearch(walkDictionary(), prefixes(), slowP);
    words::WordSet fastS, slowS;
    runToEnd(DictionarySearch::forSuffixes(*lex, {}, true, true), fastS, q);
    reference::suffixSearch(walkDictionary(), {}, true, true, slowS);
    if (fast.toStringList() != slow.toStringList() || fastP.toStringList() != slowP.toStringList() ||
        fastS.toStringList() != slowS.toStringList())
      state.SkipWithError("the searches differ");
    state.counters["stem words"] = fast.count();
  }
}

// The found-word list on its own: every dictionary entry added in a scattered order (as the
// stem search hands its hits out, stem by stem), then every entry again in upper case (all
// repeats), and the list the window shows taken at the end.
const std::vector<int>& scatteredOrder(int n) {
  static std::vector<int> order = [n] {
    std::vector<int> o(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) o[size_t(i)] = int((qint64(i) * 7919) % n);
    return o;
  }();
  return order;
}

template <class Add>
void measureFoundList(benchmark::State& state, Add add) {
  const words::WordSet* lex = dictionaryOrSkip(state);
  if (!lex) return;
  const std::vector<int>& order = scatteredOrder(lex->count());
  const QStringList& upper = walkDictionary().upper;
  qsizetype shown = 0;
  for (auto _ : state) {
    shown = add(*lex, order, upper).size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["words"] = double(shown);
}

void BM_FoundListWordSet(benchmark::State& state) {
  measureFoundList(state, [](const words::WordSet& lex, const std::vector<int>& order, const QStringList& upper) {
    words::WordSet found;
    found.reserve(lex.count());
    for (int i : order) found.addNew(lex, i);
    for (const QString& w : upper) found.addNew(w);
    return found.toStringList();
  });
}

// The plainest way: a QSet of the upper-case forms beside the list.
void BM_FoundListPlainSet(benchmark::State& state) {
  measureFoundList(state, [](const words::WordSet& lex, const std::vector<int>& order, const QStringList& upper) {
    QSet<QString> seen;
    QStringList list;
    seen.reserve(lex.count());
    list.reserve(lex.count());
    auto add = [&](const QString& w) {
      const QString key = text::ucase(w);
      if (seen.contains(key)) return;
      seen.insert(key);
      list << w;
    };
    for (int i : order) add(lex.at(i));
    for (const QString& w : upper) add(w);
    return list;
  });
}

}  // namespace

BENCHMARK(BM_FoundListWordSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoundListPlainSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StemSearch)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StemSearchJoinedText)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StemSearchPerEntryWalk)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixSearchSortedRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixSearchSortedRangeMadeFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixSearchPerEntryWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordClassEndings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordClassEndingsPerEntryWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameWords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
