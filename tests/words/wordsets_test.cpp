// Word files, their line rules and the look-ups with their case and order rules.
#include "words/wordcheck.h"
#include "wordsfixture.h"

#include "platform/random.h"
#include "platform/textcodec.h"

#include <QRandomGenerator>
#include <algorithm>
#include <ctime>

namespace kv::test {
namespace {

using words::WordSet;

class WordSetsTest : public WordsFixture {};

TEST_F(WordSetsTest, LineRulesAndAdjacentDuplicates) {
  struct Case {
    const char* name;
    QByteArray file;
    QStringList viaFillLexicon;  // dictionary loaded later: adjacent duplicates dropped
    QStringList atStartUp;       // dictionary loaded at start-up: kept
  };
  const Case cases[] = {
      {"blanks, case and empty lines",
       "  Haus\r\nHaus\r\nhaus\r\n\r\nHaus\r\n",
       {"Haus", "haus", "Haus"},
       {"Haus", "Haus", "haus", "Haus"}},
      {"run of three", "a\r\na\r\na\r\nb\r\n", {"a", "b"}, {"a", "a", "a", "b"}},
      {"LF and CR line ends, tabs stay", "x\ny\r\t z \rz", {"x", "y", "\t z", "z"}, {"x", "y", "\t z", "z"}},
      {"Windows-1252 umlauts",
       QByteArray("M\xfc"
                  "he\r\nSto\xdf\r\n"),
       {"Mühe", "Stoß"},
       {"Mühe", "Stoß"}},
      {"blank lines only", "   \r\n\r\n", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program().reset();
    putRaw("text/Hauptbausteine.Txt", "stamm\r\nstamm\r\n");
    putRaw("facit/Hauptbausteine.lex", c.file);
    putRaw("affix/prefix.afx", "ver\r\nver\r\nbe\r\n");
    putRaw("affix/suffix.afx", "ung\r\n");
    QString missing;
    ASSERT_TRUE(LoadStartupWordSets(st(), &missing)) << missing.toStdString();
    EXPECT_EQ(items(st().LexiconList), c.atStartUp);
    EXPECT_EQ(items(st().TilvexList), QStringList({"stamm"}));
    EXPECT_EQ(items(st().PrefixList), QStringList({"ver", "be"}));

    st().LexiconList.clear();
    EXPECT_TRUE(Fill_Lexicon(st(), root() + "facit/Hauptbausteine.lex"));
    EXPECT_EQ(items(st().LexiconList), c.viaFillLexicon);
  }
}

TEST_F(WordSetsTest, StartupReportsTheFirstMissingFile) {
  put("text/Hauptbausteine.Txt", {"a"});
  put("facit/Hauptbausteine.lex", {"a"});
  put("affix/prefix.afx", {"ver"});
  QString missing;
  EXPECT_FALSE(LoadStartupWordSets(st(), &missing));
  EXPECT_TRUE(missing.endsWith("affix/suffix.afx")) << missing.toStdString();
  EXPECT_TRUE(fakes_.prompts.asked.empty());
}

TEST_F(WordSetsTest, DictionariesLoadedInARowMergeAtTheSeam) {
  const QString a = put("facit/a.lex", {"Apfel", "Birne"});
  const QString b = put("facit/b.lex", {"Birne", "Kirsche", "Apfel"});
  Fill_Lexicon(st(), a);
  Fill_Lexicon(st(), b);
  EXPECT_EQ(items(st().LexiconList), QStringList({"Apfel", "Birne", "Kirsche", "Apfel"}));
}

TEST_F(WordSetsTest, MissingDictionaryIsReportedAndChangesNothing) {
  st().LexiconList.add("Haus");
  st().LexiconList.setVisible(true);
  const QString path = root() + "facit/Fehlt.lex";
  EXPECT_FALSE(Fill_Lexicon(st(), path));
  ASSERT_EQ(fakes_.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes_.prompts.asked[0].text, "Datei " + path + " fehlt");
  EXPECT_EQ(fakes_.prompts.asked[0].title, "Kalvento - Fehler");
  EXPECT_EQ(fakes_.prompts.asked[0].icon, int(IconWarning));
  EXPECT_EQ(items(st().LexiconList), QStringList({"Haus"}));
  EXPECT_TRUE(st().LexiconList.isVisible());
}

TEST_F(WordSetsTest, StemListBringsItsDictionaryOrIsSkippedSilently) {
  const QString stems = put("text/Natur.TXT.txt", {"wald", "wald", "berg"});
  put("facit/Natur.lex", {"Wald", "Berg"});
  EXPECT_TRUE(FillTilvexList(st(), stems));
  EXPECT_EQ(st().TilvexListPath, stems);
  EXPECT_EQ(st().LexiconPath, root() + "facit/Natur.lex");
  EXPECT_EQ(items(st().TilvexList), QStringList({"wald", "berg"}));
  EXPECT_EQ(items(st().LexiconList), QStringList({"Wald", "Berg"}));

  const QString gone = root() + "text/Gibtsnicht.txt";
  EXPECT_FALSE(FillTilvexList(st(), gone));
  EXPECT_EQ(st().TilvexListPath, gone);
  EXPECT_EQ(st().LexiconPath, root() + "facit/Natur.lex");
  EXPECT_EQ(items(st().TilvexList), QStringList({"wald", "berg"}));
  EXPECT_EQ(items(st().LexiconList), QStringList({"Wald", "Berg"}));
  EXPECT_TRUE(fakes_.prompts.asked.empty());
}

TEST_F(WordSetsTest, DictionaryPathOfAStemList) {
  const std::pair<const char*, const char*> cases[] = {
      {"/p/text/Natur.Txt", "/p/facit/Natur.lex"},
      {"/p/text/Natur.TXT.txt", "/p/facit/Natur.lex"},
      {"/p/Text/Natur.txt", "/p/Text/Natur.lex"},  // only "text" exactly
      {"/p/texte/text/Natur.txt", "/p/texte/facit/Natur.lex"},
      {"/p/text/sub/text/A.txt", "/p/text/sub/facit/A.lex"},  // the last such folder
      {"/p/text/Natur.dat", "/p/facit/Natur.dat.lex"},
      {"/p/other/Natur.txt", "/p/other/Natur.lex"},
      {"C:\\Prog\\text\\Natur.Txt", "C:\\Prog\\facit\\Natur.lex"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DictionaryPathFor(in), QString(out)) << in;
}

TEST_F(WordSetsTest, VowelListsNeverHoldTwoEntriesEqualIgnoringCase) {
  put("text kurz lang/kurzer Stammvokal.Txt", {"Hand", "hand", "", "  Hand  ", "stell"});
  put("text kurz lang/langer Stammvokal.Txt", {"lauf", "LAUF"});
  FillKurzLanglist(st());
  EXPECT_EQ(items(st().kurzvokalList), QStringList({"Hand", "stell"}));
  EXPECT_EQ(items(st().langvokalList), QStringList({"lauf"}));
  FillKurzLanglist(st());
  EXPECT_EQ(items(st().kurzvokalList), QStringList({"Hand", "stell"}));
  EXPECT_TRUE(fakes_.prompts.asked.empty());
  EXPECT_TRUE(st().KurzVokalListPath.endsWith("text kurz lang/kurzer Stammvokal.Txt"));
}

TEST_F(WordSetsTest, MissingVowelFileIsReportedAndTheOtherStillLoads) {
  put("text kurz lang/langer Stammvokal.Txt", {"lauf"});
  FillKurzLanglist(st());
  EXPECT_EQ(items(st().langvokalList), QStringList({"lauf"}));
  ASSERT_EQ(fakes_.prompts.asked.size(), 1u);
  const QString expected =
      "Datei " + st().KurzVokalListPath + " fehlt\r\n\r\nIch breche ab...\r\n\r\nSub: FillKurzLanglist Line: 0";
  EXPECT_EQ(fakes_.prompts.asked[0].text, expected);
  EXPECT_EQ(fakes_.prompts.asked[0].title, "Kalvento - Fehler");
}

TEST_F(WordSetsTest, LookupsFollowTheirCaseRules) {
  for (const char* w : {"Essen", "essen", "Haus", "Straße", "Mühe"}) st().LexiconList.add(w);
  st().kurzvokalList.add("hand");
  st().CorrectWordList.add("Baum");

  struct Case {
    const char* word;
    bool inLexCase;    // In_Lexicon with CaseCheck 1
    bool inLexNoCase;  // In_Lexicon with CaseCheck 0
    bool dup2;         // inDictionaryAnyCase
    const char* proper;
    const char* proper2;
  };
  const Case cases[] = {
      {"Haus", true, true, true, "Haus", "Haus"},
      {"haus", false, true, true, "Haus", "Haus"},
      {"HAUS", false, true, true, "Haus", "Haus"},
      {"Strasse", false, false, false, "", ""},  // "ß" never matches "ss"
      {"STRASSE", false, false, false, "", ""},
      {"STRAßE", false, true, true, "Straße", "Straße"},
      {"mühe", false, true, true, "Mühe", "Mühe"},
      {"MÜHE", false, true, true, "Mühe", "Mühe"},
      {"essen", true, true, true, "Essen", "essen"},  // first entry vs exact search
      {"ESSEN", false, true, true, "Essen", "essen"},
      {"Hau", false, false, false, "", ""},
      {"", false, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    settings().setCheck("CaseCheck", 1);
    EXPECT_EQ(In_Lexicon(st(), c.word), c.inLexCase);
    settings().setCheck("CaseCheck", 0);
    EXPECT_EQ(In_Lexicon(st(), c.word), c.inLexNoCase);
    EXPECT_EQ(inDictionaryAnyCase(st(), c.word), c.dup2);
    EXPECT_EQ(ProperCase(st(), c.word), QString(c.proper));
    EXPECT_EQ(ProperCase2(st(), c.word), QString(c.proper2));
  }
  settings().setCheck("CaseCheck", 2);
  EXPECT_FALSE(In_Lexicon(st(), "Haus"));

  EXPECT_TRUE(ChkForDuplicates(st(), "BAUM"));
  EXPECT_FALSE(ChkForDuplicates(st(), ""));
  EXPECT_TRUE(InKurzLangVokalList(st(), "Hand", "KURZ"));
  EXPECT_FALSE(InKurzLangVokalList(st(), "Hand", "kurz"));
  EXPECT_FALSE(InKurzLangVokalList(st(), "Hand", "LANG"));
  EXPECT_FALSE(InKurzLangVokalList(st(), "", "KURZ"));
}

TEST_F(WordSetsTest, MadeUpWordsFollowTheirOwnSetting) {
  st().PseudoWordList.add("Verlaufung");
  settings().setCheck("UseCaseOnPseudo", 1);
  EXPECT_TRUE(In_PseudoWordsList(st(), "Verlaufung"));
  EXPECT_FALSE(In_PseudoWordsList(st(), "verlaufung"));
  settings().setCheck("UseCaseOnPseudo", 0);
  EXPECT_TRUE(In_PseudoWordsList(st(), "verlaufung"));
  settings().setCheck("CaseCheck", 1);  // the dictionary's setting does not count here
  EXPECT_TRUE(In_PseudoWordsList(st(), "VERLAUFUNG"));
  st().GameCollectedList.add("Baum");
  EXPECT_TRUE(GameChkCollectedDupl(st(), "baum"));
}

// Loading and asking touch the word material they are handed and no other: the program's
// own material stays as it was, and what it holds is not found in the handed one.
TEST_F(WordSetsTest, ProceduresWorkOnTheMaterialTheyAreHanded) {
  put("text/Hauptbausteine.Txt", {"haus"});
  put("facit/Hauptbausteine.lex", {"Haus"});
  put("affix/prefix.afx", {"ver"});
  put("affix/suffix.afx", {"ung"});
  const QString stems = put("text/Natur.txt", {"wald"});
  put("facit/Natur.lex", {"Wald"});
  put("text kurz lang/kurzer Stammvokal.Txt", {"hand"});
  put("text kurz lang/langer Stammvokal.Txt", {"lauf"});
  st().LexiconList.add("Programm");
  st().CorrectWordList.add("Programm");
  st().GameCollectedList.add("Programm");

  WordsState own;
  ASSERT_TRUE(LoadStartupWordSets(own, nullptr));
  EXPECT_EQ(items(own.LexiconList), QStringList({"Haus"}));
  EXPECT_EQ(items(own.PrefixList), QStringList({"ver"}));
  FillKurzLanglist(own);
  EXPECT_EQ(items(own.kurzvokalList), QStringList({"hand"}));
  ASSERT_TRUE(ReloadTilvexList(own, stems));
  EXPECT_EQ(own.TilvexListPath, stems);
  EXPECT_EQ(items(own.LexiconList), QStringList({"Wald"}));

  settings().setCheck("CaseCheck", 1);
  EXPECT_TRUE(In_Lexicon(own, "Wald"));
  EXPECT_FALSE(In_Lexicon(own, "Programm"));
  EXPECT_EQ(ProperCase(own, "WALD"), "Wald");
  EXPECT_TRUE(InKurzLangVokalList(own, "lauf", "LANG"));
  EXPECT_FALSE(ChkForDuplicates(own, "Programm"));
  EXPECT_FALSE(GameChkCollectedDupl(own, "Programm"));
  const words::CheckDecision d = words::decideWordCheck(own, "Wald", {});
  EXPECT_EQ(d.verdict, words::Verdict::Right);
  EXPECT_EQ(d.filing, words::Filing::WordList);

  EXPECT_EQ(items(st().LexiconList), QStringList({"Programm"}));
  EXPECT_TRUE(st().TilvexList.isEmpty());
  EXPECT_TRUE(st().kurzvokalList.isEmpty());
  EXPECT_TRUE(st().TilvexListPath.isEmpty());
  EXPECT_FALSE(In_Lexicon(st(), "Wald"));
}

TEST_F(WordSetsTest, FoldingMapsCharacterByCharacter) {
  for (const char* w : {"haus", "Straße", "ÄÖÜäöü", "ÿ", "µ", "ǆ", "ﬁ", "istanbul", "İı", "𝒶b", "", "a1-b_Z"}) {
    const QString s = QString::fromUtf8(w);
    EXPECT_EQ(WordSet::fold(s), text::ucase(s)) << w;
    EXPECT_EQ(WordSet::fold(s).size(), s.size()) << w;
  }
}

TEST_F(WordSetsTest, ExactSearchReturnsTheFirstEntryOnlyWhenNoLaterOneMatches) {
  WordSet s;
  s.addAll({"Haus", "Baum", "HAUS", "haus"});
  EXPECT_EQ(s.findExact("haus"), 2);
  EXPECT_EQ(s.findExact("baum"), 1);
  s.removeAt(2);
  EXPECT_EQ(s.findExact("Haus"), 2);
  s.removeAt(2);
  EXPECT_EQ(s.findExact("Haus"), 0);
  EXPECT_EQ(s.firstNoCase("HAUS"), "Haus");
}

TEST_F(WordSetsTest, SortedSetsUseTheGermanOrderIgnoringCase) {
  WordSet s(WordSet::Order::Sorted);
  for (const char* w : {"Zebra", "apfel", "Äpfel", "Birne", "Ähre", "ober", "Öl", "Apfel"}) s.add(w);
  const QStringList got = s.toStringList();
  // Umlauts sort with their base letter; equal words keep their order of arrival.
  EXPECT_EQ(got, QStringList({"Ähre", "apfel", "Apfel", "Äpfel", "Birne", "ober", "Öl", "Zebra"}));
}

// Many words at once into a sorted set land where single additions put them, ties included
// (entries first, then the new words as given), and the look-up finds each of them.
TEST_F(WordSetsTest, BulkAdditionToASortedSetPlacesWordsAsSingleAdditionsDo) {
  const QStringList first = {"Zebra", "apfel", "Öl", "Birne"};
  const QStringList batch = {"Apfel", "Äpfel", "Ähre", "birne", "ober", "apfel", "Zebra", "Ähre", ""};
  WordSet single(WordSet::Order::Sorted), bulk(WordSet::Order::Sorted);
  for (const QString& w : first + batch) single.add(w);
  bulk.addAll(first);
  bulk.addAll(batch);
  EXPECT_EQ(bulk.toStringList(), single.toStringList());
  for (const QString& w : first + batch + QStringList{"Apfelbaum", "ÖL"}) {
    EXPECT_EQ(bulk.findExact(w), single.findExact(w)) << w.toStdString();
    EXPECT_EQ(bulk.firstNoCase(w), single.firstNoCase(w)) << w.toStdString();
  }
  EXPECT_GE(bulk.findExact(QStringLiteral("Ähre")), 0);

  // A long list goes in without moving the whole set for every word: 40,000 words took
  // seconds of processor time that way.
  QStringList many;
  for (int i = 0; i < 40000; ++i) many << QStringLiteral("Wort%1").arg((i * 7919) % 40000);
  WordSet big(WordSet::Order::Sorted);
  const std::clock_t start = std::clock();
  big.addAll(many);
  const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_LT(seconds, 2.0);
  ASSERT_EQ(big.count(), 40000);
  for (int i = 1; i < big.count(); ++i) ASSERT_LE(WordSet::collate(big.at(i - 1), big.at(i)), 0) << i;
  EXPECT_GE(big.findExact(QStringLiteral("Wort39999")), 0);
}

TEST_F(WordSetsTest, PrefixSearchStartsAtTheSecondEntry) {
  WordSet s;
  s.addAll({"Haus", "Hausaufgabe", "Baum"});
  EXPECT_EQ(s.findPrefix("Haus"), 1);
  EXPECT_EQ(s.findPrefix("haus"), 1);
  EXPECT_EQ(s.findPrefix("ba"), 2);
  EXPECT_EQ(s.findPrefix("Hausb"), -1);
  WordSet one;
  one.add("Haus");
  EXPECT_EQ(one.findPrefix("H"), 0);
}

// The index must answer exactly as a scan over the entries would, through any sequence of
// insertions (also many into the same gap), removals, edits and duplicate removal.
TEST_F(WordSetsTest, IndexAgreesWithAPlainScanThroughRandomEdits) {
  QRandomGenerator gen(20261214);
  // Words of many lengths, plain ASCII and not, and characters whose upper case is ASCII
  // ("ſ" is "S"): every way a word is hashed and compared meets every other.
  const QStringList pool = {"Haus",       "haus",       "HAUS",  "Essen",       "essen",
                            "Straße",     "Strasse",    "Öl",    "öl",          "Baum",
                            "a",          "A",          "Zug",   "Schifffahrt", "SCHIFFFAHRT",
                            "Ärgernisse", "ärgerniSSE", "ſchön", "SCHÖN",       QString::fromUtf8("\U0001D504bc")};
  for (auto order : {WordSet::Order::FileOrder, WordSet::Order::Sorted}) {
    WordSet s(order);
    QStringList ref;
    for (int step = 0; step < 3000; ++step) {
      const int op = gen.bounded(10);
      const QString w = pool[gen.bounded(int(pool.size()))];
      if (op < 4) {
        const int pos = s.add(w);
        ref.insert(pos, w);
      } else if (op < 6) {
        // Always the same spot: forces the order keys to run out of room.
        const int pos = std::min(1, int(ref.size()));
        s.insertAt(pos, w);
        ref.insert(pos, w);
      } else if (op < 8 && !ref.isEmpty()) {
        const int pos = gen.bounded(int(ref.size()));
        s.removeAt(pos);
        ref.removeAt(pos);
      } else if (op < 9 && !ref.isEmpty()) {
        const int pos = gen.bounded(int(ref.size()));
        s.replaceAt(pos, w);
        ref[pos] = w;
      } else if (step % 50 == 0) {
        s.removeAdjacentDuplicates();
        QStringList kept;
        for (int i = 0; i < ref.size(); ++i)
          if (i == 0 || ref[i] != ref[i - 1]) kept << ref[i];
        ref = kept;
      }
      ASSERT_EQ(s.toStringList(), ref);
      for (const QString& q : pool) {
        int exact = -1;
        for (int i = 1; i < ref.size() && exact < 0; ++i)
          if (WordSet::fold(ref[i]) == WordSet::fold(q)) exact = i;
        if (exact < 0 && !ref.isEmpty() && WordSet::fold(ref[0]) == WordSet::fold(q)) exact = 0;
        QString first;
        for (const QString& e : ref)
          if (WordSet::fold(e) == WordSet::fold(q)) {
            first = e;
            break;
          }
        ASSERT_EQ(s.findExact(q), exact) << step << " " << q.toStdString();
        ASSERT_EQ(s.firstNoCase(q), first);
        ASSERT_EQ(s.contains(q, true), ref.contains(q));
      }
    }
  }
}

// Opening a session that names the stem list already in use reads nothing again, unless the
// files changed on disk or the sets changed since they were read: then it loads afresh.
TEST_F(WordSetsTest, ReloadReadsOnlyWhatChanged) {
  const QString stems = put("text/Natur.txt", {"wald", "berg"});
  const QString lex = put("facit/Natur.lex", {"Wald", "Wald", "Berg"});
  put("text/Hauptbausteine.Txt", {"haus"});
  put("facit/Hauptbausteine.lex", {"Haus", "Haus"});
  put("affix/prefix.afx", {"ver"});
  put("affix/suffix.afx", {"ung"});
  auto reloads = [&]() {
    const quint64 a = st().TilvexList.generation(), b = st().LexiconList.generation();
    st().LexiconList.setVisible(true);
    EXPECT_TRUE(ReloadTilvexList(st(), stems));
    EXPECT_EQ(items(st().TilvexList), QStringList({"wald", "berg"}));
    EXPECT_EQ(items(st().LexiconList), QStringList({"Wald", "Berg"}));
    EXPECT_EQ(st().TilvexListPath, stems);
    EXPECT_EQ(st().LexiconPath, lex);
    EXPECT_FALSE(st().LexiconList.isVisible());
    return a != st().TilvexList.generation() || b != st().LexiconList.generation();
  };
  EXPECT_TRUE(reloads()) << "first load";
  EXPECT_FALSE(reloads()) << "same files";
  EXPECT_FALSE(reloads()) << "again";

  st().LexiconList.add("Zusatz");
  EXPECT_TRUE(reloads()) << "dictionary changed in memory";
  st().TilvexList.removeAt(0);
  EXPECT_TRUE(reloads()) << "stem list changed in memory";
  Fill_Lexicon(st(), lex);
  EXPECT_TRUE(reloads()) << "dictionary loaded on top";

  put("facit/Natur.lex", {"Wald", "Berg", "Tal"});
  ReloadTilvexList(st(), stems);
  EXPECT_EQ(items(st().LexiconList), QStringList({"Wald", "Berg", "Tal"})) << "file changed";
  put("facit/Natur.lex", {"Wald", "Berg"});
  EXPECT_TRUE(reloads()) << "file changed back";
  EXPECT_FALSE(reloads());

  // The start-up loads the dictionary with its adjacent duplicates, a reload without them.
  program().reset();
  settings().setText("TilvexFile", root() + "text/Hauptbausteine.Txt");
  ASSERT_TRUE(LoadStartupWordSets(st(), nullptr));
  EXPECT_EQ(items(st().LexiconList), QStringList({"Haus", "Haus"}));
  ReloadTilvexList(st(), root() + "text/Hauptbausteine.Txt");
  EXPECT_EQ(items(st().LexiconList), QStringList({"Haus"}));
  const quint64 g = st().LexiconList.generation();
  ReloadTilvexList(st(), root() + "text/Hauptbausteine.Txt");
  EXPECT_EQ(st().LexiconList.generation(), g);
}

// A dictionary file goes into the set without passing through the text codec's strings; what
// the set holds must still be what the codec and the line rules make of the file, composed.
TEST_F(WordSetsTest, DictionaryFilesReadAsTheTextCodecReadsThem) {
  const std::pair<const char*, QByteArray> cases[] = {
      {"byte order mark", "\xEF\xBB\xBFHaus\r\nBaum"},
      {"byte order mark only once", "\xEF\xBB\xBF\xEF\xBB\xBFHaus"},
      {"sequence cut off at the end", "Haus\r\nM\xC3"},
      {"sequence cut by a line end", "M\xC3\r\n\xBChe"},
      {"overlong form", "a\xC0\xAF"},
      {"encoded surrogate", "\xED\xA0\x80x"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
      {"noncharacter",
       "\xEF\xBF\xBEx\nStra\xC3\x9F"
       "e"},
      {"four-byte character",
       "\xF0\x9D\x92\xB6"
       "b\nB"},
      {"NUL inside a line", QByteArray("a\0b\r\na\0b\r\n", 10)},
      {"CR line ends, blanks, tabs", "  a \r\rb\r\n\t c\n\n"},
      {"Windows-1252", "M\xFChe\r\n\x80uro"},
      {"UTF-16 little endian", QByteArray("\xFF\xFEH\0\xE4\0u\0s\0\r\0\n\0B\0", 16)},
      {"UTF-16 big endian", QByteArray("\xFE\xFF\0H\0\xE4\0u\0s\0\n\0B", 14)},
      {"empty", ""},
      {"umlauts taken apart",
       "Ku\xCC\x88rbis\r\nU\xCC\x88"
       "berfluss\r\n\xE2\x80\x9EM\xC3\xA4use\xE2\x80\x9C"},
      {"umlauts taken apart far into the file", QByteArray("Haus\r\n").repeated(20000) +
                                                    "Ku\xCC\x88rbis\r\nM\xC3\xA4use\r\n" +
                                                    QByteArray("Zaun\n").repeated(5)},
      {"UTF-16 taken apart", QByteArray("\xFF\xFEU\0\x08\x03b\0", 8)},
  };
  // What a Mac saves with its umlauts taken apart goes in as the composed word.
  for (const char* apart : {"Ku\xCC\x88rbis\r\nKa\xCC\x88"
                            "fer",
                            "a\r\n\xE2\x80\x9Eo\xCC\x88\r\nKu\xCC\x88rbis"}) {
    program().reset();
    ASSERT_TRUE(Fill_Lexicon(st(), putRaw("facit/w.lex", apart)));
    EXPECT_TRUE(st().LexiconList.contains(QString::fromUtf8("Kürbis"), true))
        << items(st().LexiconList).join(u' ').toStdString();
  }
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    program().reset();
    const QString path = putRaw("facit/w.lex", bytes);
    const QStringList lines = WordLines(text::decode(bytes));
    QStringList deduped;
    for (const QString& l : lines)
      if (deduped.isEmpty() || deduped.back() != l) deduped << l;
    ASSERT_TRUE(Fill_Lexicon(st(), path));
    const WordSet& lex = st().LexiconList;
    EXPECT_EQ(items(lex), deduped);
    for (const QString& w : deduped) {
      EXPECT_TRUE(lex.contains(w, true)) << w.toStdString();
      EXPECT_TRUE(lex.contains(text::ucase(w), false)) << w.toStdString();
    }
  }
}

// Every entry comes back exactly as it went in, also characters the buffer's UTF-8 writes with
// two, three or four bytes and surrogates that have no partner.
TEST_F(WordSetsTest, EntriesComeBackExactlyAsStored) {
  const QString samples[] = {"Straße",
                             "€uro",
                             QString::fromUtf8("𝒶b"),
                             QString(QChar(0xD800)) + "x",
                             "x" + QString(QChar(0xDC00)),
                             QString(QChar(0xDC00)) + QChar(0xD800),
                             QString(QChar(0)) + "a",
                             QString::fromUtf8("İı"),
                             "",
                             "Haus"};
  for (auto order : {WordSet::Order::FileOrder, WordSet::Order::Sorted}) {
    WordSet s(order);
    QStringList ref;
    for (const QString& w : samples) ref.insert(s.add(w), w);
    // Edits in the middle move the text behind them.
    s.insertAt(1, samples[2]);
    ref.insert(1, samples[2]);
    s.replaceAt(2, samples[3] + samples[1]);
    ref[2] = samples[3] + samples[1];
    s.removeAt(0);
    ref.removeAt(0);
    ASSERT_EQ(s.count(), ref.size());
    QString appended = QStringLiteral("<");
    for (int i = 0; i < ref.size(); ++i) s.appendTo(i, appended);
    EXPECT_EQ(appended, QStringLiteral("<") + ref.join(QString()));
    // A run of entries joined in one pass, from the second one to the end.
    QString joined = QStringLiteral("<");
    s.appendTo(1, int(ref.size()), QChar(QChar::LineSeparator), joined);
    EXPECT_EQ(joined, QStringLiteral("<") + ref.mid(1).join(QChar(QChar::LineSeparator)));
    for (int i = 0; i < ref.size(); ++i) {
      EXPECT_EQ(s.at(i).size(), ref[i].size()) << i;
      EXPECT_EQ(s.at(i), ref[i]) << i;
      EXPECT_TRUE(s.contains(ref[i], true)) << i;
      EXPECT_EQ(s.firstNoCase(text::lcase(ref[i])), ref[ref.indexOf(ref[i])]) << i;
    }
    EXPECT_FALSE(s.contains(QString(QChar(0xD801)) + "x", false));
  }
}

// The look-up table grows and shrinks under many entries, many sharing a folded form, and
// entries moving with inserts and removals ahead of them: each look-up still gives the
// entry a scan would give.
TEST_F(WordSetsTest, LookupTableStaysRightAsItGrowsAndShrinks) {
  WordSet s;
  QStringList ref;
  auto word = [](int i) {
    // Every fifth word has twins under the case-blind rule; some carry non-ASCII letters.
    const QString base = QStringLiteral("wort%1").arg(i / 5 * 5) + (i % 3 == 0 ? QStringLiteral("ß") : QString());
    switch (i % 5) {
      case 1:
        return text::ucase(base);
      case 2:
        return base + QStringLiteral("ı");
      default:
        return i % 5 == 0 ? base : QStringLiteral("Ö%1").arg(i);
    }
  };
  auto check = [&](const char* phase) {
    SCOPED_TRACE(phase);
    ASSERT_EQ(s.count(), ref.size());
    QHash<QString, QList<int>> byFold;
    for (int i = 0; i < ref.size(); ++i) byFold[WordSet::fold(ref[i])] << i;
    for (int i = 0; i < 12000; i += 7) {
      const QString q = i % 2 ? word(i) : text::lcase(word(i));
      const QList<int> hits = byFold.value(WordSet::fold(q));
      const int exact = hits.isEmpty() ? -1 : (hits.size() > 1 && hits[0] == 0 ? hits[1] : hits[0]);
      ASSERT_EQ(s.findExact(q), exact) << q.toStdString();
      ASSERT_EQ(s.firstNoCase(q), hits.isEmpty() ? QString() : ref[hits[0]]);
      ASSERT_EQ(s.contains(q, true), ref.contains(q));
      ASSERT_EQ(s.contains(q, false), !hits.isEmpty());
    }
  };
  for (int i = 0; i < 6000; ++i) ref.insert(s.add(word(i)), word(i));
  check("appended one by one");
  for (int i = 6000; i < 9000; i += 3) {
    s.insertAt(i / 4, word(i));
    ref.insert(i / 4, word(i));
  }
  check("inserted in the middle");
  for (int i = 0; i < 3000; ++i) {
    const int pos = (i * 7919) % int(ref.size());
    s.removeAt(pos);
    ref.removeAt(pos);
  }
  check("removed all over");
  s.addAll(ref.mid(100, 4000));
  ref += ref.mid(100, 4000);
  check("added in bulk");
  while (ref.size() > 2) {
    s.removeAt(0);
    ref.removeAt(0);
  }
  check("nearly empty");
}

// A full German dictionary has about 350,000 entries: beside their text, the set holds their
// offsets and its look-up table within 18 bytes an entry (a plain hash set of strings needs
// about 95 bytes an entry in all), and every entry is still found.
TEST_F(WordSetsTest, AFullDictionaryCostsLittleMoreThanItsText) {
  constexpr int kWords = 350000;
  QByteArray file;
  for (int i = 0; i < kWords; ++i) file += "Wort" + QByteArray::number(i * 7) + "\n";
  WordSet s;
  s.addUtf8Lines(file);
  ASSERT_EQ(s.count(), kWords);
  const size_t textBytes = size_t(file.size() - kWords);  // the words without their line ends
  const double perEntry = double(s.memoryUsed() - textBytes) / kWords;
  EXPECT_LE(perEntry, 18.0);
  for (int i = 0; i < kWords; i += 997) ASSERT_TRUE(s.contains(QStringLiteral("Wort%1").arg(i * 7), true)) << i;
  EXPECT_FALSE(s.contains(QStringLiteral("Wort1"), true));
}

}  // namespace
}  // namespace kv::test

TEST(WordSet, AddingOneOfItsOwnEntriesKeepsTheIndexRight) {
  using kv::words::WordSet;
  for (auto order : {WordSet::Order::FileOrder, WordSet::Order::Sorted}) {
    WordSet set(order);
    set.addAll({"Anfang", "Bahn", "Dach"});
    // The insert shifts the entry its argument refers to; the new entry must be indexed
    // under its own text, and stay found once the entry it was copied from is gone.
    set.insertAt(0, set.at(2));
    set.removeAt(3);
    EXPECT_EQ(set.toStringList(), (QStringList{"Dach", "Anfang", "Bahn"}));
    EXPECT_EQ(set.findExact("Dach"), 0);
    EXPECT_EQ(set.findExact("Bahn"), 2);
    set.add(set.at(1));
    EXPECT_EQ(set.count(), 4);
    EXPECT_GE(set.findExact("Anfang"), 0);
  }
}
