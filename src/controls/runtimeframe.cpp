/*
 * Builds a group box at run time and converts between its pixel geometry and twips. The property
 * getters and setters go through Move. ModTransParentFrame grabs a widget's picture and masks the
 * widget down to the pixels that differ from a background colour.
 */
#include "controls/runtimeframe.h"

#include "controls/syscolor.h"
#include "platform/convert.h"

#include <QImage>
#include <QRegion>
#include <cmath>

namespace kv {

void RuntimeFrame::Create(QWidget* parent, int x, int y, int width, int height, const QString& caption) {
  // Every twip conversion uses these factors.
  tppX_ = convert::TwipsPerPixel;
  tppY_ = convert::TwipsPerPixel;
  auto* g = new QGroupBox(caption, parent);
  // Create takes its position and size in pixels, not in twips.
  g->setGeometry(x, y, width, height);
  g->setAttribute(Qt::WA_TranslucentBackground);
  g->show();
  box_ = g;
}

void RuntimeFrame::setFont(const QFont& font) {
  if (!box_) return;
  // The size is rounded to whole points and then converted to pixels at the box's dpi. For
  // example, 8.25 points becomes 8 points, which at 96 dpi is 10.67 and rounds to 11 pixels. Only
  // the family and the size carry over to the new font.
  const double points = double(convert::roundEven(font.pointSizeF() > 0 ? font.pointSizeF() : font.pointSize()));
  const double dpi = box_->logicalDpiY();
  QFont f(font.family());
  f.setPixelSize(int(convert::roundEven(points * dpi / 72.0)));
  box_->setFont(f);
}

void RuntimeFrame::setVisible(bool v) {
  visible_ = v;
  if (box_) box_->setVisible(v);
}

void RuntimeFrame::setEnabled(bool v) {
  if (box_) box_->setEnabled(v);
}

void RuntimeFrame::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height) {
  if (!box_) return;
  const float l = left / float(tppX_);
  // A top, width or height that is left out keeps the box's current pixel value. For example, left
  // 1500 at 15 twips per pixel gives 100 pixels.
  const float t = top ? *top / float(tppY_) : float(box_->y());
  const float w = width ? *width / float(tppX_) : float(box_->width());
  const float h = height ? *height / float(tppY_) : float(box_->height());
  box_->setGeometry(int(convert::roundEven(l)), int(convert::roundEven(t)), int(convert::roundEven(w)),
                    int(convert::roundEven(h)));
}

// Each getter returns the pixel geometry times the twip factor, or 0 when no box exists.
float RuntimeFrame::Left() const { return box_ ? float(box_->x() * tppX_) : 0.0f; }
float RuntimeFrame::Top() const { return box_ ? float(box_->y() * tppY_) : 0.0f; }
float RuntimeFrame::Width() const { return box_ ? float(box_->width() * tppX_) : 0.0f; }
float RuntimeFrame::Height() const { return box_ ? float(box_->height() * tppY_) : 0.0f; }
void RuntimeFrame::setLeft(float v) { Move(v); }
void RuntimeFrame::setTop(float v) { Move(Left(), v); }
void RuntimeFrame::setWidth(float v) { Move(Left(), Top(), v, Height()); }
void RuntimeFrame::setHeight(float v) { Move(Left(), Top(), Width(), v); }

namespace ModTransParentFrame {

QRegion GetTransparentRegion(QWidget* control, qint32 backColor) {
  QRegion region;
  if (!control) return region;
  const QImage img = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The scan stays within both the grabbed image and the widget.
  const int rows = std::min(img.height(), control->height());
  const int cols = std::min(img.width(), control->width());
  // A system colour value has its top bit set and so never equals a pixel.
  const bool comparable = (quint32(backColor) & 0xFF000000u) == 0;
  // Each row is cut into runs of pixels unlike the background. For example, a row of back, X, X,
  // back adds a rectangle 2 pixels wide starting at x = 1.
  const QRgb back = toQColor(backColor).rgb();
  for (int y = 0; y < rows; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    int x = 0;
    while (x < cols) {
      while (x < cols && comparable && line[x] == back) ++x;
      if (x < cols) {
        const int start = x;
        while (x < cols && !(comparable && line[x] == back)) ++x;
        region += QRect(start, y, x - start, 1);
      }
    }
  }
  return region;
}

void MakeTransparent(QWidget* control, qint32 backColor) {
  if (!control) return;
  control->setVisible(true);
  const QRegion r = GetTransparentRegion(control, backColor);
  // Qt takes an empty mask as "no mask"; a control with nothing left gets a mask outside it.
  control->setMask(r.isEmpty() ? QRegion(-1, -1, 1, 1) : r);
}

void MakeTransparent(QWidget* control) {
  if (!control) return;
  // Uses the widget's own background colour.
  MakeTransparent(control, winColor(control->palette().color(control->backgroundRole())));
}

}  // namespace ModTransParentFrame
}  // namespace kv
