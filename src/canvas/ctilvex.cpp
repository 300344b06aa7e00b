/*
 * Implements a canvas tile. Its setters keep the cached right and bottom edges and the static-text
 * cache up to date, and `paint` draws the filled box, a frame unless the tile is selected, and
 * then the text. The argument-free `Draw` and `DrawBAndW` paint onto the attached surface and mark
 * that surface changed.
 */
#include "canvas/ctilvex.h"

#include "canvas/tilesurface.h"

#include <QPainter>
#include <limits>
#include <stdexcept>

namespace kv {

// The setters run here so that `right_` and `bottom_` start at 0 and `Height`.
cTilvex::cTilvex() {
  setXLeft(0);
  setYTop(0);
  setExtent(0);
}

void cTilvex::setXLeft(int v) {
  xLeft_ = v;
  UpdateBounds();
}
void cTilvex::setYTop(int v) {
  yTop_ = v;
  UpdateBounds();
}
void cTilvex::setExtent(int v) {
  extent_ = v;
  UpdateBounds();
}
void cTilvex::setTxt(const QString& t) {
  txt_ = t;
  staticReady_ = false;
}

// The sums are formed in 64 bits, so a result beyond `int` throws before `right_` or `bottom_`
// change. For example, `xLeft` 2147483600 plus extent 100 throws.
void cTilvex::UpdateBounds() {
  const qint64 r = qint64(extent_) + xLeft_;
  const qint64 b = qint64(yTop_) + Height;
  if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min() ||
      b > std::numeric_limits<int>::max())
    throw std::overflow_error("Overflow");
  right_ = int(r);
  bottom_ = int(b);
}

void cTilvex::paint(QPainter& p, WinColor back, WinColor frame, WinColor text) const {
  // A tile of zero width paints nothing at all.
  if (extent_ == 0) return;
  // Box corners are both inside the box, as the canvas's line drawing had it.
  const QRect box(QPoint(xLeft_, yTop_), QPoint(right_, bottom_));
  p.fillRect(box, toQColor(back));
  if (!selected_) {
    p.setPen(toQColor(frame));
    p.setBrush(Qt::NoBrush);
    p.drawRect(xLeft_, yTop_, extent_, Height);
  }
  // The text is laid out again only after `setTxt` clears `staticReady_`, so repaints of an
  // unchanged tile reuse the cached layout.
  if (!staticReady_) {
    staticText_.setText(txt_);
    staticText_.setTextFormat(Qt::PlainText);
    staticText_.setPerformanceHint(QStaticText::AggressiveCaching);
    staticReady_ = true;
  }
  p.setPen(toQColor(text));
  p.drawStaticText(xLeft_ + 2, yTop_ + 5, staticText_);
}

void cTilvex::Draw(QPainter& p) const { paint(p, bgColor_, 0xFFFFFF, txtColor_); }
void cTilvex::DrawBAndW(QPainter& p) const { paint(p, 0xFFFFFF, 0, 0); }

void cTilvex::Draw() {
  if (extent_ == 0) return;
  if (!canvas_) throw std::logic_error("Object variable or With block variable not set");
  Draw(canvas_->painter());
  canvas_->changed();
}

void cTilvex::DrawBAndW() {
  if (extent_ == 0) return;
  if (!canvas_) throw std::logic_error("Object variable or With block variable not set");
  DrawBAndW(canvas_->painter());
  canvas_->changed();
}

}  // namespace kv
