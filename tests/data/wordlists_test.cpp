// What a teacher expects of the dictionaries: the nouns a child writes are there with their
// capital letter, no word of the block list is anywhere in the program folder, the stem lists
// build the words they are meant for from the tiles, and every example of a tip is a word the
// tip's own dictionary accepts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "data/material.h"
#include "platform/ini.h"
#include "platform/textcodec.h"

using material::kData;
using material::kDataGen;
using material::wordLines;

TEST(WordLists, CommonSchoolNounsAreInTheirDictionariesWithTheirCapital) {
  const auto dictionaries = material::allDictionaries();
  const struct {
    const char* dictionary;
    std::vector<const char*> nouns;
  } table[] = {
      {"Hauptbausteine",
       {"Schule", "Zeit", "Angst", "Freund", "Weg", "Spiel", "Zimmer", "Sonne", "Haus", "Kind", "Wetter", "Vögel",
        "Bäume", "Fahrt", "Hände"}},
      {"Schule", {"Schule", "Klasse", "Tafel", "Spiel", "Freund", "Buch", "Bücher", "Wort"}},
      {"Natur", {"Erde", "Sonne", "Vögel", "Wetter", "Berge", "Wiese", "Wald", "Wälder", "Hund"}},
      {"Haus und Familie", {"Zimmer", "Freund", "Wand", "Wände", "Gärten", "Väter", "Küche"}},
      {"Bewegung", {"Weg", "Spiel", "Fahrt", "Laufen", "Schwimmen", "Springen"}},
      {"IG ODER LICH", {"Freund", "Zeit", "Kind", "Ruhe", "Angst", "Natur", "Kraft", "Gefahr"}},
      {"UNG HEIT KEIT SCHAFT NIS TUM", {"Zeit", "Wohnung", "Freiheit", "Zeugnis", "Reichtum"}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.dictionary);
    ASSERT_TRUE(dictionaries.contains(row.dictionary));
    const QSet<QString>& words = dictionaries[row.dictionary];
    for (const char* noun : row.nouns) EXPECT_TRUE(words.contains(QString::fromUtf8(noun))) << noun;
  }
  // The lower-case twins the word list has stay too (the verb "weg", the adverb "zeitig").
  EXPECT_TRUE(dictionaries["Bewegung"].contains("weg"));
  EXPECT_TRUE(dictionaries["IG ODER LICH"].contains("zeitig"));
}

TEST(WordLists, BlockListPatternsMatchWholeWordsAsWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("block.txt");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("# comment\nmord* ~*vögel*  =Arsch\nstein: steinig*\n");
  f.close();
  const material::WordPatterns p(path);
  EXPECT_EQ(p.count(), 4);
  for (const char* w : {"mord", "Mordes", "MORD", "vögeln", "durchvögelt", "Arsch", "steinigen"})
    EXPECT_TRUE(p.matches(QString::fromUtf8(w))) << w;
  for (const char* w : {"umordnen", "Mörder", "Vögel", "Zugvögeln", "arsch", "Nachbarschaft", "Stein"})
    EXPECT_FALSE(p.matches(QString::fromUtf8(w))) << w;
}

namespace {

// The words of a shipped file: letter runs, HTML tags left out.
QStringList wordsOf(const QString& path) {
  bool ok = false;
  QString text = kv::text::readFile(path, &ok);
  EXPECT_TRUE(ok) << path.toStdString();
  if (path.endsWith(".html")) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    text.replace(tag, QStringLiteral(" "));
  }
  static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
  return text.split(nonLetters, Qt::SkipEmptyParts);
}

}  // namespace

TEST(WordLists, NoShippedFileHoldsABlockedWord) {
  const material::WordPatterns blocked(kDataGen + "blocklist.txt");
  // The list names the words the issue of unsuitable words was about, and reaches them.
  EXPECT_GE(blocked.count(), 100);
  // The verb "steinigen" outweighs the adjective's "steinigen Weg"; the adjective stays.
  for (const char* w : {"vögeln",     "antörnen",    "lüstern",      "Zuhälter",       "Beischlaf",   "Busen",
                        "Steinigung", "Hinrichtung", "Erschießung",  "Entführung",     "misshandeln", "ertränken",
                        "steinigen",  "betrinken",   "betrank",      "vertrinkt",      "entmannen",   "Entmannung",
                        "kaltmachen", "kaltgemacht", "herumballern", "herumgeballert", "ballern",     "geballert"})
    EXPECT_TRUE(blocked.matches(QString::fromUtf8(w))) << w;
  for (const char* w : {"Vögel", "Vögeln", "Singvögel", "steinig", "steinige", "Schule", "verschießen", "trinken",
                        "ertrinken", "Mannschaft", "kalt", "Fußballern", "Handballer"})
    EXPECT_FALSE(blocked.matches(QString::fromUtf8(w))) << w;

  QStringList files;
  for (const char* folder : {"facit", "text", "text kurz lang", "affix", "help"})
    for (const QString& name : QDir(kData + folder).entryList(QDir::Files))
      if (!name.endsWith(".css")) files << kData + folder + "/" + name;
  for (const QString& name : QDir(kData).entryList({"*.ini"}, QDir::Files)) files << kData + name;
  ASSERT_GE(files.size(), 25);
  int words = 0;
  for (const QString& file : files) {
    for (const QString& w : wordsOf(file)) {
      ++words;
      EXPECT_FALSE(blocked.matches(w)) << w.toStdString() << " in " << file.toStdString();
    }
  }
  EXPECT_GT(words, 80000);
}

TEST(WordLists, GeneratorKeepsParticiplesAndGenitivesAndLeavesOutWhatIsNoWordOfTheFamily) {
  const auto d = material::allDictionaries();
  const auto has = [&](const char* dict, const char* word) { return d[dict].contains(QString::fromUtf8(word)); };
  // Participles of zu-, zurück- and zusammen- verbs and genitives in -ens are words.
  for (const char* w : {"zuhörenden", "zunehmenden", "zurückbehaltende", "zurückgebende", "zusammenspielenden",
                        "Gartens", "Friedens", "Kuchens", "Brötchens", "Laufens"})
    EXPECT_TRUE(has("Hauptbausteine", w)) << w;
  EXPECT_TRUE(has("IG ODER LICH", "Herzens"));
  // The gerundive of a verb with a separable prefix is not.
  for (const char* w : {"abzuarbeitend", "abzuarbeitende", "anzufangende", "aufzuschreibenden", "zuzuordnende",
                        "zurückzugebende", "zusammenzuzählende"})
    EXPECT_FALSE(has("Hauptbausteine", w)) << w;
  // Neither are abbreviations, names, or words of another family the rules would build.
  const struct {
    const char* dictionary;
    const char* word;
  } absent[] = {
      {"Hauptbausteine", "geb"},
      {"UNG HEIT KEIT SCHAFT NIS TUM", "geb"},
      {"Hauptbausteine", "Büchner"},
      {"Hauptbausteine", "Esslingen"},
      {"UNG HEIT KEIT SCHAFT NIS TUM", "Hermann"},
      {"UNG HEIT KEIT SCHAFT NIS TUM", "Hoffmann"},
      {"Hauptbausteine", "Siegfried"},
      {"Hauptbausteine", "Landshut"},
      {"Natur", "Berger"},
      {"Natur", "gesandt"},
      {"Natur", "Geschäft"},
      {"Natur", "hundert"},
      {"Hauptbausteine", "hundert"},
      {"Haus und Familie", "verwandt"},
      {"Hauptbausteine", "liefern"},
      {"Bewegung", "liefern"},
      {"Hauptbausteine", "Finger"},
      {"Hauptbausteine", "Mütter"},
      {"Hauptbausteine", "sägen"},
      {"Natur", "Büste"},
      {"Natur", "gestern"},
      {"Natur", "Windel"},
      {"Schule", "Schulter"},
      {"Schule", "Anlass"},
      {"Haus und Familie", "Essig"},
      {"Haus und Familie", "gedacht"},
      {"Bewegung", "Siegel"},
      {"Hauptbausteine", "Vormund"},
      {"IG ODER LICH", "ungefähr"},
      {"IG ODER LICH", "Gefährte"},
  };
  for (const auto& a : absent) EXPECT_FALSE(has(a.dictionary, a.word)) << a.dictionary << ": " << a.word;
  // A word of another family built on one stem stays where another stem of the list builds
  // it: "gedacht" is no word of Dach, but of denken.
  for (const char* w : {"gedacht", "Gedächtnis", "Regentag", "bettlägerig", "Helfer", "bekannter"})
    EXPECT_TRUE(has("Hauptbausteine", w)) << w;
  for (const char* w : {"Dach", "Dächer", "Wand", "Wände", "Gabel"}) EXPECT_TRUE(has("Haus und Familie", w)) << w;
}

TEST(WordLists, BareSuperlativeStemsAreNoEntriesButTheirInflectedFormsAre) {
  const auto d = material::allDictionaries();
  const struct {
    const char* dictionary;
    const char* bare;  // left out
    const char* form;  // kept
  } rows[] = {
      {"Hauptbausteine", "schönst", "schönste"},
      {"Hauptbausteine", "kleinst", "kleinsten"},
      {"Hauptbausteine", "größt", "größte"},
      {"IG ODER LICH", "wichtigst", "wichtigsten"},
      {"Hauptbausteine", "freundlichst", "freundlichste"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.dictionary);
    EXPECT_FALSE(d[r.dictionary].contains(QString::fromUtf8(r.bare))) << r.bare;
    EXPECT_FALSE(
        d[r.dictionary].contains(kv::text::ucase(QString::fromUtf8(r.bare).left(1)) + QString::fromUtf8(r.bare).mid(1)))
        << r.bare;
    EXPECT_TRUE(d[r.dictionary].contains(QString::fromUtf8(r.form))) << r.form;
  }
  // The present tense of a verb and the superlatives a child writes alone stay.
  for (const char* w : {"liebst", "schnellst", "längst"})
    EXPECT_TRUE(d["Hauptbausteine"].contains(QString::fromUtf8(w))) << w;
}

namespace {

// A regular expression for the words built from the tiles: prefix tiles, the stem, suffix
// tiles, then one of the given endings.
QRegularExpression tileWords(const QString& stem, const QStringList& endings) {
  const auto alternatives = [](QStringList items) {
    for (QString& i : items) i = QRegularExpression::escape(i);
    return items.join(u'|');
  };
  return QRegularExpression(
      QStringLiteral("^(?:%1)*%2(?:%3)*(?:%4)$")
          .arg(alternatives(wordLines(kData + "affix/prefix.afx")), QRegularExpression::escape(stem),
               alternatives(wordLines(kData + "affix/suffix.afx")), alternatives(endings)),
      QRegularExpression::CaseInsensitiveOption);
}

}  // namespace

TEST(WordLists, TheEndingListsBuildTheirWordsFromTheTiles) {
  const struct {
    const char* list;
    QStringList endings;
    bool noun;
  } lists[] = {
      {"IG ODER LICH", {"ig", "lich"}, false},
      {"UNG HEIT KEIT SCHAFT NIS TUM", {"ung", "heit", "keit", "schaft", "nis", "tum"}, true},
  };
  for (const auto& l : lists) {
    const QSet<QString> words = material::dictionary(l.list);
    for (const QString& stem : wordLines(kData + "text/" + l.list + ".txt")) {
      const QRegularExpression built = tileWords(stem, l.endings);
      const bool found = std::any_of(words.begin(), words.end(), [&](const QString& w) {
        return w.front().isUpper() == l.noun && built.match(w).hasMatch();
      });
      EXPECT_TRUE(found) << l.list << ": no word from the tiles with " << stem.toStdString();
    }
  }
}

namespace {

// The examples of a tip: the lists after a colon up to the end of the sentence, without
// articles, the names of the tile kinds and the remarks in brackets; with `bracketed`, the
// lists in brackets count as examples too ("die Länge (fahren, Stuhl)").
QStringList tipExamples(QString tip, bool bracketed = false) {
  static const QRegularExpression brackets(QStringLiteral("\\(([^)]*)\\)"));
  static const QRegularExpression list(QStringLiteral(":([^.!?]*)"));
  static const QRegularExpression separators(QStringLiteral("[\\s,]+| - "));
  static const QSet<QString> fillers = {
      "der", "die", "das", "beim", "zum", "kommt", "von", "und", "-", QString::fromUtf8("Präfix"), "Tilvex", "Suffix"};
  tip.replace(QStringLiteral("<BR>"), QStringLiteral(" "));
  QStringList out;
  const auto take = [&](const QString& items) {
    for (const QString& w : items.split(separators, Qt::SkipEmptyParts))
      if (!fillers.contains(w)) out << w;
  };
  if (bracketed)
    for (auto it = brackets.globalMatch(tip); it.hasNext();) take(it.next().captured(1));
  tip.remove(brackets);
  for (auto it = list.globalMatch(tip); it.hasNext();) take(it.next().captured(1));
  return out;
}

}  // namespace

TEST(WordLists, EveryTipExampleIsAcceptedByItsOwnDictionary) {
  const kv::IniDocument tips = kv::IniDocument::fromFile(kData + "lextip.ini");
  int examples = 0;
  for (const QString& name : material::stemLists()) {
    const QString base = material::stemListBase(name);
    const QSet<QString> words = material::dictionary(base);
    const QStringList found = tipExamples(tips.value(base, "Tipp"));
    EXPECT_GE(found.size(), 3) << base.toStdString();
    for (const QString& w : found) {
      ++examples;
      EXPECT_TRUE(words.contains(w)) << base.toStdString() << ": " << w.toStdString();
    }
  }
  EXPECT_GE(examples, 50);
  // The parser finds what a tip lists, and only that.
  EXPECT_EQ(tipExamples("Groß schreibt man: der Wald, die Blume (ein Nomen).<BR>Aber: laufen - "
                        "Läufer!"),
            (QStringList{"Wald", "Blume", "laufen", "Läufer"}));
  EXPECT_EQ(tipExamples("Ein h zeigt die Länge (fahren, Stuhl): Zahn.", true),
            (QStringList{"fahren", "Stuhl", "Zahn"}));
}

TEST(WordLists, EveryVowelTipExampleIsInTheDefaultDictionary) {
  // A child who types an example of the vowel tips must not hear that the word is unknown.
  const kv::IniDocument tips = kv::IniDocument::fromFile(kData + "vokaltip.ini");
  const QSet<QString> words = material::dictionary("Hauptbausteine");
  int examples = 0;
  for (const char* section : {"Kurzvokal", "Langvokal"}) {
    const QStringList found = tipExamples(tips.value(section, "Tipp"), true);
    EXPECT_GE(found.size(), 9) << section;
    for (const QString& w : found) {
      ++examples;
      EXPECT_TRUE(words.contains(w)) << section << ": " << w.toStdString();
    }
  }
  EXPECT_GE(examples, 21);
}
