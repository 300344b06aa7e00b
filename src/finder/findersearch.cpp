#include "finder/findersearch.h"

#include "platform/folders.h"
#include "platform/textcodec.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <deque>

namespace kv::finder {
namespace {

constexpr int kUnits = 0x10000;

// The folded form of every UTF-16 unit, made once.
const std::vector<char16_t>& foldTable(Fold fold) {
  static const auto make = [](Fold f) {
    std::vector<char16_t> t(kUnits);
    for (int u = 0; u < kUnits; ++u) {
      const QChar c{char16_t(u)};
      t[size_t(u)] = (f == Fold::Upper ? c.toUpper() : c.toLower()).unicode();
    }
    return t;
  };
  static const std::vector<char16_t> upper = make(Fold::Upper);
  static const std::vector<char16_t> lower = make(Fold::Lower);
  return fold == Fold::Upper ? upper : lower;
}

// Gives each folded unit that occurs in the terms a class number from 1 and maps every raw
// unit to the class of its folded form (0 for units that occur in no term).
int buildClasses(const QStringList& terms, Fold fold, std::vector<quint16>& classOf) {
  const auto& table = foldTable(fold);
  std::vector<quint16> ofFolded(kUnits, 0);
  int classes = 1;
  for (const QString& t : terms)
    for (QChar c : t) {
      quint16& k = ofFolded[table[c.unicode()]];
      if (k == 0) k = quint16(classes++);
    }
  classOf.assign(kUnits, 0);
  for (int u = 0; u < kUnits; ++u) classOf[size_t(u)] = ofFolded[table[size_t(u)]];
  return classes;
}

const char16_t* units(QStringView s) { return reinterpret_cast<const char16_t*>(s.utf16()); }

}  // namespace

const QStringList& adjectiveEndings() {
  static const QStringList e{QStringLiteral("IG"),  QStringLiteral("LICH"), QStringLiteral("LOS"),
                             QStringLiteral("SAM"), QStringLiteral("BAR"),  QStringLiteral("HAFT")};
  return e;
}

const QStringList& nounEndings() {
  static const QStringList e{QStringLiteral("UNG"), QStringLiteral("KEIT"), QStringLiteral("SCHAFT"),
                             QStringLiteral("NIS"), QStringLiteral("TUM"),  QStringLiteral("EREI")};
  return e;
}

// ---------------------------------------------------------------- TermAutomaton

TermAutomaton::TermAutomaton(const QStringList& terms, Fold fold) : terms_(int(terms.size())) {
  classes_ = buildClasses(terms, fold, classOf_);
  const auto& table = foldTable(fold);
  const int K = classes_;
  next_.assign(size_t(K), -1);
  best_.assign(1, INT_MAX);
  for (int i = 0; i < terms_; ++i) {
    smallest_ = std::min(smallest_, i);
    qint32 s = 0;
    for (QChar c : terms[i]) {
      const int k = classOf_[table[c.unicode()]];
      qint32& t = next_[size_t(s) * K + k];
      if (t < 0) {
        t = qint32(best_.size());
        best_.push_back(INT_MAX);
        next_.resize(next_.size() + size_t(K), -1);
      }
      s = next_[size_t(s) * K + k];
    }
    best_[size_t(s)] = std::min(best_[size_t(s)], i);
  }
  // Failure links in breadth-first order turn the trie into a complete automaton; a state's
  // best term is the smallest of its own and that of its longest proper suffix state.
  std::vector<qint32> fail(best_.size(), 0);
  std::deque<qint32> queue;
  for (int k = 0; k < K; ++k) {
    qint32& t = next_[size_t(k)];
    if (t > 0)
      queue.push_back(t);  // its failure link is the root
    else
      t = 0;
  }
  while (!queue.empty()) {
    const qint32 s = queue.front();
    queue.pop_front();
    best_[size_t(s)] = std::min(best_[size_t(s)], best_[size_t(fail[size_t(s)])]);
    for (int k = 0; k < K; ++k) {
      qint32& t = next_[size_t(s) * K + k];
      const qint32 viaFail = next_[size_t(fail[size_t(s)]) * K + k];
      if (k == 0) {
        t = 0;  // a unit of no term: no term can run across it
      } else if (t < 0) {
        t = viaFail;
      } else {
        fail[size_t(t)] = viaFail;
        queue.push_back(t);
      }
    }
  }
}

int TermAutomaton::firstTermIn(QStringView word) const {
  if (terms_ == 0) return -1;
  int best = best_[0];
  if (best == smallest_) return best;
  const char16_t* p = units(word);
  const qsizetype n = word.size();
  const qint32* next = next_.data();
  const quint16* cls = classOf_.data();
  const qint32* bestOf = best_.data();
  const size_t K = size_t(classes_);
  qint32 s = 0;
  for (qsizetype i = 0; i < n; ++i) {
    s = next[size_t(s) * K + cls[p[i]]];
    if (bestOf[s] < best) {
      best = bestOf[s];
      if (best == smallest_) break;
    }
  }
  return best == INT_MAX ? -1 : best;
}

// ---------------------------------------------------------------- AffixMatcher

AffixMatcher::AffixMatcher(const QStringList& terms, End end) : end_(end) {
  classes_ = buildClasses(terms, Fold::Lower, classOf_);
  const size_t K = size_t(classes_);
  child_.assign(K, -1);
  terminal_.assign(1, 0);
  for (const QString& term : terms) {
    if (term.isEmpty()) any_ = true;
    qint32 s = 0;
    for (qsizetype j = 0; j < term.size(); ++j) {
      const QChar c = end_ == End::Front ? term[j] : term[term.size() - 1 - j];
      const size_t k = classOf_[c.unicode()];
      if (child_[size_t(s) * K + k] < 0) {
        child_[size_t(s) * K + k] = qint32(terminal_.size());
        terminal_.push_back(0);
        child_.resize(child_.size() + K, -1);
      }
      s = child_[size_t(s) * K + k];
    }
    terminal_[size_t(s)] = 1;
  }
}

bool AffixMatcher::matches(QStringView word) const {
  if (any_) return true;
  const char16_t* p = units(word);
  const qsizetype n = word.size();
  const size_t K = size_t(classes_);
  qint32 s = 0;
  for (qsizetype j = 0; j < n; ++j) {
    const quint16 k = classOf_[end_ == End::Front ? p[j] : p[n - 1 - j]];
    if (k == 0) return false;
    s = child_[size_t(s) * K + k];
    if (s < 0) return false;
    if (terminal_[size_t(s)]) return true;
  }
  return false;
}

// ---------------------------------------------------------------- the passes

struct DictionarySearch::Work {
  enum class Phase { Walk, HandOut, Affix, Done };
  Work(const words::WordSet& lexicon) : lexicon(lexicon), generation(lexicon.generation()), n(lexicon.count()) {}

  const words::WordSet& lexicon;
  const quint64 generation;
  const int n;
  Phase phase = Phase::Done;
  int next = 0;  // the next entry of the walk, or the next stem to hand out
  bool stopped = false;

  // Stems: all found in one walk, then handed out stem by stem.
  std::optional<TermAutomaton> automaton;
  int stemCount = 0;
  // The stem whose walk would meet each entry first: the entry is added then or never.
  std::vector<qint32> first;
  std::vector<qint32> perStem;
  // The hits sorted by stem (dictionary order within a stem).
  std::vector<qint32> byStem;

  // Prefixes and suffixes: one walk a matcher; `steps` counts every tenth entry and runs on
  // across walks.
  std::vector<AffixMatcher> passes;
  size_t pass = 0;
  int steps = 0;
  std::vector<qint32> hits;  // the entries the pass found so far

  void sortHits() {
    for (size_t s = 1; s < perStem.size(); ++s) perStem[s] += perStem[s - 1];
    byStem.resize(size_t(perStem.back()));
    std::vector<qint32> fill(perStem.begin(), perStem.end() - 1);
    for (int i = 0; i < n; ++i) {
      if (first[size_t(i)] < 0) continue;
      const qint32 p = fill[size_t(first[size_t(i)])]++;
      byStem[size_t(p)] = i;
    }
    first = {};
  }

  void walk() {
    const int end = std::min(n, next + kEntriesAPiece);
    for (int i = next; i < end; ++i) {
      const QString& w = lexicon.at(i);
      const int s = automaton->firstTermIn(w);
      first[size_t(i)] = s;
      if (s >= 0) ++perStem[size_t(s) + 1];
    }
    next = end;
    if (next < n) return;
    sortHits();
    phase = Phase::HandOut;
    next = 0;
  }

  void handOut(words::WordSet& found, SearchListener& listener) {
    if (next == 0) found.reserve(perStem.back());
    const int s = next++;
    const qint32 end = perStem[size_t(s) + 1];
    for (qint32 p = perStem[size_t(s)]; p < end; ++p) found.addNew(lexicon, byStem[size_t(p)]);
    if (!listener.stemDone(s) || next >= stemCount) phase = Phase::Done;
  }

  void affix(words::WordSet& found, SearchListener& listener) {
    const AffixMatcher& matcher = passes[pass];
    const int end = std::min(n, next + kEntriesAPiece);
    for (int i = next; i < end; ++i) {
      if (matcher.matches(lexicon.at(i))) hits.push_back(i);
      if ((i + 1) % 10 == 0 && !listener.step(++steps)) {
        addHits(found);
        stopped = true;
        phase = Phase::Done;
        return;
      }
    }
    next = end;
    if (next < n) return;
    addHits(found);
    next = 0;
    if (++pass >= passes.size()) phase = Phase::Done;
  }

  // A pass's words go to the found list at once, which then grows once: added as they were
  // met, its table grew step by step with them, a quarter of the search's time.
  void addHits(words::WordSet& found) {
    found.reserve(int(hits.size()));
    for (const qint32 i : hits) found.addNew(lexicon, i);
    hits.clear();
  }

  // A multiple of ten, so that the affix passes count their steps within a piece.
  static constexpr int kEntriesAPiece = 4000;
};

DictionarySearch::DictionarySearch(std::unique_ptr<Work> work) : work_(std::move(work)) {}
DictionarySearch::DictionarySearch(DictionarySearch&&) noexcept = default;
DictionarySearch& DictionarySearch::operator=(DictionarySearch&&) noexcept = default;
DictionarySearch::~DictionarySearch() = default;

DictionarySearch DictionarySearch::forStems(const words::WordSet& lexicon, const QStringList& stems) {
  auto w = std::make_unique<Work>(lexicon);
  if (stems.isEmpty()) return DictionarySearch(std::move(w));
  w->automaton.emplace(stems, Fold::Upper);
  w->stemCount = int(stems.size());
  w->first.assign(size_t(w->n), -1);
  w->perStem.assign(size_t(stems.size()) + 1, 0);
  w->phase = Work::Phase::Walk;
  return DictionarySearch(std::move(w));
}

DictionarySearch DictionarySearch::forPrefixes(const words::WordSet& lexicon, const QStringList& prefixes) {
  auto w = std::make_unique<Work>(lexicon);
  w->passes.emplace_back(prefixes, AffixMatcher::End::Front);
  w->phase = Work::Phase::Affix;
  return DictionarySearch(std::move(w));
}

DictionarySearch DictionarySearch::forSuffixes(const words::WordSet& lexicon, const QStringList& suffixes,
                                               bool adjective, bool noun) {
  using End = AffixMatcher::End;
  auto w = std::make_unique<Work>(lexicon);
  if (!adjective && !noun) w->passes.emplace_back(suffixes, End::Back);
  if (adjective) w->passes.emplace_back(adjectiveEndings(), End::Back);
  if (noun) w->passes.emplace_back(nounEndings(), End::Back);
  w->phase = Work::Phase::Affix;
  return DictionarySearch(std::move(w));
}

bool DictionarySearch::step(words::WordSet& found, SearchListener& listener) {
  Work& w = *work_;
  if (w.phase != Work::Phase::Done && w.lexicon.generation() != w.generation) {
    w.stopped = true;
    w.phase = Work::Phase::Done;
  }
  switch (w.phase) {
    case Work::Phase::Walk:
      w.walk();
      break;
    case Work::Phase::HandOut:
      w.handOut(found, listener);
      break;
    case Work::Phase::Affix:
      w.affix(found, listener);
      break;
    case Work::Phase::Done:
      break;
  }
  return w.phase == Work::Phase::Done;
}

bool DictionarySearch::stopped() const { return work_->stopped; }

// ---------------------------------------------------------------- stems and filters

std::optional<QStringList> readStemList(const QString& path) {
  bool ok = false;
  const QStringList lines = text::readLines(path, &ok);
  if (!ok) return std::nullopt;
  QStringList stems;
  for (const QString& line : lines) {
    const QString s = text::trimBlanks(line);
    if (!s.isEmpty()) stems << s;
  }
  return stems;
}

QStringList collectSearchStems(const QStringList& marked, const QStringList& allStems,
                               const QStringList& longVowelStems, const QStringList& shortVowelStems) {
  QStringList stems = marked;
  QSet<QString> listed;
  for (const QString& s : allStems) listed.insert(words::WordSet::fold(s));
  for (const QString& s : longVowelStems)
    if (!listed.contains(words::WordSet::fold(s))) stems << s;
  stems << shortVowelStems;
  return stems;
}

namespace {
// Whether the word equals its form with the first character in upper case and all others in
// lower case, compared as written.
bool isCapitalised(const QString& w) {
  for (qsizetype i = 0; i < w.size(); ++i) {
    const QChar c = w[i];
    if (c != (i == 0 ? c.toUpper() : c.toLower())) return false;
  }
  return true;
}
}  // namespace

int characterCount(const QString& text) {
  int n = 0;
  for (QChar c : text) n += !c.isLowSurrogate();
  return n;
}

QStringList filterWords(const QStringList& words, int filter) {
  QStringList kept;
  kept.reserve(words.size());
  for (const QString& w : words) {
    bool keep = true;
    switch (filter) {
      case ShortWords:
        keep = characterCount(w) < kLongWordLength;
        break;
      case LongWords:
        keep = characterCount(w) >= kLongWordLength;
        break;
      case LowerCaseWords:
        keep = !isCapitalised(w);
        break;
      case CapitalisedWords:
        keep = isCapitalised(w);
        break;
      default:
        break;
    }
    if (keep) kept << w;
  }
  return kept;
}

}  // namespace kv::finder
