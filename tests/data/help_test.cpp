// The help pages the program opens in the browser: an index, links that all lead to pages of
// the folder itself (the help works offline and names no web address), and examples that are
// words and tiles the program knows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "data/material.h"
#include "platform/textcodec.h"

TEST(Help, PagesLinkOnlyToEachOtherAndAllAreReachable) {
  const QString dir = QStringLiteral(KV_SOURCE_DIR "/data/help/");
  ASSERT_TRUE(QFileInfo::exists(dir + "index.html"));
  const QStringList pages = QDir(dir).entryList({"*.html"}, QDir::Files);
  static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));

  QSet<QString> reached{QStringLiteral("index.html")};
  QStringList queue{QStringLiteral("index.html")};
  while (!queue.isEmpty()) {
    const QString page = queue.takeFirst();
    bool ok = false;
    const QString html = kv::text::readFile(dir + page, &ok);
    ASSERT_TRUE(ok) << page.toStdString();
    EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
    EXPECT_FALSE(html.contains("http", Qt::CaseInsensitive)) << page.toStdString();
    for (auto it = link.globalMatch(html); it.hasNext();) {
      const QString target = it.next().captured(1).section(u'#', 0, 0);
      EXPECT_TRUE(QFileInfo::exists(dir + target)) << page.toStdString() << " -> " << target.toStdString();
      if (target.endsWith(".html") && !reached.contains(target)) {
        reached.insert(target);
        queue << target;
      }
    }
  }
  for (const QString& p : pages) EXPECT_TRUE(reached.contains(p)) << "unreachable: " << p.toStdString();
  // The topics a learner looks for each have a page.
  for (const char* p : {"leinwand.html", "wortkontrolle.html", "woerterliste.html", "abschreiben.html", "spiele.html",
                        "wortsuche.html", "stammspiel.html", "sitzungen.html", "optionen.html"})
    EXPECT_TRUE(pages.contains(QString::fromLatin1(p))) << p;
}

// The examples of the help are marked by their class: "w" a word of the dictionaries (an article
// before it left aside), "p", "t" and "s" a prefix, stem or suffix tile ("farbe" and "knopf" mark
// colour names and button captions in those colours), "stamm" a stem, "k" and "l" a stem of the
// short and the long vowel list. The word finder's page shows what a search for its stem finds.
TEST(Help, ExamplesAreWordsAndTilesOfTheWordMaterial) {
  const QString dir = material::kData + "help/";
  QSet<QString> words;
  for (const auto& d : material::allDictionaries()) words.unite(d);
  const QSet<QString> startDictionary = material::dictionary("Hauptbausteine");
  const QString vowels = material::kData + "text kurz lang/";
  const QHash<QString, QSet<QString>> tiles = {
      {"p", material::toSet(material::wordLines(material::kData + "affix/prefix.afx"))},
      {"s", material::toSet(material::wordLines(material::kData + "affix/suffix.afx"))},
      {"t", material::toSet(material::wordLines(vowels + "alle.txt"))},
      {"stamm", material::toSet(material::wordLines(vowels + "alle.txt"))},
      {"k", material::toSet(material::wordLines(vowels + "kurzer Stammvokal.Txt"))},
      {"l", material::toSet(material::wordLines(vowels + "langer Stammvokal.Txt"))},
  };
  static const QRegularExpression marked(QStringLiteral("<(\\w+) class=\"([^\"]*)\">([^<]*)</\\1>"));
  static const QRegularExpression article(QStringLiteral("^(?:der|die|das) "));
  int examples = 0;
  for (const QString& page : QDir(dir).entryList({"*.html"}, QDir::Files)) {
    const QString html = kv::text::readFile(dir + page);
    QString finderStem;
    for (auto it = marked.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      const QStringList classes = m.captured(2).split(u' ');
      QString text = m.captured(3);
      const std::string where = page.toStdString() + ": " + text.toStdString();
      if (classes.contains("farbe") || classes.contains("knopf")) continue;
      ++examples;
      if (classes.first() == "w") {
        text.remove(article);
        EXPECT_TRUE(words.contains(text)) << where;
        if (page == "wortsuche.html") {
          // The finder searches the dictionary loaded at start.
          EXPECT_TRUE(startDictionary.contains(text)) << where;
          ASSERT_FALSE(finderStem.isEmpty()) << "the finder's stem comes first";
          EXPECT_EQ(text.contains(finderStem, Qt::CaseInsensitive), !classes.contains("ohne")) << where;
        }
      } else if (classes.first() != "tipp") {
        ASSERT_TRUE(tiles.contains(classes.first())) << where;
        EXPECT_TRUE(tiles[classes.first()].contains(text)) << where;
        if (classes.first() == "t" && finderStem.isEmpty()) finderStem = text;
      }
    }
  }
  EXPECT_GE(examples, 40);
}
