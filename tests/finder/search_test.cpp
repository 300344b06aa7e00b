// The finder's dictionary search: fixed cases on a small dictionary, and the fast search held
// against the plain per-entry walk on generated dictionaries.
#include <gtest/gtest.h>

#include "finder/findersearch.h"
#include "support/fakes.h"
#include "support/finderreference.h"

#include <QRandomGenerator>
#include <functional>

using namespace kv;
using namespace kv::finder;

namespace {

// Eighteen entries with three case forms of "Essen", ß beside ss, and umlauts; ignoring case they
// are sixteen distinct words, the count the empty-prefix check expects.
const QStringList kDictionary{
    QStringLiteral("Essen"),      QStringLiteral("essen"),     QStringLiteral("Straße"),
    QStringLiteral("Strasse"),    QStringLiteral("Ringe"),     QStringLiteral("Gang"),
    QStringLiteral("gehen"),      QStringLiteral("Vergang"),   QStringLiteral("Freundschaft"),
    QStringLiteral("lustig"),     QStringLiteral("Hoffnung"),  QStringLiteral("ESSEN"),
    QStringLiteral("Bäckerei"),   QStringLiteral("vergessen"), QStringLiteral("Ausgang"),
    QStringLiteral("Untergänge"), QStringLiteral("wunderbar"), QStringLiteral("Zeugnis"),
};

void fill(words::WordSet& set, const QStringList& words) {
  // Cleared first, so a set reused by a test holds only the given words.
  set.clear();
  set.addAll(words);
}

// Counts what the search reports and can stop it after a number of stems.
struct Recorder : SearchListener {
  // -1 equals no stem index, so by default the search runs through all stems.
  int stopAfter = -1;
  std::vector<int> stems;
  int lastStep = 0, steps = 0;
  bool stemDone(int index) override {
    stems.push_back(index);
    // Returning false for the stem at index stopAfter ends the stem loop after that stem; the
    // words it found stay in the found set.
    return index != stopAfter;
  }
  bool step(int s) override {
    // Always lets the search go on; only the number of calls and the last value are kept.
    lastStep = s;
    ++steps;
    return true;
  }
};

// A search run to its end at once, as the finder's steps run it piece by piece: false when
// the listener stopped it at once.
bool runToEnd(DictionarySearch search, words::WordSet& found, SearchListener& listener) {
  // step returns true once the search has ended, by finishing or by stopping; until then each call
  // does one piece.
  while (!search.step(found, listener)) {
  }
  // A stem loop ended by stemDone still counts as not stopped, as the stop-after test shows; a
  // dictionary changed between pieces sets stopped().
  return !search.stopped();
}

QStringList stemSearch(const words::WordSet& lex, const QStringList& stems, const QStringList& before = {}) {
  // Words in `before` go in first, so they lead the result, and later hits that match them
  // ignoring case are not added.
  words::WordSet found;
  found.addAll(before);
  Recorder r;
  EXPECT_TRUE(runToEnd(DictionarySearch::forStems(lex, stems), found, r));
  return found.toStringList();
}

}  // namespace

TEST(FinderSearch, StemsAnswerInStemOrderThenDictionaryOrderWithoutRepeats) {
  words::WordSet lex;
  fill(lex, kDictionary);
  const QString ss = QStringLiteral("ss");
  // Traced for "ESS": "Essen" is taken, "essen" and "ESSEN" are refused as case repeats, and
  // "vergessen" is taken; "Strasse" holds "sse" but not "ess".
  const struct {
    const char* what;
    QStringList stems;
    QStringList before;
    QStringList expected;
  } cases[] = {
      {"words differing in case: only the first",
       {QStringLiteral("ESS")},
       {},
       {QStringLiteral("Essen"), QStringLiteral("vergessen")}},
      {"character-wise case: ß never matches ss", {QStringLiteral("rass")}, {}, {QStringLiteral("Strasse")}},
      {"ß matches ß in any case", {QStringLiteral("STRAß")}, {}, {QStringLiteral("Straße")}},
      {"second stem adds only new words, after the first's",
       {QStringLiteral("gang"), QStringLiteral("ver")},
       {},
       {QStringLiteral("Gang"), QStringLiteral("Vergang"), QStringLiteral("Ausgang"), QStringLiteral("vergessen")}},
      {"a stem found twice adds nothing the second time",
       {QStringLiteral("ring"), QStringLiteral("RING")},
       {},
       {QStringLiteral("Ringe")}},
      {"words already listed stay first and are not repeated",
       {ss},
       {QStringLiteral("STRASSE"), QStringLiteral("Zug")},
       {QStringLiteral("STRASSE"), QStringLiteral("Zug"), QStringLiteral("Essen"), QStringLiteral("vergessen")}},
      {"an empty stem selects every word once", {QString()}, {}, {}},
      {"no stem, no word", {}, {}, {}},
  };
  for (const auto& c : cases) {
    QStringList expected = c.expected;
    // The empty-stem expectation is built rather than written out: the dictionary in its order,
    // with later case repeats dropped by addNew.
    if (c.stems == QStringList{QString()}) {
      expected.clear();
      words::WordSet unique;
      for (const QString& w : kDictionary) unique.addNew(w);
      expected = unique.toStringList();
    }
    // The "gang, ver" case traced: "gang" gives Gang, Vergang and Ausgang ("Untergänge" has ä, not
    // a); "ver" then adds only "vergessen", since Vergang is already listed.
    EXPECT_EQ(stemSearch(lex, c.stems, c.before), expected) << c.what;
  }
}

TEST(FinderSearch, StemLoopStopsAfterTheStemThatAsked) {
  words::WordSet lex;
  fill(lex, kDictionary);
  words::WordSet found;
  Recorder r;
  // Stop after the stem with index 1, the second of three.
  r.stopAfter = 1;
  ASSERT_TRUE(
      runToEnd(DictionarySearch::forStems(lex, {QStringLiteral("ring"), QStringLiteral("gang"), QStringLiteral("ess")}),
               found, r));
  // The third stem, "ess", is never reported, and none of its words are found.
  EXPECT_EQ(r.stems, (std::vector<int>{0, 1}));
  EXPECT_EQ(found.toStringList(), (QStringList{QStringLiteral("Ringe"), QStringLiteral("Gang"),
                                               QStringLiteral("Vergang"), QStringLiteral("Ausgang")}));
}

TEST(FinderSearch, PrefixesAndSuffixesAndWordClassEndings) {
  words::WordSet lex;
  fill(lex, kDictionary);
  Recorder r;
  const auto prefixes = [&](const QStringList& terms) {
    words::WordSet f;
    runToEnd(DictionarySearch::forPrefixes(lex, terms), f, r);
    return f.toStringList();
  };
  const auto suffixes = [&](const QStringList& terms, bool adj, bool noun) {
    words::WordSet f;
    runToEnd(DictionarySearch::forSuffixes(lex, terms, adj, noun), f, r);
    return f.toStringList();
  };
  EXPECT_EQ(prefixes({QStringLiteral("VER"), QStringLiteral("aus")}),
            (QStringList{QStringLiteral("Vergang"), QStringLiteral("vergessen"), QStringLiteral("Ausgang")}));
  // ß never equals ss, so "strasse" finds only the spelling with ss.
  EXPECT_EQ(prefixes({QStringLiteral("strasse")}), QStringList{QStringLiteral("Strasse")});  // not Straße
  EXPECT_EQ(prefixes({QStringLiteral("Vergangenheit")}), QStringList{});                     // longer than any word
  // The empty prefix selects all eighteen entries; dropping the two case repeats of "Essen" leaves
  // sixteen.
  EXPECT_EQ(prefixes({QString()}).size(), 16);  // an empty prefix: every word, case repeats dropped
  // Suffixes match ignoring case: "ANG" finds the words ending in "ang".
  EXPECT_EQ(suffixes({QStringLiteral("ANG")}, false, false),
            (QStringList{QStringLiteral("Gang"), QStringLiteral("Vergang"), QStringLiteral("Ausgang")}));
  // The endings replace the marked suffixes; "-schaft" is an adjective ("-haft") and a noun.
  EXPECT_EQ(suffixes({QStringLiteral("ang")}, true, false),
            (QStringList{QStringLiteral("Freundschaft"), QStringLiteral("lustig"), QStringLiteral("wunderbar")}));
  // Nouns alone: Freundschaft by "-schaft", Hoffnung, Bäckerei and Zeugnis; the empty term list
  // adds nothing of its own.
  EXPECT_EQ(suffixes({}, false, true), (QStringList{QStringLiteral("Freundschaft"), QStringLiteral("Hoffnung"),
                                                    QStringLiteral("Bäckerei"), QStringLiteral("Zeugnis")}));
  // Adjective hits come before noun hits, and Freundschaft, which both select, is listed once.
  EXPECT_EQ(suffixes({}, true, true),
            (QStringList{QStringLiteral("Freundschaft"), QStringLiteral("lustig"), QStringLiteral("wunderbar"),
                         QStringLiteral("Hoffnung"), QStringLiteral("Bäckerei"), QStringLiteral("Zeugnis")}));
  // The step count runs on across both passes: one step every tenth entry of each.
  r = Recorder{};
  words::WordSet f;
  runToEnd(DictionarySearch::forSuffixes(lex, {}, true, true), f, r);
  // Eighteen entries reach a tenth entry once in each of the two passes: two steps, and a last
  // value of 2 rather than 1 because the count carries over.
  EXPECT_EQ(r.steps, 2);
  EXPECT_EQ(r.lastStep, 2);
}

TEST(FinderSearch, WordFiltersAndSearchStems) {
  const QStringList words{
      QStringLiteral("laufen"),    QStringLiteral("ABC"),      QStringLiteral("Haus"), QStringLiteral("HAUS"),
      QStringLiteral("H"),         QStringLiteral("3D-Druck"), QStringLiteral("3d"),   QStringLiteral("Kindergarten"),
      QStringLiteral("Schlüssel"), QStringLiteral("McDonald")};
  // AllWords returns the list unchanged, order included.
  EXPECT_EQ(filterWords(words, AllWords), words);
  // Only "Kindergarten" (12 characters) fails; "Schlüssel" at 9 counts as short.
  EXPECT_EQ(filterWords(words, ShortWords).size(), 9);  // "Schlüssel" has 9 characters: short
  EXPECT_EQ(filterWords(words, LongWords), QStringList{QStringLiteral("Kindergarten")});
  // The two case filters split these ten words five and five; the capitalised ones are exactly
  // those that do not begin with a small letter and have no capital after their first character,
  // so "3d" and "H" are capitalised while "HAUS", "McDonald" and "3D-Druck" are not.
  EXPECT_EQ(filterWords(words, LowerCaseWords),
            (QStringList{QStringLiteral("laufen"), QStringLiteral("ABC"), QStringLiteral("HAUS"),
                         QStringLiteral("3D-Druck"), QStringLiteral("McDonald")}));
  EXPECT_EQ(filterWords(words, CapitalisedWords),
            (QStringList{QStringLiteral("Haus"), QStringLiteral("H"), QStringLiteral("3d"),
                         QStringLiteral("Kindergarten"), QStringLiteral("Schlüssel")}));

  // Long-vowel stems already in the stem list (marked or not) are left to the marks; every
  // short-vowel stem is searched, after the long ones.
  EXPECT_EQ(
      collectSearchStems({QStringLiteral("fahr")}, {QStringLiteral("FAHR"), QStringLiteral("geh")},
                         {QStringLiteral("Geh"), QStringLiteral("les")},
                         {QStringLiteral("fahr"), QStringLiteral("komm")}),
      (QStringList{QStringLiteral("fahr"), QStringLiteral("les"), QStringLiteral("fahr"), QStringLiteral("komm")}));

  test::TempEnv env;
  const QString file =
      test::TempEnv::writeFile(env.home() + QStringLiteral("/v.txt"), "  geh \r\n\r\nles\r\n   \r\nfahr");
  // Each line is trimmed, empty and all-blank lines are dropped, and a last line without a line
  // break is still read.
  EXPECT_EQ(readStemList(file), (QStringList{QStringLiteral("geh"), QStringLiteral("les"), QStringLiteral("fahr")}));
  // A missing file gives no value at all, not an empty list.
  EXPECT_FALSE(readStemList(env.home() + QStringLiteral("/missing.txt")).has_value());
}

// Generated dictionaries over a small alphabet that mixes cases, umlauts and ß make many
// overlapping hits; the fast search must answer exactly as the per-entry walk.
TEST(FinderSearch, FastSearchAnswersAsThePerEntryWalk) {
  // A fixed seed makes every run generate the same dictionaries and terms, so a failure repeats.
  QRandomGenerator gen(20261214);
  // Upper and lower pairs, umlauts with and without capitals, ß and a hyphen: many words differ
  // only in case, or in ß against s.
  const QString alphabet = QStringLiteral("aAbBeEnNrRsSäÄößtT-");
  auto word = [&](int minLen, int maxLen) {
    QString w;
    // bounded(k) returns 0 to k-1, so lengths run from minLen to maxLen inclusive.
    const int n = minLen + int(gen.bounded(maxLen - minLen + 1));
    for (int i = 0; i < n; ++i) w += alphabet[int(gen.bounded(int(alphabet.size())))];
    return w;
  };
  for (int round = 0; round < 25; ++round) {
    QStringList dict;
    for (int i = 0; i < 400; ++i) dict << word(1, 9);
    words::WordSet lex;
    fill(lex, dict);
    QStringList terms;
    const int nTerms = 1 + int(gen.bounded(12));
    // Terms have 0 to 3 characters, so the empty term, which matches every word, turns up often.
    for (int i = 0; i < nTerms; ++i) terms << word(0, 3);
    // dict[0] is a dictionary word already listed before the search, so neither search may add it
    // again.
    const QStringList before{dict[0], word(2, 5)};

    // The reference is built from the same set the fast search reads.
    const reference::Dictionary ref(lex);
    words::WordSet fast, slow;
    fast.addAll(before);
    slow.addAll(before);
    Recorder r;
    runToEnd(DictionarySearch::forStems(lex, terms), fast, r);
    reference::stemSearch(ref, terms, slow);
    // ASSERT stops at the first round that differs, and the message names that round's terms.
    ASSERT_EQ(fast.toStringList(), slow.toStringList()) << "stems " << terms.join(u',').toStdString();

    words::WordSet fastP, slowP;
    runToEnd(DictionarySearch::forPrefixes(lex, terms), fastP, r);
    reference::prefixSearch(ref, terms, slowP);
    ASSERT_EQ(fastP.toStringList(), slowP.toStringList()) << "prefixes " << terms.join(u',').toStdString();

    // Rounds cycle through plain suffixes, adjective endings and noun endings.
    const bool adj = round % 3 == 1, noun = round % 3 == 2;
    words::WordSet fastS, slowS;
    runToEnd(DictionarySearch::forSuffixes(lex, terms, adj, noun), fastS, r);
    reference::suffixSearch(ref, terms, adj, noun, slowS);
    ASSERT_EQ(fastS.toStringList(), slowS.toStringList()) << "suffixes " << terms.join(u',').toStdString();
  }
}

TEST(FinderSearch, FoundWordsKeepEveryWordOnceIgnoringCase) {
  words::WordSet f;
  f.addAll({QStringLiteral("Haus"), QStringLiteral("HAUS"), QString()});
  // addAll takes words as they come: the case repeat and the empty word are both kept.
  EXPECT_EQ(f.count(), 3);  // what was listed stays as it was
  EXPECT_TRUE(f.contains(QStringLiteral("haus"), false));
  EXPECT_FALSE(f.addNew(QStringLiteral("hAUS")));
  // Checked against the list above, which already holds an empty word.
  EXPECT_TRUE(f.addNew(QString()));  // an empty word is never a repeat
  EXPECT_FALSE(f.contains(QStringLiteral("Strasse"), false));
  EXPECT_TRUE(f.addNew(QStringLiteral("Straße")));
  // ß and ss never match, in either direction.
  EXPECT_FALSE(f.contains(QStringLiteral("STRASSE"), false));
  EXPECT_TRUE(f.contains(QStringLiteral("STRAßE"), false));
  // Entries of the dictionary taken over as stored: the same rule.
  words::WordSet lex;
  fill(lex, {QStringLiteral("straße"), QStringLiteral("Bäckerei"), QStringLiteral("BÄCKEREI"), QStringLiteral("😀x")});
  // "straße" matches "Straße", added above, ignoring case.
  EXPECT_FALSE(f.addNew(lex, 0));
  EXPECT_TRUE(f.addNew(lex, 1));
  EXPECT_FALSE(f.addNew(lex, 2));
  // The emoji is a surrogate pair in UTF-16; case is still compared on the letter after it, so
  // "😀X" is refused next.
  EXPECT_TRUE(f.addNew(lex, 3));
  EXPECT_FALSE(f.addNew(QStringLiteral("😀X")));
  // The entry is kept as stored, with its small x.
  EXPECT_EQ(f.at(f.count() - 1), QStringLiteral("😀x"));
  // Far more words than the first table holds.
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(f.addNew(QStringLiteral("w%1").arg(i)));
  for (int i = 0; i < 5000; ++i) ASSERT_FALSE(f.addNew(QStringLiteral("W%1").arg(i)));
  // The 3 from addAll, the second empty word, "Straße", "Bäckerei" and "😀x" make 7; the 5000 new
  // words give 5007.
  EXPECT_EQ(f.count(), 5007);
  words::WordSet copy;
  // assign copies the case lookup as well, so the copy refuses "W4999" too.
  copy.assign(f);
  EXPECT_FALSE(copy.addNew(QStringLiteral("W4999")));
  EXPECT_EQ(copy.toStringList(), f.toStringList());
}

// The search works in pieces between which the window runs; a dictionary that changes
// meanwhile ends the search there instead of being read at positions that moved.
TEST(FinderSearch, ASearchInPiecesStopsWhenTheDictionaryChanges) {
  QStringList dict;
  // Every entry starts with "Gang" and ends in "ung", so all three kinds find all 10000.
  for (int i = 0; i < 10000; ++i) dict << QStringLiteral("Gang%1ung").arg(i);
  words::WordSet lex;
  fill(lex, dict);
  const struct {
    const char* what;
    std::function<DictionarySearch()> make;
  } kinds[] = {
      {"stems", [&] { return DictionarySearch::forStems(lex, {QStringLiteral("gang")}); }},
      {"prefixes", [&] { return DictionarySearch::forPrefixes(lex, {QStringLiteral("gang")}); }},
      {"suffixes", [&] { return DictionarySearch::forSuffixes(lex, {}, false, true); }},
  };
  for (const auto& k : kinds) {
    Recorder r;
    words::WordSet whole;
    DictionarySearch unchanged = k.make();
    int pieces = 1;
    while (!unchanged.step(whole, r)) ++pieces;
    EXPECT_FALSE(unchanged.stopped()) << k.what;
    EXPECT_EQ(whole.count(), 10000) << k.what;
    // A dictionary this size is not searched in one piece; at least three pieces show that the
    // search hands control back between them.
    EXPECT_GE(pieces, 3) << k.what << ": a dictionary this long takes several pieces";

    words::WordSet part;
    DictionarySearch changed = k.make();
    // The first piece must not finish the search, so the change below falls between pieces.
    ASSERT_FALSE(changed.step(part, r)) << k.what;
    // Shortens the dictionary between two pieces, moving the positions the search would read next.
    lex.removeAt(lex.count() - 1);
    EXPECT_TRUE(changed.step(part, r)) << k.what;
    EXPECT_TRUE(changed.stopped()) << k.what;
    EXPECT_LT(part.count(), 10000) << k.what;
    // The removed entry is put back, so the next kind starts from 10000 entries again.
    lex.add(dict.last());
  }
}
