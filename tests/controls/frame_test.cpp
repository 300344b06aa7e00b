/*
 * Tests RuntimeFrame, which creates a group box on a parent from pixel coordinates and reports and
 * takes its place and size in twips, and ModTransParentFrame, which finds the pixels of a widget
 * that differ from a given colour and masks the widget to them. The widgets live on the stack, so
 * each test cleans up after itself.
 */
#include "controls/runtimeframe.h"
#include "controls/syscolor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPainter>

using namespace kv;

TEST(Frame, CreateMoveAndTwips) {
  QWidget w;
  w.resize(400, 300);
  RuntimeFrame f;
  EXPECT_EQ(f.Left(), 0);
  f.Create(&w, 10, 20, 100, 50, QStringLiteral("Präfixe wählen"));
  EXPECT_FALSE(f.Visible());  // not assigned yet, although the frame shows
  EXPECT_FALSE(f.box()->isHidden());
  EXPECT_EQ(f.box()->title(), QStringLiteral("Präfixe wählen"));
  // At 15 twips per pixel, left 10 reads as 150 and width 100 reads as 1500.
  EXPECT_EQ(f.Left(), 150);
  EXPECT_EQ(f.Width(), 1500);
  f.Move(337.5f);  // 22.5 pixels: to the even 22
  EXPECT_EQ(f.box()->geometry(), QRect(22, 20, 100, 50));
  f.Move(352.5f);  // 23.5 pixels: 24
  EXPECT_EQ(f.box()->x(), 24);
  f.setWidth(1500);
  EXPECT_EQ(f.box()->width(), 100);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(8.25);
  f.setFont(font);
  // Point sizes become pixel sizes at 4/3: 8.25 gives 11 and 9.75 gives 13.
  EXPECT_EQ(f.box()->font().pixelSize(), 11);
  font.setPointSizeF(9.75);
  f.setFont(font);
  EXPECT_EQ(f.box()->font().pixelSize(), 13);
  QGroupBox* first = f.box();
  // A second Create builds a new box and leaves the first one on the parent, so two group boxes
  // remain.
  f.Create(&w, 200, 10, 50, 50, QStringLiteral("Zwei"));
  EXPECT_NE(f.box(), first);
  EXPECT_EQ(f.Left(), 3000);
  EXPECT_EQ(w.findChildren<QGroupBox*>().size(), 2);
}

namespace {
// A control that paints a back colour with a drawn square in it.
class Painted : public QWidget {
 public:
  Painted(QColor back, QRect drawn) : back_(back), drawn_(drawn) { resize(20, 10); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), back_);
    if (!drawn_.isEmpty()) p.fillRect(drawn_, Qt::black);
  }
  QColor back_;
  QRect drawn_;
};
}  // namespace

TEST(Frame, TransparentRegion) {
  Painted some(Qt::red, QRect(2, 3, 4, 2));
  // The region is what does not match red: the black square, and none of the red around it.
  const QRegion r = ModTransParentFrame::GetTransparentRegion(&some, RGB(255, 0, 0));
  EXPECT_EQ(r, QRegion(QRect(2, 3, 4, 2)));
  Painted edge(Qt::red, QRect(15, 0, 5, 1));  // a run that reaches the right edge
  EXPECT_EQ(ModTransParentFrame::GetTransparentRegion(&edge, RGB(255, 0, 0)), QRegion(QRect(15, 0, 5, 1)));
  Painted none(Qt::blue, QRect());
  EXPECT_EQ(ModTransParentFrame::GetTransparentRegion(&none, RGB(255, 0, 0)), QRegion(QRect(0, 0, 20, 10)));
  EXPECT_EQ(ModTransParentFrame::GetTransparentRegion(&none, sysColorValue(SysBtnFace)), QRegion(QRect(0, 0, 20, 10)));
  Painted all(Qt::red, QRect());
  // Every pixel matches red, so the mask is left empty and covers nothing of the widget.
  ModTransParentFrame::MakeTransparent(&all, RGB(255, 0, 0));
  EXPECT_FALSE(all.mask().intersects(all.rect()));
  ModTransParentFrame::MakeTransparent(&some, RGB(255, 0, 0));
  EXPECT_TRUE(all.isVisible() && some.isVisible());
  EXPECT_EQ(some.mask(), QRegion(QRect(2, 3, 4, 2)));
}
