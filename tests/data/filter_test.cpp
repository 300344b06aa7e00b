// What the generators may never offer a child, checked against the shipped tiles: no made-up
// word is a real or a blocked word, no text holds a blocked or vulgar root, no real word is
// blocked. The joins of tiles are finite and are enumerated; letter puzzles hold random
// letters and are drawn.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <dlfcn.h>
#include <algorithm>
#include <string>
#include <vector>

#include "canvas/tilekind.h"
#include "data/material.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/wait.h"
#include "words/generators.h"
#include "words/wordset.h"

using kv::words::WordFilter;
using kv::words::WordSet;
using material::kData;
using material::kDataGen;
using material::wordLines;

namespace {

// The patterns of the block list's source, one a word, in file order.
QStringList sourcePatterns() {
  QStringList out;
  for (const QString& line : wordLines(kDataGen + "blocklist.txt"))
    out << line.section(u'#', 0, 0).split(u' ', Qt::SkipEmptyParts);
  return out;
}

QStringList sourceRoots() {
  QStringList out;
  for (const QString& line : material::sourceLines(kDataGen + "vulgar_roots.txt")) out << line;
  return out;
}

QStringList tileFiles() {
  QStringList files;
  for (const QString& name : material::stemLists()) files << kData + "text/" + name;
  for (const QString& name : QDir(kData + "text kurz lang").entryList(QDir::Files))
    files << kData + "text kurz lang/" + name;
  return files;
}

struct Tiles {
  QStringList prefixes, stems, suffixes;
};

// Every tile the program ships, each text once.
const Tiles& shippedTiles() {
  static const Tiles tiles = [] {
    Tiles t;
    t.prefixes = wordLines(kData + "affix/prefix.afx");
    t.suffixes = wordLines(kData + "affix/suffix.afx");
    QSet<QString> stems;
    for (const QString& file : tileFiles())
      for (const QString& s : wordLines(file)) stems.insert(s);
    t.stems = QStringList(stems.begin(), stems.end());
    t.stems.sort();
    return t;
  }();
  return tiles;
}

// The reference the filter is checked against, read from other files than its own: the words
// of every dictionary (folded) and the block list's source.
struct Reference {
  QSet<QString> dictionaryWords;
  material::WordPatterns blocked{kDataGen + "blocklist.txt"};
  QRegularExpression roots;
  Reference() {
    for (const auto& d : material::allDictionaries())
      for (const QString& w : d) dictionaryWords.insert(WordSet::fold(w));
    QStringList escaped;
    for (const QString& r : sourceRoots()) escaped << QRegularExpression::escape(r);
    roots = QRegularExpression(escaped.join(u'|'), QRegularExpression::CaseInsensitiveOption);
  }
  bool isDictionaryWord(const QString& w) const { return dictionaryWords.contains(WordSet::fold(w)); }
  // A block pattern matches from some letter on, or a root stands anywhere.
  bool holdsBlocked(const QString& text) const {
    return roots.match(text).hasMatch() || blocked.matchesFromAnyLetter(text);
  }
};

const Reference& reference() {
  static const Reference r;
  return r;
}

}  // namespace

TEST(GeneratorFilter, ShippedFilesFollowTheirSourcesAndTheRootsSitInNoTile) {
  EXPECT_EQ(wordLines(kData + "filter/blocklist.txt"), sourcePatterns());
  const QStringList roots = sourceRoots();
  EXPECT_EQ(wordLines(kData + "filter/roots.txt"), roots);
  ASSERT_GE(roots.size(), 20);
  static const QRegularExpression lowerLetters(QStringLiteral("^[a-zäöüß]{4,}$"));
  for (const QString& r : roots) EXPECT_TRUE(lowerLetters.match(r).hasMatch()) << r.toStdString();
  // The strings the issue of chance joins found.
  for (const char* r : {"arsch", "nazi", "hitler", "fick", "hure"}) EXPECT_TRUE(roots.contains(r)) << r;

  // A root comes only by chance: no tile holds one, nor does any text of the tile lists.
  QStringList files = tileFiles();
  files << kData + "affix/prefix.afx" << kData + "affix/suffix.afx";
  for (const QString& file : files)
    for (const QString& tile : wordLines(file))
      for (const QString& r : roots)
        EXPECT_FALSE(tile.contains(r, Qt::CaseInsensitive)) << tile.toStdString() << " in " << file.toStdString();

  const WordFilter& f = WordFilter::shipped();
  // Every pattern, root and real word of the shipped files is in force.
  for (QString p : sourcePatterns()) {
    if (p.startsWith(u'=') || p.startsWith(u'~')) p.remove(0, 1);
    EXPECT_TRUE(f.isBlocked(p.remove(u'*'))) << p.toStdString();
  }
  for (const QString& r : roots) EXPECT_TRUE(f.refusesPuzzle(u'x' + r + u'x')) << r.toStdString();
  const QStringList realWords = wordLines(kData + "filter/realwords.lex");
  EXPECT_GT(realWords.size(), 10000);
  for (const QString& w : realWords) ASSERT_TRUE(f.isRealWord(w)) << w.toStdString();
  // A real word is held to the block list alone: Nachbarschaft holds "arsch" and stays.
  EXPECT_TRUE(material::dictionary("Haus und Familie").contains("Nachbarschaft"));
  EXPECT_FALSE(f.refusesRealWord("Nachbarschaft"));
}

TEST(GeneratorFilter, RealAndBlockedWordsAreNoMadeUpWords) {
  const WordFilter& f = WordFilter::shipped();
  // Blocked words the dictionaries lack, real words of other lists or families, and a blocked
  // root that no word list has.
  for (const char* w : {"erschießen", "umbringen", "vergiften", "gedacht", "bewiesen", "entführen", "verführen",
                        "hinrichten", "zerfleischen", "Erschießnis", "Verdacht", "gebären", "Vormundschaft", "Herberge",
                        "Unerschießlichkeit", "GEDACHT"})
    EXPECT_TRUE(f.refusesMadeUpWord(QString::fromUtf8(w))) << w;
  for (const char* w : {"verlaufnis", "Zerspielung", "umhauslich"})
    EXPECT_FALSE(f.refusesMadeUpWord(QString::fromUtf8(w))) << w;
}

namespace {

// Every join of the shipped tiles is checked. The joins are dealt into slices, each a test of its
// own, so that the shares of the test program divide the work: the slice of a join turns with
// each of its three tiles, so a slice meets every stem, prefix and suffix and the words that
// come of one pair of them spread over all slices.
constexpr int kJoinSlices = 12;

class ShippedJoins : public testing::TestWithParam<int> {
 protected:
  // Calls `join(prefix, stem, suffix)` for the joins of this slice, of every `stride`th stem; the
  // empty prefix and suffix stand for a join without one.
  template <class Join>
  void forEachJoin(int stride, Join join) const {
    const Tiles& tiles = shippedTiles();
    const QStringList prefixes = tiles.prefixes + QStringList{QString()};
    const QStringList suffixes = tiles.suffixes + QStringList{QString()};
    for (qsizetype i = 0; i < tiles.stems.size(); i += stride)
      for (qsizetype j = 0; j < prefixes.size(); ++j)
        for (qsizetype l = (GetParam() + 2 * kJoinSlices - (i + j) % kJoinSlices) % kJoinSlices; l < suffixes.size();
             l += kJoinSlices)
          join(prefixes[j], tiles.stems[i], suffixes[l]);
  }
};

}  // namespace

TEST_P(ShippedJoins, NoneIsAcceptedAsMadeUpWhenItIsRealBlockedOrVulgar) {
  const Reference& ref = reference();
  const WordFilter& f = WordFilter::shipped();
  // The sanitizer build runs about ten times slower: every fourth stem there.
  const int stride = kv::test::kSanitizedBuild ? 4 : 1;
  int candidates = 0, real = 0, blocked = 0;
  forEachJoin(stride, [&](const QString& p, const QString& s, const QString& x) {
    // The endings that draw a choice get every choice (keit: lich, bar or sam; ung: ig or lich).
    const bool choice = x == "keit" || x == "igkeit" || x == "ung";
    for (double draw : choice ? std::vector<double>{0.0, 0.6, 0.9} : std::vector<double>{0.0}) {
      kv::test::FakeRandom r;
      r.fallback = draw;
      // Without the capital setting: with it the same words come, or fewer.
      const QString w = kv::words::PseudoCandidate(p, s, x, r, false);
      if (w.trimmed().isEmpty() || kv::words::HasForbiddenSequence(WordSet::fold(w), true)) continue;
      ++candidates;
      if (ref.isDictionaryWord(w)) {
        ++real;
        EXPECT_TRUE(f.refusesMadeUpWord(w)) << "real word as made-up: " << w.toStdString();
      } else if (ref.holdsBlocked(w)) {
        ++blocked;
        EXPECT_TRUE(f.refusesMadeUpWord(w)) << "blocked word as made-up: " << w.toStdString();
      }
    }
  });
  // The enumeration reaches the words the filter is for, in every slice.
  const int share = kJoinSlices * stride;
  EXPECT_GT(candidates, 500000 / share);
  EXPECT_GT(real, 5000 / share);
  EXPECT_GT(blocked, 500 / share);
}

// Real words and scrambles: every join a dictionary holds, in each of the five orders.
TEST_P(ShippedJoins, ScramblesOfRealJoinsThatSpellABlockedWordAreNoPuzzles) {
  const Reference& ref = reference();
  const WordFilter& f = WordFilter::shipped();
  QSet<QString> words;
  forEachJoin(1, [&](const QString& p, const QString& s, const QString& x) {
    if (!ref.isDictionaryWord(p + s + x)) return;
    EXPECT_FALSE(ref.blocked.matches(p + s + x)) << p.toStdString() << s.toStdString() << x.toStdString();
    for (int order = 1; order <= 5; ++order) {
      const QString scramble = kv::words::ScrambleOrder(order, p, s, x);
      if (ref.holdsBlocked(scramble)) {
        EXPECT_TRUE(f.refusesPuzzle(scramble)) << scramble.toStdString();
        words.insert(scramble);
      }
    }
  });
  // Chance joins do spell them ("...bar" + "schaft"), in every slice.
  EXPECT_GT(words.size(), 0);
}

INSTANTIATE_TEST_SUITE_P(GeneratorFilter, ShippedJoins, testing::Range(0, kJoinSlices),
                         [](const testing::TestParamInfo<int>& info) { return "Slice" + std::to_string(info.param); });

namespace {

// Runs of `perRun` entries of one generator until `draws` draws are made.
template <class Generate>
void drawRuns(int draws, int perRun, Generate generate) {
  for (int made = 0; made < draws;) {
    WordSet out(WordSet::Order::Sorted);
    const auto result = generate(out, perRun);
    made += std::max(1, result.draws);
  }
}

}  // namespace

// The shares above are taken where the sanitizers run, and only there: the build says so, and
// AddressSanitizer's run-time library is in the process exactly then.
TEST(GeneratorFilter, TheSanitizerBuildIsKnownAsSuch) {
  EXPECT_EQ(kv::test::kSanitizedBuild, dlsym(RTLD_DEFAULT, "__asan_init") != nullptr);
}

TEST(GeneratorFilter, SeededDrawsOfEveryGeneratorOfferNothingRealBlockedOrVulgarWrongly) {
  // The sanitizer build runs about ten times slower; a tenth of the draws still walks every
  // generator over every list.
  const int drawsPerGenerator = kv::test::kSanitizedBuild ? 10000 : 100000;
  const Reference& ref = reference();
  const QStringList prefixes = wordLines(kData + "affix/prefix.afx");
  const QStringList suffixes = wordLines(kData + "affix/suffix.afx");
  QStringList lists;
  for (const QString& name : material::stemLists()) lists << kData + "text/" + name;
  lists << kData + "text kurz lang/alle.txt";
  const int draws = drawsPerGenerator / int(lists.size());
  kv::seedRandom(20261215);
  int checked = 0;
  for (const QString& list : lists) {
    SCOPED_TRACE(list.toStdString());
    const QString base = material::stemListBase(QFileInfo(list).fileName());
    WordSet dictionary;
    dictionary.addAll(
        wordLines(kData + "facit/" + (base == "alle" ? QStringLiteral("Hauptbausteine") : base) + ".lex"));
    std::vector<kv::words::TileText> tiles;
    for (const QString& s : wordLines(list)) tiles.push_back({s, kv::StemBack});
    for (const QString& p : prefixes) tiles.push_back({p, kv::PrefixBack});
    for (const QString& x : suffixes) tiles.push_back({x, kv::SuffixBack});
    const bool nounMode = kv::words::StemListName(list) == kv::words::kNounEndingsList;

    WordSet p, s, x;
    kv::words::WorkLists work{p, s, x};
    const auto check = [&](const WordSet& out, const char* what, bool realWords) {
      for (int i = 0; i < out.count(); ++i) {
        const QString w = out.at(i);
        ++checked;
        if (realWords) {
          EXPECT_TRUE(dictionary.findExact(w) >= 0) << what << ": " << w.toStdString();
          EXPECT_FALSE(ref.blocked.matches(w)) << what << ": " << w.toStdString();
        } else {
          EXPECT_FALSE(ref.holdsBlocked(w)) << what << ": " << w.toStdString();
        }
        if (std::string(what) == "made-up") {
          EXPECT_FALSE(ref.isDictionaryWord(w)) << what << ": " << w.toStdString();
        }
      }
    };
    work.clear();
    kv::words::FillWorkListsReal(tiles, work);
    drawRuns(draws, 20, [&](WordSet& out, int n) {
      const auto r = kv::words::RealWords(n, work, dictionary, out, kv::rng(), {}).run();
      check(out, "real", true);
      return r;
    });
    drawRuns(draws, 20, [&](WordSet& out, int n) {
      const auto r = kv::words::Scrambles(n, work, dictionary, out, kv::rng(), {}).run();
      check(out, "scramble", false);
      return r;
    });
    work.clear();
    kv::words::FillWorkListsPseudo(tiles, work, nounMode);
    drawRuns(draws, 20, [&](WordSet& out, int n) {
      const auto r = kv::words::PseudoWords(n, work, dictionary, out, kv::rng(), [] { return true; }, {}).run();
      check(out, "made-up", false);
      return r;
    });
    work.clear();
    kv::words::FillWorkListsLetterMix(tiles, work, kv::rng());
    drawRuns(draws, 20, [&](WordSet& out, int n) {
      const auto r = kv::words::LetterMix(n, work, out, [] { return 12; }, kv::rng(), {}).run();
      check(out, "letter mix", false);
      return r;
    });
  }
  EXPECT_GT(checked, drawsPerGenerator);
}
