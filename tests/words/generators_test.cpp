// The word generators over word sets and a scripted random source.
#include "words/generators.h"
#include "canvas/tilekind.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace kv::test {
namespace {

// The bar's captions a generation writes, and the stop it reads.
struct Progress : ProgressSink {
  // Every caption the generation sets, kept in the order it set them so a test can compare the
  // whole sequence, singular and plural texts included.
  QStringList captions;
  // Read back through stopRequested; a test sets it before run() or between two steps to ask the
  // generation to end.
  bool stop = false;
  void setCaption(const QString& caption) override { captions << caption; }
  bool stopRequested() const override { return stop; }
};

using words::TileText;
using words::WordSet;
using words::WorkLists;

// work is declared after the three sets, so they already exist when it is built over them. The
// tests fill the sets and read them back through work, so keep that member order.
struct Lists {
  WordSet prefixes, stems, suffixes;
  WorkLists work{prefixes, stems, suffixes};
  Lists(QStringList p, QStringList s, QStringList x) {
    prefixes.addAll(p);
    stems.addAll(s);
    suffixes.addAll(x);
  }
};

// Draws take the listed values from the front, one value per draw; fallback answers every draw
// once the list is used up.
FakeRandom scripted(std::initializer_list<double> values, double fallback = 0.5) {
  FakeRandom r;
  r.values.assign(values);
  r.fallback = fallback;
  return r;
}

// Each case builds one candidate from fixed parts. Only the cases whose rule picks a joint list
// draws, and they list exactly the values that rule consumes.
TEST(MadeUpWords, RulesOfOneCandidate) {
  struct Case {
    const char* name;
    const char *prefix, *stem, *suffix;
    bool initCap;
    std::initializer_list<double> draws;
    const char* expected;  // "" dropped
  };
  // The joint choices follow the draws: for keit, 0.0 leads to lichkeit and 0.5 to barkeit; an
  // igkeit tile with 0.9 gives samkeit; ung with 0.9 gets lich and with 0.1 gets ig.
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRandom r = scripted(c.draws);
    // An empty result means the candidate was dropped; the draws it needs come only from r.
    EXPECT_EQ(words::PseudoCandidate(QString::fromUtf8(c.prefix), QString::fromUtf8(c.stem),
                                     QString::fromUtf8(c.suffix), r, c.initCap),
              QString::fromUtf8(c.expected));
    // A case that lists more draws than its rule takes fails here, so each case's draw list must
    // be exact.
    EXPECT_TRUE(r.values.empty()) << "unused draws";
  }
}

// Sequences are matched on the characters as given, so ß is never expanded to SS. FASST shows that
// the second argument also changes which sequences count.
TEST(MadeUpWords, ForbiddenSequencesCompareCharacterWise) {
  EXPECT_TRUE(words::HasForbiddenSequence(QString::fromUtf8("FUßSAM"), false));
  EXPECT_FALSE(words::HasForbiddenSequence(QString::fromUtf8("GRÜßT"), true));  // not "GRÜSST"
  EXPECT_TRUE(words::HasForbiddenSequence(QStringLiteral("LASST"), false));
  EXPECT_FALSE(words::HasForbiddenSequence(QStringLiteral("FASST"), false));
  EXPECT_TRUE(words::HasForbiddenSequence(QStringLiteral("FASST"), true));
}

TEST(MadeUpWords, GenerationKeepsItsWordsCleanAndDistinct) {
  Lists l({"ste"}, {QString::fromUtf8("grüß"), "ent"}, {"t", "en"});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"Steenten"});
  // ste+grüß+t, ste+ent+en (a dictionary word), ste+grüß+en, then the same again.
  FakeRandom r = scripted({0, 0, 0, 0, 0.9, 0.9, 0, 0, 0.9}, 0.0);
  Progress c;
  // run() goes to the end in one call. Five words are asked for, but only two new ones can come
  // out of this script, so the attempt limit ends it.
  const auto result = words::PseudoWords(
                          5, l.work, dictionary, out, r, [] { return true; }, &c)
                          .run();
  // "stegrüßt" keeps its ß (upper case would have made the forbidden "SST"); "Steenten" is a
  // dictionary word; "stegrüßen" is new; the rest repeats until the limit gives up.
  EXPECT_EQ(out.toStringList(), QStringList({QString::fromUtf8("stegrüßen"), QString::fromUtf8("stegrüßt")}));
  // One caption for each word kept; the dictionary word and the repeats add none.
  EXPECT_EQ(c.captions, QStringList({QString::fromUtf8("1 Unsinnswort vorbereitet"),
                                     QString::fromUtf8("2 Unsinnswörter vorbereitet")}));
  EXPECT_TRUE(result.limited);
  // draws counts candidates, not random numbers: here every further candidate with the fallback
  // 0.0 repeats stegrüßt until AttemptLimit(5) is reached.
  EXPECT_EQ(result.draws, words::AttemptLimit(5));
}

// The empty suffix list gives an empty suffix. With the fallback 0.0 every candidate is fass+tor,
// so each one is dropped and only the limit ends the run.
TEST(MadeUpWords, CleanUpRemovesSequencesAcrossTheJoint) {
  Lists l({"fass"}, {"tor"}, {});
  WordSet dictionary, out(WordSet::Order::Sorted);
  FakeRandom r = scripted({}, 0.0);
  const auto result = words::PseudoWords(1, l.work, dictionary, out, r, [] { return true; }, {}).run();
  EXPECT_TRUE(out.isEmpty());  // "fasstor" holds "SST"
  EXPECT_TRUE(result.limited);
}

TEST(Generators, CountZeroAndStopEndAtOnce) {
  Lists l({"ver"}, {"lauf"}, {"en"});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"verlaufen"});
  FakeRandom r;
  // A count of zero ends before any draw: neither the result nor the random source counts one.
  auto result = words::RealWords(0, l.work, dictionary, out, r, {}).run();
  EXPECT_EQ(result.draws, 0);
  EXPECT_EQ(r.draws, 0);

  Progress c;
  c.stop = true;
  // The stop is read before the first draw, so nothing is drawn or kept.
  result = words::RealWords(3, l.work, dictionary, out, r, &c).run();
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.draws, 0);
  EXPECT_TRUE(out.isEmpty());
}

TEST(RealWords, DrawsPrefixStemSuffixAndKeepsDictionaryWordsOnce) {
  Lists l({"be", "ver"}, {"lauf", "trag"}, {"en", "ung"});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"verlaufen", "Vertragung", "betragen"});
  // Three values per candidate pick prefix, stem and suffix; with two entries, 0.0 gives the first
  // and 0.5 or 0.9 the second, e.g. 0.5, 0.0, 0.0 gives ver+lauf+en.
  FakeRandom r = scripted({
      0.0, 0.0, 0.0,  // belaufen: not a word
      0.5, 0.0, 0.0,  // verlaufen
      0.5, 0.0, 0.0,  // verlaufen again: listed already
      0.9, 0.9, 0.9,  // vertragung: the dictionary spells it Vertragung
  });
  Progress c;
  // Handed over in steps: one draw a step, the end in the step after the last draw.
  auto generation = words::RealWords(2, l.work, dictionary, out, r, &c);
  int steps = 0;
  while (!generation.step()) ++steps;
  const auto result = generation.result();
  // Four candidates for two words: belaufen is no word and the second verlaufen is a repeat, and
  // both still count.
  EXPECT_EQ(result.draws, 4);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(c.captions, QStringList({"1 Wort vorbereitet", QString::fromUtf8("2 Wörter vorbereitet")}));
  // Words are kept in the generated spelling: vertragung matched the dictionary's Vertragung
  // regardless of case.
  EXPECT_EQ(out.toStringList(), QStringList({"verlaufen", "vertragung"}));
  // Rewrites each kept word into the spelling the dictionary holds for it.
  words::ToDictionarySpelling(out, dictionary);
  EXPECT_EQ(out.toStringList(), QStringList({"verlaufen", "Vertragung"}));
}

// With empty prefix and suffix lists the only candidate is Haus, so after the first word every
// draw repeats until AttemptLimit(3).
TEST(RealWords, EmptyListsGiveEmptyPartsAndTheLimitEndsAHopelessCanvas) {
  Lists l({}, {"Haus"}, {});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"Haus"});
  FakeRandom r;
  auto result = words::RealWords(3, l.work, dictionary, out, r, {}).run();
  EXPECT_EQ(out.toStringList(), QStringList({"Haus"}));
  EXPECT_TRUE(result.limited);
  EXPECT_EQ(result.draws, words::AttemptLimit(3));

  // A stop asked for between two steps ends the generation at the next one.
  Progress c;
  // Emptied so that Haus counts as new again in the stepped run.
  out.clear();
  auto generation = words::RealWords(3, l.work, dictionary, out, r, &c);
  EXPECT_FALSE(generation.step());
  c.stop = true;
  // The stop ends this step without a further draw, so draws stays at the one from the first step.
  EXPECT_TRUE(generation.step());
  EXPECT_TRUE(generation.result().stopped);
  EXPECT_EQ(generation.result().draws, 1);
}

// The five orders are the five permutations of prefix, stem and suffix other than the word's own:
// order 1 is suffix-stem-prefix and order 5 is prefix-suffix-stem.
TEST(Scrambles, FiveOrdersNeverTheWordsOwn) {
  const char* expected[] = {"enlaufver", "enverlauf", "laufveren", "laufenver", "verenlauf"};
  for (int order = 1; order <= 5; ++order)
    EXPECT_EQ(words::ScrambleOrder(order, "ver", "lauf", "en"), QString::fromLatin1(expected[order - 1]));

  Lists l({"ver", "be"}, {"Lauf"}, {"en"});
  WordSet dictionary, out(WordSet::Order::Sorted);
  dictionary.addAll({"verlaufen"});
  // The order takes one extra draw, only after a dictionary hit: 0.0 gives order 1 and 0.99 gives
  // order 5 (0.99 × 5 = 4.95, so 4, plus one).
  FakeRandom r = scripted({
      0.9, 0.0, 0.0,       // belaufen: not in the dictionary, no order drawn
      0.0, 0.0, 0.0, 0.0,  // verLaufen (any case) in order 1
      0.0, 0.0, 0.0, 0.0,  // the same entry again
      0.0, 0.0, 0.0, 0.99  // order 5
  });
  // The repeated entry still counts as a draw, so two words take four.
  const auto result = words::Scrambles(2, l.work, dictionary, out, r, {}).run();
  EXPECT_EQ(result.draws, 4);
  // Scrambles use the tiles' spelling Lauf, not the dictionary's lower case.
  EXPECT_EQ(out.toStringList(), QStringList({"enLaufver", "verenLauf"}));  // tiles' spelling
}

TEST(LetterMix, RandomStringsAndPuzzlesCountCharacters) {
  // One draw per letter: 0.0 gives a, 0.999 gives z, 0.5 gives a again and 0.02 gives b, which
  // fits the letter floor(v × 52) modulo 26.
  FakeRandom r = scripted({0.0, 0.999, 0.5, 0.02});
  EXPECT_EQ(words::CreateRandomString(4, r), QStringLiteral("azab"));
  EXPECT_EQ(words::CreateRandomString(0, r), QString());
  EXPECT_EQ(words::CreateRandomString(-3, r), QString());
  FakeRandom letters;
  letters.fallback = 0.3;
  // Every letter comes from the fallback 0.3 and lands in lower case a to z.
  const QString eight = words::CreateRandomString(8, letters);
  EXPECT_EQ(eight.size(), 8);
  for (QChar ch : eight) EXPECT_TRUE(ch >= u'a' && ch <= u'z');

  struct Case {
    int arrangement;
    const char* expected;
  };
  // The random letters are all "a" (every draw 0.0); "Grüße" is five characters.
  const Case cases[] = {
      {1, "defGrüßeabc"},     {2, "defabcGrüßea"}, {3, "defabcGrüßeaa"}, {4, "abcGrüßedef"},
      {5, "abcGrüßeaaaadef"}, {6, "aGrüßedef"},    {7, "aaGrüßedef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrangement);
    FakeRandom zero;
    zero.fallback = 0.0;
    const QString puzzle = words::LetterMixPuzzle(c.arrangement, "abc", QString::fromUtf8("Grüße"), "def", 23, zero);
    const QString head = QString::fromUtf8(c.expected);
    EXPECT_EQ(puzzle.size(), 23);
    EXPECT_TRUE(puzzle.startsWith(head)) << puzzle.toStdString();
    EXPECT_EQ(puzzle.mid(head.size()), QString(23 - head.size(), u'a'));
  }
  FakeRandom zero;
  zero.fallback = 0.0;
  const QString longStem(30, u'x');
  // A stem longer than the length comes back whole, not cut to 23.
  EXPECT_EQ(words::LetterMixPuzzle(4, "", longStem, "", 23, zero), longStem);
  // A stem that is a single space gives an empty puzzle.
  EXPECT_EQ(words::LetterMixPuzzle(1, "", " ", "", 23, zero), QString());
}

TEST(LetterMix, EveryPuzzleDrawsNewLettersForThePrefixAndSuffixTiles) {
  // The work lists' strings stand for the tiles; the puzzles never show them.
  Lists l({"qq"}, {"Baum"}, {"zz"});
  WordSet out(WordSet::Order::Sorted);
  // With the floor(v × 52) mapping, 1.5 / 52 lands on index 1 (b) and 2.5 / 52 on index 2 (c),
  // each in the middle of its slot.
  const double b = 1.5 / 26 / 2, c = 2.5 / 26 / 2;  // the letters b and c
  // 0.2 asks for two letters and 0.0 for one; the stem takes its own draw, and the last draw, 0.5,
  // chooses arrangement 4: prefix, stem, suffix.
  FakeRandom r = scripted(
      {
          0.2, b, b, 0.0, 0.0, c, 0.5,  // "bb", Baum, "c", arrangement 4
          0.0, c, 0.0, 0.2, b, b, 0.5,  // "c", Baum, "bb", arrangement 4
      },
      0.0);
  const auto result = words::LetterMix(
                          2, l.work, out, [] { return 7; }, r, {}, words::WordFilter())
                          .run();
  // One draw per puzzle, however many random numbers it took.
  EXPECT_EQ(result.draws, 2);
  EXPECT_EQ(out.toStringList(), QStringList({"bbBaumc", "cBaumbb"}));

  // Without prefix or suffix tiles the stem stands alone in its letters.
  Lists stemOnly({}, {"Baum"}, {});
  out.clear();
  // Without prefix or suffix tiles only the stem and the arrangement are drawn, and the fill pads
  // Baum with a up to six characters.
  FakeRandom zero = scripted({0.0, 0.5}, 0.0);
  words::LetterMix(
      1, stemOnly.work, out, [] { return 6; }, zero, {}, words::WordFilter())
      .run();
  EXPECT_EQ(out.toStringList(), QStringList({"Baumaa"}));
}

TEST(WordFilter, RefusesRealBlockedAndVulgarTextByGenerator) {
  // The three lists are real words, blocked patterns and roots.
  const words::WordFilter f({"gedacht", QString::fromUtf8("Straße")},
                            {"mord*", "=Arsch", "~*vögel*", QString::fromUtf8("erschieß*"), "=steinigt"},
                            {"hure", "nazi"});
  struct Case {
    const char* text;
    bool realWord, madeUpWord, puzzle;  // refused as
  };
  // A real word is refused only as a whole blocked entry; a made-up word is refused if it is real,
  // matches a pattern from any letter on or holds a root; a puzzle is refused for the last two
  // only.
  const Case cases[] = {
      {"Gedacht", false, true, false},  // a real word, case ignored
      {"STRAßE", false, true, false},
      {"Mordes", true, true, true},  // blocked as a whole, case ignored
      {"arsch", true, true, true},   // the case marks do not count here
      {"Vögeln", true, true, true},
      {"Vermordung", false, true, true},  // the pattern matches from a letter on
      {"unerschießlich", false, true, true},
      {"UNERSCHIEßLICH", false, true, true},
      {"versteinigt", false, true, true},  // an exact pattern ends the word
      {"steinigte", false, false, false},
      {"Rathurea", false, true, true},  // a root anywhere
      {"abnazir", false, true, true},
      {"verlaufnis", false, false, false},
      {"", false, false, false},
  };
  for (const Case& c : cases) {
    const QString t = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(f.refusesRealWord(t), c.realWord);
    EXPECT_EQ(f.refusesMadeUpWord(t), c.madeUpWord);
    EXPECT_EQ(f.refusesPuzzle(t), c.puzzle);
  }
  // A default filter refuses nothing.
  const words::WordFilter none;
  EXPECT_FALSE(none.refusesMadeUpWord("Mord"));
  EXPECT_FALSE(none.refusesPuzzle("hure"));
}

TEST(WordFilter, ReadsItsFolderAndEveryGeneratorHonoursIt) {
  QTemporaryDir dir;
  // Lines end in CRLF; the filter reads these three names from the folder.
  TempEnv::writeFile(dir.filePath("realwords.lex"), "verlaufen\r\nbelaufen\r\n");
  TempEnv::writeFile(dir.filePath("blocklist.txt"), "vertrag*\r\n");
  TempEnv::writeFile(dir.filePath("roots.txt"), "laufen\r\n");
  const words::WordFilter f = words::WordFilter::fromFolder(dir.path());
  EXPECT_TRUE(f.isRealWord("verlaufen"));
  // The real-word lookup ignores case.
  EXPECT_TRUE(f.isRealWord("Belaufen"));
  EXPECT_TRUE(f.isBlocked("Vertragung"));
  EXPECT_TRUE(f.holdsBlocked("xlaufenx"));
  // A folder that does not exist gives an empty filter, not an error.
  const words::WordFilter missing = words::WordFilter::fromFolder(dir.filePath("missing"));
  EXPECT_FALSE(missing.isRealWord("verlaufen"));
  EXPECT_FALSE(missing.holdsBlocked("xlaufenx"));

  // Every join once, in turn.
  const auto joins = [](int prefixes, int stems, int suffixes) {
    FakeRandom r;
    for (int p = 0; p < prefixes; ++p)
      for (int s = 0; s < stems; ++s)
        for (int x = 0; x < suffixes; ++x) {
          // Value i / n picks entry i of n, so the script walks every prefix, stem and suffix
          // combination once before the fallback takes over.
          r.values.insert(r.values.end(), {p / double(prefixes), s / double(stems), x / double(suffixes)});
        }
    r.fallback = 0.0;
    return r;
  };
  Lists l({"be", "ver"}, {"lauf", "trag"}, {"en", "ung"});
  WordSet dictionary;
  dictionary.addAll({"verlaufen", "Vertragung", "betragen"});
  // Real words answer to the block list only: a root may sit inside a word of the dictionary.
  WordSet out(WordSet::Order::Sorted);
  FakeRandom r = joins(2, 2, 2);
  // Vertragung falls to vertrag*, while verlaufen stays although it holds the root laufen.
  words::RealWords(8, l.work, dictionary, out, r, {}, f).run();
  EXPECT_EQ(out.toStringList(), QStringList({"betragen", "verlaufen"}));
  // Scrambles (order 5: prefix, suffix, stem) of betragen, verlaufen and the blocked Vertragung.
  out.clear();
  // Four values per candidate: the three parts and 0.9 for order 5. betragen, verlaufen and the
  // blocked Vertragung are drawn in turn.
  r = scripted({0.0, 0.5, 0.0, 0.9, 0.5, 0.0, 0.0, 0.9, 0.5, 0.5, 0.5, 0.9}, 0.0);
  words::Scrambles(8, l.work, dictionary, out, r, {}, f).run();
  EXPECT_EQ(out.toStringList(), QStringList({"beentrag", "verenlauf"}));
  // Made-up words: belaufen is real, verlaufen holds the root, vertragen the blocked vertrag*.
  Lists pseudo({"be", "ver"}, {"lauf", "trag"}, {"en"});
  out.clear();
  r = joins(2, 2, 1);
  words::PseudoWords(
      4, pseudo.work, WordSet(), out, r, [] { return false; }, {}, f)
      .run();
  EXPECT_EQ(out.toStringList(), QStringList({"betragen"}));
  // A letter puzzle holding a root is drawn again.
  Lists mix({}, {"lauf"}, {"en"});
  out.clear();
  // With floor(v × 52), 4.5 / 52 lands on index 4 (e), 13.5 / 52 on 13 (n) and 5.5 / 52 on 5 (f).
  const double e = 4.5 / 52, n = 13.5 / 52, ff = 5.5 / 52;
  r = scripted({0.0, 0.2, e, n, 0.5, 0.0, 0.2, ff, ff, 0.5}, 0.0);  // lauf + "en", then lauf + "ff"
  words::LetterMix(
      1, mix.work, out, [] { return 6; }, r, {}, f)
      .run();
  // lauf + "en" spells the root laufen, so it is drawn again; laufff is kept.
  EXPECT_EQ(out.toStringList(), QStringList({"laufff"}));
}

TEST(WorkLists, FilledByKindEachTextOnce) {
  const std::vector<TileText> tiles = {
      {"Lauf", StemBack}, {"lauf", StemBack},   {"ver", PrefixBack}, {"S", SuffixBack},   {"er", SuffixBack},
      {"en", SuffixBack}, {"heit", SuffixBack}, {"grau", 0x808080},  {"ver", PrefixBack},
  };
  {
    Lists l({}, {}, {});
    // Only tiles of the three back colours are taken, each text once regardless of case, with the
    // first spelling kept: Lauf, not lauf.
    words::FillWorkListsReal(tiles, l.work);
    EXPECT_EQ(l.stems.toStringList(), QStringList({"Lauf"}));
    EXPECT_EQ(l.prefixes.toStringList(), QStringList({"ver"}));
    EXPECT_EQ(l.suffixes.toStringList(), QStringList({"S", "er", "en", "heit"}));
  }
  {
    Lists l({}, {}, {});
    // The flag decides which suffix tiles take part: false drops S and er, true drops all but heit
    // and leaves no prefixes.
    words::FillWorkListsPseudo(tiles, l.work, false);
    EXPECT_EQ(l.prefixes.toStringList(), QStringList({"ver"}));
    EXPECT_EQ(l.suffixes.toStringList(), QStringList({"en", "heit"}));
  }
  {
    Lists l({}, {}, {});
    words::FillWorkListsPseudo(tiles, l.work, true);
    EXPECT_TRUE(l.prefixes.isEmpty());
    EXPECT_EQ(l.suffixes.toStringList(), QStringList({"heit"}));
  }
  {
    Lists l({}, {}, {});
    FakeRandom r;
    r.fallback = 0.0;
    r.values = {0.99};  // the first prefix string has eight letters, all the others one
    // Each prefix tile, the repeated ver included, gets its own random string instead of its text,
    // and all four suffix tiles are kept.
    words::FillWorkListsLetterMix(tiles, l.work, r);
    EXPECT_EQ(l.stems.toStringList(), QStringList({"Lauf"}));
    EXPECT_EQ(l.prefixes.toStringList(), QStringList({"aaaaaaaa", "a"}));
    EXPECT_EQ(l.suffixes.count(), 4);
  }
}

TEST(WorkLists, StemListNames) {
  // The directory and both endings are dropped, and the rest is upper-cased with either path
  // separator.
  EXPECT_EQ(words::StemListName("/usr/share/kalvento/text/ig oder lich.TXT.txt"), QStringLiteral("IG ODER LICH"));
  EXPECT_EQ(words::StemListName("C:\\Tilvex\\text\\UNG HEIT KEIT SCHAFT NIS TUM.Txt"),
            QStringLiteral("UNG HEIT KEIT SCHAFT NIS TUM"));
  // ß stays ß in upper case.
  EXPECT_EQ(words::StemListName(QString::fromUtf8("grüße.txt")), QString::fromUtf8("GRÜßE"));
}

}  // namespace
}  // namespace kv::test
