// The word generators over word sets and a scripted random source.
#include "copying/generators.h"
#include "canvas/tilekind.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using copying::TileText;
using copying::WorkLists;
using words::WordSet;

// Bundles three word sets with a WorkLists built from them. The tests either fill the sets and
// draw through work, or fill work and read the sets back. work is declared after the three sets,
// so by member order they already exist when it is initialised from them.
struct Lists {
  WordSet prefixes, stems, suffixes;
  WorkLists work{prefixes, stems, suffixes};
  Lists(QStringList p, QStringList s, QStringList x) {
    prefixes.addAll(p);
    stems.addAll(s);
    suffixes.addAll(x);
  }
};

// Builds a FakeRandom whose values list holds the given draws in order, with fallback set to the
// second argument (0.5 unless given).
FakeRandom scripted(std::initializer_list<double> values, double fallback = 0.5) {
  FakeRandom r;
  r.values.assign(values);
  r.fallback = fallback;
  return r;
}

// Table of single candidates passed through PseudoCandidate. Each case gives prefix, stem, suffix,
// the initCap flag and exactly the draws its rule consumes. For example "keit with bar" takes one
// draw of 0.5 and gives Laufbarkeit, while two draws of 0.0 give Lauflichkeit.
TEST(MadeUpWords, RulesOfOneCandidate) {
  struct Case {
    const char* name;
    const char *prefix, *stem, *suffix;
    bool initCap;
    std::initializer_list<double> draws;
    const char* expected;  // "" dropped
  };
  const Case cases[] = {
      {"every st becomes est after t", "ver", "rat", "st", true, {}, "verratest"},
      {"also an st inside the word", "be", "fast", "st", true, {}, "befaestest"},
      {"after d as well", "", "wind", "st", true, {}, "windest"},
      {"heit always comes as enheit, a noun", "", "lauf", "heit", true, {}, "Laufenheit"},
      {"keit never stays alone; igkeit becomes lichkeit", "", "lauf", "keit", true, {0.0, 0.0}, "Lauflichkeit"},
      {"keit with bar", "", "lauf", "keit", true, {0.5}, "Laufbarkeit"},
      {"an igkeit tile becomes samkeit", "", "lauf", "igkeit", true, {0.9}, "Laufsamkeit"},
      {"ung gets lich", "", "lauf", "ung", true, {0.9}, "Lauflichung"},
      {"ung gets ig", "ver", "lauf", "ung", true, {0.1}, "Verlaufigung"},
      {"Ge made by the capital must end in e", "ge", "lauf", "schaft", true, {}, ""},
      {"without the capital the noun ending capitalises", "ge", "lauf", "schaft", false, {}, "Gelaufschaft"},
      {"Ge ending in e stays", "Ge", "lauf", "e", true, {}, "Gelaufe"},
      {"GE ending in t stays", "GE", "lauf", "t", true, {}, "GElauft"},
      {"GE ending otherwise is dropped", "GE", "lauf", "e", true, {}, ""},
      {"haftig goes to lower case", "Ver", "Zorn", "haftig", true, {}, "verzornhaftig"},
      {"ending in tt is dropped", "", "mit", "t", true, {}, ""},
      {"forbidden sequence in stem and suffix", "", "bett", "en", true, {}, ""},
      {"ß followed by s is forbidden", "", "fuß", "sam", true, {}, ""},
      {"ß stays ß in upper case", "", "grüß", "lich", true, {}, "grüßlich"},
      {"the prefix joint is not tested here", "ste", "ent", "en", true, {}, "steenten"},
      {"all parts empty", "", "", "", true, {}, ""},
  };
  // SCOPED_TRACE puts the case name on any failure inside the loop, since all cases share one
  // test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRandom r = scripted(c.draws);
    EXPECT_EQ(copying::PseudoCandidate(QString::fromUtf8(c.prefix), QString::fromUtf8(c.stem),
                                       QString::fromUtf8(c.suffix), r, c.initCap),
              QString::fromUtf8(c.expected));
    // Every scripted draw must be taken, so the draws column states exactly how many random
    // choices each rule makes; a leftover value fails here.
    EXPECT_TRUE(r.values.empty()) << "unused draws";
  }
}

// The text is compared character by character, and ß is not expanded to SS, so GRÜßT holds no SST.
// The bool argument changes the answer for FASST: false finds nothing, true finds a sequence.
TEST(MadeUpWords, ForbiddenSequencesCompareCharacterWise) {
  EXPECT_TRUE(copying::HasForbiddenSequence(QString::fromUtf8("FUßSAM"), false));
  EXPECT_FALSE(copying::HasForbiddenSequence(QString::fromUtf8("GRÜßT"), true));  // not "GRÜSST"
  EXPECT_TRUE(copying::HasForbiddenSequence(QStringLiteral("LASST"), false));
  EXPECT_FALSE(copying::HasForbiddenSequence(QStringLiteral("FASST"), false));
  EXPECT_TRUE(copying::HasForbiddenSequence(QStringLiteral("FASST"), true));
}

// With fallback 0.0 after the scripted draws, every later attempt repeats ste+grüß+t. So only two
// words reach the sorted out set, changed fires once per added word, and the run stops at
// AttemptLimit(5) with limited set.
TEST(MadeUpWords, GenerationKeepsItsWordsCleanAndDistinct) {
  Lists l({"ste"}, {QString::fromUtf8("grüß"), "ent"}, {"t", "en"});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"Steenten"});
  // ste+grüß+t, ste+ent+en (a dictionary word), ste+grüß+en, then the same again.
  FakeRandom r = scripted({0, 0, 0, 0, 0.9, 0.9, 0, 0, 0.9}, 0.0);
  int changes = 0;
  copying::GenerationControl c;
  c.changed = [&](int) { ++changes; };
  const auto result = copying::MakePseudoWords(5, l.work, dictionary, out, r, [] { return true; }, c);
  // "stegrüßt" keeps its ß (upper case would have made the forbidden "SST"); "Steenten" is a
  // dictionary word; "stegrüßen" is new; the rest repeats until the limit gives up.
  EXPECT_EQ(out.toStringList(), QStringList({QString::fromUtf8("stegrüßen"), QString::fromUtf8("stegrüßt")}));
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(result.limited);
  EXPECT_EQ(result.draws, copying::AttemptLimit(5));
}

// With no suffixes, the only candidate is prefix plus stem. Rejecting it on every attempt uses up
// the attempt limit and leaves out empty.
TEST(MadeUpWords, CleanUpRemovesSequencesAcrossTheJoint) {
  Lists l({"fass"}, {"tor"}, {});
  WordSet dictionary, out(WordSet::Order::Sorted);
  FakeRandom r = scripted({}, 0.0);
  const auto result = copying::MakePseudoWords(1, l.work, dictionary, out, r, [] { return true; }, {});
  EXPECT_TRUE(out.isEmpty());  // "fasstor" holds "SST"
  EXPECT_TRUE(result.limited);
}

// A count of 0 returns before any draw: both result.draws and r.draws stay 0. A stopRequested that
// already answers true ends the run as stopped, before any draw and with nothing added.
TEST(Generators, CountZeroAndStopEndAtOnce) {
  Lists l({"ver"}, {"lauf"}, {"en"});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"verlaufen"});
  FakeRandom r;
  auto result = copying::MakeRealWords(0, l.work, dictionary, out, r, {});
  EXPECT_EQ(result.draws, 0);
  EXPECT_EQ(r.draws, 0);

  copying::GenerationControl c;
  c.stopRequested = [] { return true; };
  result = copying::MakeRealWords(3, l.work, dictionary, out, r, c);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.draws, 0);
  EXPECT_TRUE(out.isEmpty());
}

// Each attempt takes three draws, one each for prefix, stem and suffix. With two entries per list,
// 0.0 picks the first and 0.5 or 0.9 the second.
TEST(RealWords, DrawsPrefixStemSuffixAndKeepsDictionaryWordsOnce) {
  Lists l({"be", "ver"}, {"lauf", "trag"}, {"en", "ung"});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"verlaufen", "Vertragung", "betragen"});
  FakeRandom r = scripted({
      0.0, 0.0, 0.0,  // belaufen: not a word
      0.5, 0.0, 0.0,  // verlaufen
      0.5, 0.0, 0.0,  // verlaufen again: listed already
      0.9, 0.9, 0.9,  // vertragung: the dictionary spells it Vertragung
  });
  // changed receives the running count of words kept, so the captions read 1 then 2. between runs
  // once per attempt, four times for four attempts.
  std::vector<int> captions;
  copying::GenerationControl c;
  c.changed = [&](int n) { captions.push_back(n); };
  int between = 0;
  c.between = [&] { return ++between > 0; };
  // Tracing the four attempts: belaufen is not in the dictionary; verlaufen is kept; its repeat is
  // skipped; vertragung matches the dictionary's Vertragung regardless of case and is kept in the
  // drawn spelling.
  const auto result = copying::MakeRealWords(2, l.work, dictionary, out, r, c);
  EXPECT_EQ(result.draws, 4);
  EXPECT_EQ(between, 4);
  EXPECT_EQ(captions, std::vector<int>({1, 2}));
  EXPECT_EQ(out.toStringList(), QStringList({"verlaufen", "vertragung"}));
  // ToDictionarySpelling replaces each kept word with the dictionary's own spelling, so vertragung
  // becomes Vertragung.
  copying::ToDictionarySpelling(out, dictionary);
  EXPECT_EQ(out.toStringList(), QStringList({"verlaufen", "Vertragung"}));
}

// Empty prefix and suffix lists give empty parts, so every attempt yields Haus. After the first,
// only repeats follow until AttemptLimit(3) ends the run.
TEST(RealWords, EmptyListsGiveEmptyPartsAndTheLimitEndsAHopelessCanvas) {
  Lists l({}, {"Haus"}, {});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"Haus"});
  FakeRandom r;
  auto result = copying::MakeRealWords(3, l.work, dictionary, out, r, {});
  EXPECT_EQ(out.toStringList(), QStringList({"Haus"}));
  EXPECT_TRUE(result.limited);
  EXPECT_EQ(result.draws, copying::AttemptLimit(3));

  bool gone = false;
  copying::GenerationControl c;
  // between returning false aborts the run after the attempt it follows, so result.draws is 1.
  c.between = [&] { return !gone; };
  gone = true;
  out.clear();
  result = copying::MakeRealWords(3, l.work, dictionary, out, r, c);
  EXPECT_TRUE(result.aborted);
  EXPECT_EQ(result.draws, 1);
}

// ScrambleOrder numbers five orders from 1 to 5, and none of them equals ver+lauf+en.
TEST(Scrambles, FiveOrdersNeverTheWordsOwn) {
  const char* expected[] = {"enlaufver", "enverlauf", "laufveren", "laufenver", "verenlauf"};
  for (int order = 1; order <= 5; ++order)
    EXPECT_EQ(copying::ScrambleOrder(order, "ver", "lauf", "en"), QString::fromLatin1(expected[order - 1]));

  Lists l({"ver", "be"}, {"Lauf"}, {"en"});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"verlaufen"});
  // MakeScrambles checks the dictionary first, regardless of case. Only for a known word does it
  // draw a fourth value to pick the order: 0.0 gives order 1 and 0.99 gives order 5. A repeated
  // scramble is not kept, and the output keeps the tiles' spelling, Lauf.
  FakeRandom r = scripted({
      0.9, 0.0, 0.0,       // belaufen: not in the dictionary, no order drawn
      0.0, 0.0, 0.0, 0.0,  // verLaufen (any case) in order 1
      0.0, 0.0, 0.0, 0.0,  // the same entry again
      0.0, 0.0, 0.0, 0.99  // order 5
  });
  const auto result = copying::MakeScrambles(2, l.work, dictionary, out, r, {});
  EXPECT_EQ(result.draws, 4);
  EXPECT_EQ(out.toStringList(), QStringList({"enLaufver", "verenLauf"}));  // tiles' spelling
}

// A zero or negative length gives an empty string. Otherwise the result has exactly the asked
// number of characters, each a lower-case letter from a to z.
TEST(LetterMix, RandomStringsAndPuzzlesCountCharacters) {
  FakeRandom r = scripted({0.0, 0.999, 0.5, 0.02});
  EXPECT_EQ(copying::CreateRandomString(4, r), QStringLiteral("azab"));
  EXPECT_EQ(copying::CreateRandomString(0, r), QString());
  EXPECT_EQ(copying::CreateRandomString(-3, r), QString());
  FakeRandom letters;
  letters.fallback = 0.3;
  const QString eight = copying::CreateRandomString(8, letters);
  EXPECT_EQ(eight.size(), 8);
  for (QChar ch : eight) EXPECT_TRUE(ch >= u'a' && ch <= u'z');

  struct Case {
    int arrangement;
    const char* expected;
  };
  // The random letters are all "a" (every draw 0.0); "Grüße" is five characters.
  const Case cases[] = {
      {1, "defGrüßeabc"}, {2, "defabcGrüßea"}, {3, "defabcGrüßeaa"}, {4, "abcGrüßedef"},
      {5, "abcGrüßeaaaadef"}, {6, "aGrüßedef"}, {7, "aaGrüßedef"},
  };
  // Each arrangement places prefix, stem, suffix and filler letters differently. The puzzle is
  // always padded to 23 characters, counted as QString characters, so Grüße counts as five. The
  // filler is all "a" because every draw is 0.0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrangement);
    FakeRandom zero;
    zero.fallback = 0.0;
    const QString puzzle =
        copying::LetterMixPuzzle(c.arrangement, "abc", QString::fromUtf8("Grüße"), "def", 23, zero);
    const QString head = QString::fromUtf8(c.expected);
    EXPECT_EQ(puzzle.size(), 23);
    EXPECT_TRUE(puzzle.startsWith(head)) << puzzle.toStdString();
    EXPECT_EQ(puzzle.mid(head.size()), QString(23 - head.size(), u'a'));
  }
  FakeRandom zero;
  zero.fallback = 0.0;
  // A stem longer than the puzzle length comes back alone and unpadded. A stem that is just a
  // space gives an empty string.
  const QString longStem(30, u'x');
  EXPECT_EQ(copying::LetterMixPuzzle(4, "", longStem, "", 23, zero), longStem);
  EXPECT_EQ(copying::LetterMixPuzzle(1, "", " ", "", 23, zero), QString());
}

// The length comes from the callback, here 23. The draws pick the prefix, stem and suffix, then
// 0.5 picks arrangement 4. That gives qqBaumzz, eight characters, followed by 15 filler letters.
TEST(LetterMix, GenerationHidesStemsInLowerCaseLetters) {
  Lists l({"qq"}, {"Baum"}, {"zz"});
  WordSet out(WordSet::Order::Sorted);
  FakeRandom r;
  r.fallback = 0.0;
  r.values = {0.0, 0.0, 0.0, 0.5};  // P, S, X, arrangement 4
  const auto result = copying::MakeLetterMix(1, l.work, out, [] { return 23; }, r, {});
  EXPECT_EQ(result.draws, 1);
  EXPECT_EQ(out.toStringList(), QStringList({"qqBaumzz" + QString(15, u'a')}));
}

// The same tiles feed four fills. Tiles whose back matches none of the three kinds are skipped.
TEST(WorkLists, FilledByKindEachTextOnce) {
  const std::vector<TileText> tiles = {
      {"Lauf", StemBack}, {"lauf", StemBack}, {"ver", PrefixBack}, {"S", SuffixBack},   {"er", SuffixBack},
      {"en", SuffixBack}, {"heit", SuffixBack}, {"grau", 0x808080},  {"ver", PrefixBack},
  };
  {
    Lists l({}, {}, {});
    // Each text is kept once regardless of case, and the first spelling wins: Lauf is kept, lauf
    // is not.
    copying::FillWorkListsReal(tiles, l.work);
    EXPECT_EQ(l.stems.toStringList(), QStringList({"Lauf"}));
    EXPECT_EQ(l.prefixes.toStringList(), QStringList({"ver"}));
    EXPECT_EQ(l.suffixes.toStringList(), QStringList({"S", "er", "en", "heit"}));
    // InPseudoMorphemeList matches upper-case text against an upper-case kind name, with TILVEX
    // standing for stems. A lower-case kind name or an empty text finds nothing.
    EXPECT_TRUE(copying::InPseudoMorphemeList(l.work, "VER", "PREFIX"));
    EXPECT_FALSE(copying::InPseudoMorphemeList(l.work, "ver", "prefix"));
    EXPECT_FALSE(copying::InPseudoMorphemeList(l.work, "", "PREFIX"));
    EXPECT_TRUE(copying::InPseudoMorphemeList(l.work, "LAUF", "TILVEX"));
    EXPECT_FALSE(copying::InPseudoMorphemeList(l.work, "grau", "TILVEX"));
  }
  {
    Lists l({}, {}, {});
    // The pseudo fill drops the suffixes S and er. With true as the third argument it also drops
    // every prefix and the suffix en, keeping only heit.
    copying::FillWorkListsPseudo(tiles, l.work, false);
    EXPECT_EQ(l.prefixes.toStringList(), QStringList({"ver"}));
    EXPECT_EQ(l.suffixes.toStringList(), QStringList({"en", "heit"}));
  }
  {
    Lists l({}, {}, {});
    copying::FillWorkListsPseudo(tiles, l.work, true);
    EXPECT_TRUE(l.prefixes.isEmpty());
    EXPECT_EQ(l.suffixes.toStringList(), QStringList({"heit"}));
  }
  {
    Lists l({}, {}, {});
    FakeRandom r;
    r.fallback = 0.0;
    r.values = {0.99};  // the first prefix string has eight letters, all the others one
    // The letter-mix fill keeps the stems but fills the prefix and suffix lists with random
    // strings. The suffix list gets one string per suffix tile text, four in all.
    copying::FillWorkListsLetterMix(tiles, l.work, r);
    EXPECT_EQ(l.stems.toStringList(), QStringList({"Lauf"}));
    EXPECT_EQ(l.prefixes.toStringList(), QStringList({"aaaaaaaa", "a"}));
    EXPECT_EQ(l.suffixes.count(), 4);
  }
}

// StemListName drops the folder, whichever separator is used, and every extension, then
// upper-cases the rest. ß stays ß in upper case.
TEST(WorkLists, StemListNames) {
  EXPECT_EQ(copying::StemListName("/usr/share/kalvento/text/ig oder lich.TXT.txt"), QStringLiteral("IG ODER LICH"));
  EXPECT_EQ(copying::StemListName("C:\\Tilvex\\text\\UNG HEIT KEIT SCHAFT NIS TUM.Txt"),
            QStringLiteral("UNG HEIT KEIT SCHAFT NIS TUM"));
  EXPECT_EQ(copying::StemListName(QString::fromUtf8("grüße.txt")), QString::fromUtf8("GRÜßE"));
}

}  // namespace
}  // namespace kv::test
