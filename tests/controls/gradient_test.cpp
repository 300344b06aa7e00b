#include "controls/gradient.h"
#include "controls/syscolor.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {
// Whether two gradients paint the same lines in the same colours.
void expectSameSweep(const Gradient& a, const Gradient& b) {
  for (const QSize size : {QSize(206, 167), QSize(167, 206)}) {
    const Gradient::Sweep sa = a.Lines(size.width(), size.height()), sb = b.Lines(size.width(), size.height());
    EXPECT_EQ(sa.points, sb.points) << size.width() << "x" << size.height();
    EXPECT_EQ(sa.colours, sb.colours) << size.width() << "x" << size.height();
  }
}
}  // namespace

// An angle paints as the same direction within one turn does (the sweep's start side is chosen
// by the quarter the angle lies in: -170 and 450 would take another one than 190 and 90).
TEST(Gradient, AngleIsNormalised) {
  struct Case {
    float in, out;
  } cases[] = {{-100, 260}, {360, 0}, {725, 5}, {-0.00001f, 360}, {90, 90}, {0, 0}, {-170, 190}, {450, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    Gradient g, within;
    g.setAngle(c.in);
    within.setAngle(c.out);
    expectSameSweep(g, within);
  }
}

TEST(Gradient, DefaultsAndSystemColours) {
  Gradient g;
  EXPECT_EQ(g.Color1(), 0xFFFFD0);
  Gradient given;
  given.setColor1(0xFFFFD0);
  given.setColor2(0x400000);
  given.setAngle(315);
  expectSameSweep(g, given);
  g.setColor1(sysColorValue(5));
  EXPECT_EQ(g.Color1(), sysColor(5));
  g.setColor1(sysColorValue(25));
  EXPECT_EQ(g.Color1(), sysColorValue(25));
}

TEST(Gradient, BlendColors) {
  std::vector<qint32> c;
  EXPECT_EQ(Gradient::BlendColors(0, 0xFFFFFF, 4, c), 4);
  EXPECT_EQ(c, (std::vector<qint32>{0, RGB(64, 64, 64), RGB(128, 128, 128), RGB(255, 255, 255)}));
  for (int steps : {0, 1}) {
    EXPECT_EQ(Gradient::BlendColors(RGB(1, 2, 3), RGB(4, 5, 6), steps, c), 2);
    EXPECT_EQ(c, (std::vector<qint32>{RGB(1, 2, 3), RGB(4, 5, 6)}));
  }
  // The ends keep their high bits; the made-up colours do not.
  Gradient::BlendColors(0x01000000, 0x01000010, 4, c);
  EXPECT_EQ(c.front(), 0x01000000);
  EXPECT_EQ(c.back(), 0x01000010);
  EXPECT_EQ(c[1], RGB(4, 0, 0));
}

TEST(Gradient, WindowBackgroundSweepOf206x167) {
  const Gradient g = Gradient::windowBackground();
  const Gradient::Sweep s = g.Lines(206, 167);
  ASSERT_EQ(s.points.size(), 439u);
  EXPECT_EQ(s.points[0], QPoint(-41, -51));
  EXPECT_EQ(s.points[1], QPoint(247, 0));
  EXPECT_EQ(s.points[2], QPoint(-41, -50));
  EXPECT_EQ(s.points[3], QPoint(247, 1));
  ASSERT_EQ(s.colours.size(), 220u);
  EXPECT_EQ(s.colours.front(), RGB(61, 149, 255));
  EXPECT_EQ(s.colours.back(), RGB(255, 255, 255));
  QImage img(206, 167, QImage::Format_RGB32);
  img.fill(Qt::black);
  EXPECT_EQ(g.PaintGradientLines(img), 438);  // 219 lines: the last one has colour 218
  // Nearest the first colour at the top right, nearest white at the bottom left.
  const QColor tr = img.pixelColor(205, 0), bl = img.pixelColor(0, 166);
  EXPECT_LT(tr.red(), 90);
  EXPECT_GT(bl.red(), 230);
  EXPECT_GT(bl.red(), img.pixelColor(100, 80).red());
}

TEST(Gradient, SweepDirectionFollowsTheAngle) {
  // Which edge shows Color1: stored angle 0 left, 90 bottom, 180 right, 270 top.
  struct Case {
    float angle;
    QPoint first, last;
  } cases[] = {{0, {0, 25}, {49, 25}}, {90, {25, 48}, {25, 0}}, {180, {49, 25}, {0, 25}}, {270, {25, 0}, {25, 49}}};
  for (const Case& c : cases) {
    Gradient g;
    g.setColor1(RGB(0, 0, 0));
    g.setColor2(RGB(255, 255, 255));
    g.setAngle(c.angle);
    QImage img(50, 50, QImage::Format_RGB32);
    ASSERT_TRUE(g.Draw(img)) << c.angle;
    EXPECT_LT(img.pixelColor(c.first).red(), 20) << c.angle;
    EXPECT_GT(img.pixelColor(c.last).red(), 200) << c.angle;
  }
}

TEST(Gradient, TinyTargetsPaintNothing) {
  Gradient g = Gradient::windowBackground();
  for (QSize s : {QSize(1, 50), QSize(50, 1), QSize(0, 0)}) {
    QImage img(s, QImage::Format_RGB32);
    EXPECT_FALSE(g.Draw(img));
  }
  QImage two(2, 2, QImage::Format_RGB32);
  EXPECT_TRUE(g.Draw(two));
  EXPECT_GE(g.PaintGradientLines(two), 2);
  // One painting per size: the same size comes from the cache unchanged.
  EXPECT_EQ(g.Image(QSize(30, 20)), g.Image(QSize(30, 20)));
}

TEST(Gradient, LinesLeaveNoGapOnWideOrTallTargets) {
  // Painted over a colour no line has: any pixel left in it is a gap between two lines.
  struct Case {
    QSize size;
    float angle;
    QImage::Format format;
  } cases[] = {{{1920, 60}, -100, QImage::Format_RGB32}, {{1920, 1017}, -100, QImage::Format_RGB32},
               {{350, 146}, -100, QImage::Format_RGB32}, {{1920, 60}, 315, QImage::Format_RGB32},
               {{60, 1920}, 30, QImage::Format_ARGB32},  {{1500, 700}, 135, QImage::Format_RGB32},
               {{1500, 700}, 0, QImage::Format_RGB32},   {{800, 90}, 200, QImage::Format_RGB888}};
  const QRgb unpainted = qRgb(255, 0, 255);
  for (const Case& c : cases) {
    Gradient g = Gradient::windowBackground();
    g.setAngle(c.angle);
    QImage img(c.size, c.format);
    img.fill(QColor::fromRgb(unpainted));
    ASSERT_GT(g.PaintGradientLines(img), 0);
    ASSERT_EQ(img.format(), c.format);
    int gaps = 0;
    QPoint firstGap;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) == (unpainted & 0xFFFFFF) && gaps++ == 0) firstGap = QPoint(x, y);
    EXPECT_EQ(gaps, 0) << c.size.width() << "x" << c.size.height() << " angle " << c.angle << " first at "
                       << firstGap.x() << "," << firstGap.y();
  }
}
