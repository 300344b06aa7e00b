// How the word sets scale to a full German dictionary: loading Debian's "ngerman" word list
// (package wngerman) as the dictionary, and the look-ups of the word check, beside the
// general hash sets a C++ engineer would reach for (the standard library's, and where they are
// installed abseil's flat_hash_set and Boost's unordered_flat_set, the fastest Debian ships)
// and a plain linear scan over the same words.
//
//   cmake -S . -B build -DKALVENTO_BUILD_BENCH=ON && cmake --build build --target wordsets_bench
//   ./build/bench/wordsets_bench
#include "core/settingsstore.h"
#include "platform/textcodec.h"
#include "words/wordsets.h"

#include "benchhome.h"
#include "rounds.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFileInfo>

#include <QSet>

#ifdef KV_HAVE_ABSL
#include <absl/container/flat_hash_set.h>
#endif
#ifdef KV_HAVE_BOOST_UNORDERED_FLAT
#include <boost/unordered/unordered_flat_set.hpp>
#endif

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

const QString kDictionary = QStringLiteral("/usr/share/dict/ngerman");

bool haveDictionary() { return QFileInfo(kDictionary).isFile(); }

// The word material the benchmarks load and ask, as the main window holds one: on the heap
// like the program's (in static storage the look-ups timed slower, which the program never sees).
kv::WordsState& material() {
  static auto* words = new kv::WordsState;
  return *words;
}

// Loaded once for the look-up benchmarks.
void ensureLoaded() {
  if (material().LexiconList.isEmpty()) kv::Fill_Lexicon(material(), kDictionary);
}

// Words to ask for: every 997th dictionary word as written, the same in upper case, and
// words that are not in it.
const std::vector<QString>& queries() {
  static std::vector<QString> q = [] {
    std::vector<QString> v;
    const auto& lex = material().LexiconList;
    for (int i = 0; i < lex.count(); i += 997) {
      v.push_back(lex.at(i));
      v.push_back(kv::text::ucase(lex.at(i)));
      v.push_back(lex.at(i) + QStringLiteral("xq"));
    }
    return v;
  }();
  return q;
}

#define SKIP_WITHOUT_DICTIONARY(state)                                                \
  if (!haveDictionary()) {                                                            \
    state.SkipWithError("no /usr/share/dict/ngerman (install the package wngerman)"); \
    return;                                                                           \
  }

// Bytes the heap hands out now: the main arena plus the blocks mapped on their own (large
// buffers).
double heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd);
}

// One load as the benchmark measures it, in a process of its own (see runLoadOnce).
struct LoadRound {
  double seconds = 0;
  double heap = 0;         // heap bytes the loaded words hold
  double minorFaults = 0;  // memory touched for the first time
  double majorFaults = 0;  // pages read from the disk
  double words = 0;
  double setBytes = 0;  // the word set's own count of its bytes (the program's load only)
};

double seconds(const timespec& t) { return double(t.tv_sec) + double(t.tv_nsec) / 1e9; }

// The program's load: the dictionary filled into fresh word material.
void loadAsProgram(LoadRound& r, kv::WordsState& words) {
  kv::Fill_Lexicon(words, kDictionary);
  r.words = words.LexiconList.count();
  r.setBytes = double(words.LexiconList.memoryUsed());
}

// For comparison: what a careful engineer would write with a general hash set of
// std::strings. The whole file read at once, split at line ends (a CR before LF and empty lines
// dropped), the set reserved for the expected count and each line emplaced as a std::string.
template <class Set>
void loadAsStringSet(LoadRound& r, Set& set) {
  std::string text;
  {
    std::ifstream in(kDictionary.toStdString(), std::ios::binary);
    in.seekg(0, std::ios::end);
    text.resize(size_t(in.tellg()));
    in.seekg(0);
    in.read(text.data(), std::streamsize(text.size()));
  }
  set.reserve(1 << 19);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    if (stop > start) set.emplace(text, start, stop - start);
    start = end + 1;
  }
  r.words = double(set.size());
}

// The loads the benchmark compares, by the name the child process is started with.
enum class Loader { Program, StdSet, AbslSet, BoostSet };

const char* loaderName(Loader l) {
  switch (l) {
    case Loader::Program:
      return "program";
    case Loader::StdSet:
      return "std";
    case Loader::AbslSet:
      return "absl";
    case Loader::BoostSet:
      return "boost";
  }
  return "";
}

// Loads into a set made and dropped inside, so its memory is still held when the heap is read.
template <class Set>
void loadInto(LoadRound& r, std::unique_ptr<Set>& keep) {
  keep = std::make_unique<Set>();
  loadAsStringSet(r, *keep);
}

// Runs one load in this process, which must be fresh: the time, the heap the loaded words
// hold and the page faults of the load alone (getrusage around it), written to stdout. A load
// whose set is not built in gives no line.
int loadOnce(const char* name) {
  kv::WordsState words;
  std::unique_ptr<std::unordered_set<std::string>> stdSet;
#ifdef KV_HAVE_ABSL
  std::unique_ptr<absl::flat_hash_set<std::string>> abslSet;
#endif
#ifdef KV_HAVE_BOOST_UNORDERED_FLAT
  std::unique_ptr<boost::unordered_flat_set<std::string>> boostSet;
#endif
  LoadRound r;
  rusage u0{}, u1{};
  timespec t0{}, t1{};
  const double heapBefore = heapInUse();
  getrusage(RUSAGE_SELF, &u0);
  clock_gettime(CLOCK_MONOTONIC, &t0);
  const std::string kind = name;
  if (kind == loaderName(Loader::Program))
    loadAsProgram(r, words);
  else if (kind == loaderName(Loader::StdSet))
    loadInto(r, stdSet);
#ifdef KV_HAVE_ABSL
  else if (kind == loaderName(Loader::AbslSet))
    loadInto(r, abslSet);
#endif
#ifdef KV_HAVE_BOOST_UNORDERED_FLAT
  else if (kind == loaderName(Loader::BoostSet))
    loadInto(r, boostSet);
#endif
  else
    return 2;
  clock_gettime(CLOCK_MONOTONIC, &t1);
  getrusage(RUSAGE_SELF, &u1);
  r.seconds = seconds(t1) - seconds(t0);
  r.heap = heapInUse() - heapBefore;
  r.minorFaults = double(u1.ru_minflt - u0.ru_minflt);
  r.majorFaults = double(u1.ru_majflt - u0.ru_majflt);
  std::printf("%.9f %.0f %.0f %.0f %.0f %.0f\n", r.seconds, r.heap, r.minorFaults, r.majorFaults, r.words, r.setBytes);
  return 0;
}

// Each round of a load runs in a new process of this program (--load-once), so both loads
// start from the same state: a fresh heap and address space, whatever ran before in the
// benchmark's own process (whose freed memory would otherwise be reused without a fault by
// whichever load runs later). The child is timed from within; starting it is not counted.
bool runLoadOnce(Loader loader, LoadRound& r) {
  const std::string command =
      "'" + QCoreApplication::applicationFilePath().toStdString() + "' --load-once " + loaderName(loader);
  FILE* child = popen(command.c_str(), "r");
  if (!child) return false;
  const int got = std::fscanf(child, "%lf %lf %lf %lf %lf %lf", &r.seconds, &r.heap, &r.minorFaults, &r.majorFaults,
                              &r.words, &r.setBytes);
  return pclose(child) == 0 && got == 6;
}

// Every load is measured the same way, each round in a fresh process; each reports the heap
// the loaded words hold per word and the page faults of one load (averages over the rounds).
// A general set must hold as many words as the program's load.
void loadRounds(benchmark::State& state, Loader loader) {
  const bool program = loader == Loader::Program;
  SKIP_WITHOUT_DICTIONARY(state);
  LoadRound sum;
  for (auto _ : state) {
    LoadRound r;
    if (!runLoadOnce(loader, r)) {
      state.SkipWithError("the load in a process of its own failed");
      return;
    }
    state.SetIterationTime(r.seconds);
    sum.heap += r.heap;
    sum.minorFaults += r.minorFaults;
    sum.majorFaults += r.majorFaults;
    sum.words = r.words;
    sum.setBytes = r.setBytes;
  }
  ensureLoaded();
  if (sum.words != double(material().LexiconList.count())) {
    state.SkipWithError("the general set holds another number of words than the dictionary");
    return;
  }
  const double n = double(state.iterations());
  state.counters["words"] = sum.words;
  // Memory the loaded dictionary holds, per word and against the size of its file.
  state.counters["heap_B_per_word"] = sum.heap / n / sum.words;
  state.counters["heap_per_file"] = sum.heap / n / double(QFileInfo(kDictionary).size());
  if (program) state.counters["set_B_per_word"] = sum.setBytes / sum.words;
  state.counters["page_faults"] = sum.minorFaults / n;
  state.counters["major_faults"] = sum.majorFaults / n;
}

BENCHMARK_CAPTURE(loadRounds, BM_LoadDictionary, Loader::Program)
    ->Name("BM_LoadDictionary")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rounds(5))
    ->UseManualTime();
BENCHMARK_CAPTURE(loadRounds, BM_LoadPlainHashSet, Loader::StdSet)
    ->Name("BM_LoadPlainHashSet")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rounds(5))
    ->UseManualTime();
#ifdef KV_HAVE_ABSL
BENCHMARK_CAPTURE(loadRounds, BM_LoadAbslFlatHashSet, Loader::AbslSet)
    ->Name("BM_LoadAbslFlatHashSet")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rounds(5))
    ->UseManualTime();
#endif
#ifdef KV_HAVE_BOOST_UNORDERED_FLAT
BENCHMARK_CAPTURE(loadRounds, BM_LoadBoostUnorderedFlatSet, Loader::BoostSet)
    ->Name("BM_LoadBoostUnorderedFlatSet")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rounds(5))
    ->UseManualTime();
#endif

// The reading part of the load alone: decoding, splitting and the line rules.
void BM_ReadWordFile(benchmark::State& state) {
  SKIP_WITHOUT_DICTIONARY(state);
  for (auto _ : state) benchmark::DoNotOptimize(kv::ReadWordFile(kDictionary).size());
}
BENCHMARK(BM_ReadWordFile)->Unit(benchmark::kMillisecond)->Iterations(rounds(5));

void lookups(benchmark::State& state, bool (*f)(const kv::WordsState&, const QString&)) {
  SKIP_WITHOUT_DICTIONARY(state);
  ensureLoaded();
  const kv::WordsState& words = material();
  const auto& q = queries();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    found += f(words, q[i]);
    if (++i == q.size()) i = 0;
  }
  benchmark::DoNotOptimize(found);
  // Words found in one round of the queries, to set beside the plain look-ups.
  size_t round = 0;
  for (const QString& w : q) round += f(words, w);
  state.counters["found_per_round"] = double(round);
}

void BM_InLexicon_CaseSensitive(benchmark::State& state) {
  kv::settings().setCheck(QStringLiteral("CaseCheck"), 1);
  lookups(state, &kv::In_Lexicon);
}
BENCHMARK(BM_InLexicon_CaseSensitive);

void BM_InLexicon_IgnoringCase(benchmark::State& state) {
  kv::settings().setCheck(QStringLiteral("CaseCheck"), 0);
  lookups(state, &kv::In_Lexicon);
}
BENCHMARK(BM_InLexicon_IgnoringCase);

// The floor of the word check with case, in the same run: the plainest good look-ups of the
// same words, general hash sets of the dictionary's entries as std::strings, reserved and asked
// with the queries already in UTF-8 (what a program holding std::strings would ask with): the
// standard library's std::unordered_set, abseil's flat_hash_set and Boost's unordered_flat_set
// where they are built in; and Qt's own QSet<QString>. Each must find as many words per round
// of the queries as BM_InLexicon_CaseSensitive (found_per_round); the bench stops with an
// error if not.
size_t programFoundPerRound() {
  kv::settings().setCheck(QStringLiteral("CaseCheck"), 1);
  size_t n = 0;
  for (const QString& w : queries()) n += kv::In_Lexicon(material(), w);
  return n;
}

template <class Set>
void stringSetLookups(benchmark::State& state) {
  SKIP_WITHOUT_DICTIONARY(state);
  ensureLoaded();
  const auto& lex = material().LexiconList;
  Set set;
  set.reserve(size_t(lex.count()));
  for (int k = 0; k < lex.count(); ++k) set.insert(lex.at(k).toStdString());
  std::vector<std::string> q;
  for (const QString& w : queries()) q.push_back(w.toStdString());
  size_t round = 0;
  for (const std::string& w : q) round += set.count(w);
  if (round != programFoundPerRound()) {
    state.SkipWithError("the general set finds other words than the dictionary");
    return;
  }
  size_t i = 0, found = 0;
  for (auto _ : state) {
    found += set.find(q[i]) != set.end();
    if (++i == q.size()) i = 0;
  }
  benchmark::DoNotOptimize(found);
  state.counters["found_per_round"] = double(round);
}

BENCHMARK_TEMPLATE(stringSetLookups, std::unordered_set<std::string>)->Name("BM_PlainHashSet_Lookup");
#ifdef KV_HAVE_ABSL
BENCHMARK_TEMPLATE(stringSetLookups, absl::flat_hash_set<std::string>)->Name("BM_AbslFlatHashSet_Lookup");
#endif
#ifdef KV_HAVE_BOOST_UNORDERED_FLAT
BENCHMARK_TEMPLATE(stringSetLookups, boost::unordered_flat_set<std::string>)->Name("BM_BoostUnorderedFlatSet_Lookup");
#endif

void BM_QSet_Lookup(benchmark::State& state) {
  SKIP_WITHOUT_DICTIONARY(state);
  ensureLoaded();
  const auto& lex = material().LexiconList;
  QSet<QString> set;
  set.reserve(lex.count());
  for (int k = 0; k < lex.count(); ++k) set.insert(lex.at(k));
  const auto& q = queries();
  size_t round = 0;
  for (const QString& w : q) round += set.contains(w);
  if (round != programFoundPerRound()) {
    state.SkipWithError("the QSet finds other words than the dictionary");
    return;
  }
  size_t i = 0, found = 0;
  for (auto _ : state) {
    found += set.contains(q[i]);
    if (++i == q.size()) i = 0;
  }
  benchmark::DoNotOptimize(found);
  state.counters["found_per_round"] = double(round);
}
BENCHMARK(BM_QSet_Lookup);

void BM_ProperCase(benchmark::State& state) {
  lookups(state, [](const kv::WordsState& words, const QString& w) { return !kv::ProperCase(words, w).isEmpty(); });
}
BENCHMARK(BM_ProperCase);

void BM_ExactSearch(benchmark::State& state) { lookups(state, &kv::inDictionaryAnyCase); }
BENCHMARK(BM_ExactSearch);

// The dictionary view's search as the learner types: the first entry that begins with the
// text. A text that no entry begins with runs through the whole dictionary.
void BM_PrefixSearch(benchmark::State& state, bool found) {
  SKIP_WITHOUT_DICTIONARY(state);
  ensureLoaded();
  const auto& lex = material().LexiconList;
  const auto& q = queries();
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const QString prefix = q[i].left(3) + (found ? QString() : QStringLiteral("xq"));
    hits += lex.findPrefix(prefix) >= 0;
    if (++i == q.size()) i = 0;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK_CAPTURE(BM_PrefixSearch, found, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PrefixSearch, none, false)->Unit(benchmark::kMillisecond);

// The scan the look-ups would be without an index: one pass comparing upper-case forms.
void BM_LinearScan_IgnoringCase(benchmark::State& state) {
  SKIP_WITHOUT_DICTIONARY(state);
  ensureLoaded();
  const QStringList words = material().LexiconList.toStringList();
  const auto& q = queries();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const QString u = kv::text::ucase(q[i]);
    for (const QString& w : words)
      if (kv::text::ucase(w) == u) {
        ++found;
        break;
      }
    if (++i == q.size()) i = 0;
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_LinearScan_IgnoringCase)->Unit(benchmark::kMillisecond);

void BM_LinearScan_CaseSensitive(benchmark::State& state) {
  SKIP_WITHOUT_DICTIONARY(state);
  ensureLoaded();
  const QStringList words = material().LexiconList.toStringList();
  const auto& q = queries();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    found += words.contains(q[i]);
    if (++i == q.size()) i = 0;
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_LinearScan_CaseSensitive)->Unit(benchmark::kMicrosecond);

// The plainest standard-library scan: the words as UTF-8 std::strings in a vector.
void BM_LinearScan_StdString(benchmark::State& state) {
  SKIP_WITHOUT_DICTIONARY(state);
  ensureLoaded();
  std::vector<std::string> words;
  for (const QString& w : material().LexiconList.toStringList()) words.push_back(w.toStdString());
  std::vector<std::string> q;
  for (const QString& w : queries()) q.push_back(w.toStdString());
  size_t i = 0, found = 0;
  for (auto _ : state) {
    for (const std::string& w : words)
      if (w == q[i]) {
        ++found;
        break;
      }
    if (++i == q.size()) i = 0;
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_LinearScan_StdString)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // One round of a load, in a process started for it (the home is the parent's).
  if (argc == 3 && std::strcmp(argv[1], "--load-once") == 0) return loadOnce(argv[2]);
  // Settings and logs of the run go to a throw-away home.
  const BenchHome home;
  if (!haveDictionary())
    std::fprintf(stderr, "Skipping: %s is missing (install the Debian package wngerman).\n", qPrintable(kDictionary));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
