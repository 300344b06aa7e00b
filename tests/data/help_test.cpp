// The help pages the program opens in the browser: an index, and links that all lead to pages
// of the folder itself (the help works offline and names no web address).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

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
  for (const char* p : {"leinwand.html", "wortkontrolle.html", "woerterliste.html", "abschreiben.html",
                        "spiele.html", "wortsuche.html", "stammspiel.html", "sitzungen.html",
                        "optionen.html"})
    EXPECT_TRUE(pages.contains(QString::fromLatin1(p))) << p;
}
