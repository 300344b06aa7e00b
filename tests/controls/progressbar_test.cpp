/*
 * Tests ProgressBar: captions built from the value, the range and the format; the filled width,
 * which follows the bar picture; the signals sent on value changes and the 380 errors for refused
 * settings; mouse input; and how well the caption reads. The helpers compare the images from
 * render and BarPicture pixel by pixel.
 */
#include "controls/progressbar.h"
#include "controls/vberror.h"
#include "platform/convert.h"
#include "support/inkcontrast.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace kv;

namespace {
// Runs act and returns the names of the signals it emitted, in the order they came.
QStringList events(ProgressBar& b, const std::function<void()>& act) {
  QStringList log;
  QObject ctx;  // the connections end with it, also when act() throws
  QObject::connect(&b, &ProgressBar::ValueChanged, &ctx, [&] { log << "changed"; });
  QObject::connect(&b, &ProgressBar::ArrivedLast, &ctx, [&] { log << "last"; });
  QObject::connect(&b, &ProgressBar::ArrivedFirst, &ctx, [&] { log << "first"; });
  act();
  return log;
}

// Width in pixels of the filled part: the columns in the middle row that show the bar.
int filled(const ProgressBar& b) {
  const QImage img = b.render();
  const QImage bar = b.BarPicture();
  // A column counts when both its top pixel and its middle pixel equal the bar picture's; n keeps
  // the last such column plus one.
  const int y = img.height() / 2;
  int n = 0;
  for (int x = 0; x < img.width(); ++x)
    if (img.pixel(x, 0) == bar.pixel(x, 0) && img.pixel(x, y) == bar.pixel(x, y)) n = x + 1;
  return n;
}
}  // namespace

TEST(ProgressBar, Captions) {
  struct Case {
    int format, min, max, value;
    QString custom, caption;
  } cases[] = {
      {1, 0, 10, 7, "", "7"},     {3, 0, 8, 1, "", "12.5%"},
      {2, 2, 12, 7, "", "70%"},   {5, 2, 12, 7, "", "50%"},
      {4, 0, 3, 1, "", "33.33%"}, {6, 0, 3, 2, "", "66.7%"},
      {7, 0, 8, 1, "", "12.50%"}, {99, 0, 10, 3, "noch 7 Minuten", "noch 7 Minuten"},
      {99, 0, 10, 3, "", ""},     {0, 0, 10, 3, "x", ""},
      {42, 0, 10, 3, "x", ""},
  };
  // Format 2 gives 70% for 7 in 2..12, while format 5 gives 50%: (7 - 2) over the range of 10.
  // Format 3 gives 1 of 8 as "12.5%" and format 7 as "12.50%"; format 99 shows the custom text;
  // formats 0 and 42 show nothing.
  for (const Case& c : cases) {
    ProgressBar b;
    b.setMax(c.max);
    b.setMin(c.min);
    b.setValue(c.value);
    b.setCaptionCustom(c.custom);
    b.setCaptionFormat(c.format);
    EXPECT_EQ(b.captionText(), c.caption) << c.format << " " << c.value;
  }
}

TEST(ProgressBar, BarWidthAndSizeFollowThePictures) {
  ProgressBar b;
  EXPECT_EQ(b.size(), QSize(180, 19));  // the built-in picture
  b.applyProgramLook();
  // The program look sizes the bar to its picture, 222 by 12 pixels or 3330 by 180 twips, and a
  // later resize does not change it.
  EXPECT_EQ(b.size(), QSize(222, 12));
  EXPECT_EQ(b.size() * convert::TwipsPerPixel, QSize(3330, 180));
  b.resize(400, 40);
  EXPECT_EQ(b.size(), QSize(222, 12));
  struct Case {
    int max, value, width;
  } cases[] = {{10, 5, 111}, {3, 1, 74}, {10, 0, 0}, {10, 10, 222}};
  // The filled width is value over max of 222 pixels: 5 of 10 gives 111, 1 of 3 gives 74.
  for (const Case& c : cases) {
    b.setValue(0);
    b.setMax(c.max);
    b.setValue(c.value);
    EXPECT_EQ(filled(b), c.width) << c.max << "/" << c.value;
  }
  b.setOrientation(2);
  // With orientation 2, the measure finds no filled column.
  EXPECT_EQ(filled(b), 0);
  b.setCaptionCustom(QStringLiteral("Bitte warten"));
  b.setOrientation(0);
  b.setValue(6);
  // Setting KV_GRAB_DIR saves the shown bar as progress.png, so it can be checked by eye.
  if (qEnvironmentVariableIsSet("KV_GRAB_DIR")) {
    b.show();
    b.grab().save(qEnvironmentVariable("KV_GRAB_DIR") + "/progress.png");
  }
}

TEST(ProgressBar, ValueEventsAndErrors) {
  ProgressBar b;
  b.setMax(10);
  b.setValue(9);
  // Reaching the max emits ValueChanged and then ArrivedLast; setting the same value again emits
  // nothing.
  EXPECT_EQ(events(b, [&] { b.setValue(10); }), (QStringList{"changed", "last"}));
  EXPECT_TRUE(events(b, [&] { b.setValue(10); }).isEmpty());
  // Raising the min above the value pulls the value up to 3 and emits ValueChanged and then
  // ArrivedFirst.
  EXPECT_EQ(events(b, [&] { b.setMin(3); }), (QStringList{"changed", "first"}));
  EXPECT_EQ(b.Value(), 3);
  // Each of these must raise 380, emit no signal and leave min 3 and max 10: a value outside
  // 3..10, a max not above the min, and a min not below the max.
  for (auto bad : std::vector<std::function<void()>>{[&] { b.setValue(11); }, [&] { b.setValue(2); },
                                                     [&] { b.setMax(3); }, [&] { b.setMin(10); }}) {
    int raised = 0;
    const QStringList log = events(b, [&] {
      try {
        bad();
      } catch (const VbError& e) {
        raised = e.number();
      }
    });
    EXPECT_EQ(raised, 380);
    EXPECT_TRUE(log.isEmpty());
  }
  EXPECT_EQ(b.Min(), 3);
  EXPECT_EQ(b.Max(), 10);
  b.setValue(8);
  b.setMax(5);  // the value stays until it is set again
  EXPECT_EQ(b.Value(), 8);
}

TEST(ProgressBar, Mouse) {
  ProgressBar b;
  b.applyProgramLook();
  b.setEnabled(true);
  b.show();
  b.setValue(5);
  QTest::mouseClick(&b, Qt::RightButton, {}, QPoint(10, 5));  // left of the value: one step down
  EXPECT_EQ(b.Value(), 4);
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 5));
  // A left press sets the value from x: 20 of 222 pixels on a range of 10 gives 1.
  EXPECT_EQ(b.Value(), 1);
  QMouseEvent move(QEvent::MouseMove, QPointF(900, 5), b.mapToGlobal(QPointF(900, 5)), Qt::NoButton, Qt::LeftButton,
                   {});
  QCoreApplication::sendEvent(&b, &move);
  // A drag past the right edge with the left button held stops at the max.
  EXPECT_EQ(b.Value(), 10);
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(900, 5));
  b.setEnabled(false);
  QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(20, 5));
  // While the bar is disabled, clicks change nothing.
  EXPECT_EQ(b.Value(), 10);
}

// The stored look has a white caption on a light-grey trough and a green tube with a pale
// middle: the caption must still read, over the filled part as over the empty one.
TEST(ProgressBar, TheCaptionReadsOverTheFilledAndTheEmptyPart) {
  ProgressBar b;
  b.applyProgramLook();
  b.setValue(5);
  const int middle = b.width() / 2;
  const QRect filled(0, 0, middle - 3, b.height()), empty(middle + 3, 0, b.width() - middle - 3, b.height());
  for (const QString& caption : {QStringLiteral("Bitte warten..."), QStringLiteral("120 Unsinnswörter vorbereitet")}) {
    SCOPED_TRACE(caption.toStdString());
    b.setCaptionCustom(caption);
    const QImage with = b.render();
    b.setCaptionCustom(QString());
    const QImage without = b.render();
    for (const QRect& part : {filled, empty}) {
      // Compares the renders with and without the caption inside one part: at least 10 strokes of
      // text must show there, the best of them at MinTextContrast or more.
      const test::InkContrast c = test::inkContrast(with, without, part);
      EXPECT_GT(c.strokes, 10) << part.x();
      EXPECT_GE(c.best, MinTextContrast) << part.x();
    }
  }
  // A font colour that reads on the pictures keeps its colour.
  b.setFontColor(0x800000);
  b.setCaptionCustom(QStringLiteral("Bitte warten..."));
  const QImage navy = b.render();
  bool kept = false;
  for (int y = 0; y < navy.height() && !kept; ++y)
    for (int x = 0; x < navy.width() && !kept; ++x) kept = navy.pixelColor(x, y) == QColor(0, 0, 128);
  EXPECT_TRUE(kept);
}
