// The pictures the windows take by name: the menu icons by image-list position, the program
// and session-file icons, and the vowel chart with its click areas.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "data/material.h"
#include "platform/ini.h"

using material::kData;

TEST(Pictures, EveryMenuIconPositionHasAPicture) {
  QList<int> positions;
  for (int p = 0; p < 36; ++p) positions << p;
  positions << 51 << 52 << 56;
  for (int p : positions) {
    const QImage img(QStringLiteral(":/menu/%1.png").arg(p));
    EXPECT_FALSE(img.isNull()) << p;
    EXPECT_EQ(img.size(), QSize(32, 32)) << p;
  }
  for (const char* name : {":/appicons/kalvento.png", ":/appicons/session.png"})
    EXPECT_FALSE(QImage(QString::fromLatin1(name)).isNull()) << name;
  // The file association of a program run from its build folder needs the session icon as
  // a file.
  EXPECT_FALSE(QImage(kData + "morpheme.png").isNull());
}

TEST(Pictures, VowelChartAreasLieOnThePictureWithoutOverlapping) {
  const QImage chart(kData + "bilder/vokale.png");
  ASSERT_FALSE(chart.isNull());
  const kv::IniDocument ini = kv::IniDocument::fromFile(kData + "bilder/vokale.ini");
  EXPECT_EQ(ini.value("Bild", "Breite").toInt(), chart.width());
  EXPECT_EQ(ini.value("Bild", "Hoehe").toInt(), chart.height());
  QList<QRect> rects;
  for (int i = 0; i < 38; ++i) {
    const QStringList v = ini.value("LblPlaySound", QString::number(i)).split(u',');
    ASSERT_EQ(v.size(), 4) << i;
    const QRect r(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
    EXPECT_TRUE(chart.rect().contains(r)) << i;
    EXPECT_GE(r.width(), 20) << i;
    for (int j = 0; j < rects.size(); ++j) EXPECT_FALSE(rects[j].intersects(r)) << j << " and " << i;
    rects << r;
  }
  EXPECT_TRUE(ini.value("LblPlaySound", "38").isEmpty());
  // Each area covers something drawn, not blank paper.
  for (int i = 0; i < rects.size(); ++i) {
    bool inked = false;
    for (int y = rects[i].top(); y <= rects[i].bottom() && !inked; ++y)
      for (int x = rects[i].left(); x <= rects[i].right() && !inked; ++x) inked = qGray(chart.pixel(x, y)) < 128;
    EXPECT_TRUE(inked) << i;
  }
}
