#include "canvas/morphemetile.h"

#include "canvas/tilesurface.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <limits>
#include <stdexcept>

namespace kv {

namespace {
quint64 g_layoutVersion = 0;
}  // namespace

quint64 tileLayoutVersion() { return g_layoutVersion; }
void bumpTileLayoutVersion() { ++g_layoutVersion; }

MorphemeTile::MorphemeTile() {
  setXLeft(0);
  setYTop(0);
  setExtent(0);
}

void MorphemeTile::setXLeft(int v) {
  if (v != xLeft_ && holders_.n > 0) bumpTileLayoutVersion();
  xLeft_ = v;
  UpdateBounds();
}
void MorphemeTile::setYTop(int v) {
  if (v != yTop_ && holders_.n > 0) bumpTileLayoutVersion();
  yTop_ = v;
  UpdateBounds();
}
void MorphemeTile::setExtent(int v) {
  if (v != extent_ && holders_.n > 0) bumpTileLayoutVersion();
  extent_ = v;
  UpdateBounds();
}
void MorphemeTile::setTxt(const QString& t) { txt_ = t; }

void MorphemeTile::UpdateBounds() {
  const qint64 r = qint64(extent_) + xLeft_;
  const qint64 b = qint64(yTop_) + Height;
  if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min() || b > std::numeric_limits<int>::max())
    throw std::overflow_error("Overflow");
  right_ = int(r);
  bottom_ = int(b);
}

namespace {
// A tile's picture depends only on its text, colours, width and grab mark, and a canvas holds
// many tiles alike: each picture is made once and then copied, which keeps a redraw of
// thousands of tiles well inside one frame.
using SpriteKey = MorphemeTile::SpriteKey;
const QImage& sprite(const SpriteKey& k) {
  static QHash<SpriteKey, QImage> cache;
  auto it = cache.constFind(k);
  if (it != cache.constEnd()) return *it;
  if (cache.size() > 20000) cache.clear();
  static const QFont font = canvasFont();
  static const QFontMetrics fm(font);
  // The box's corners are both inside it, as the canvas's line drawing had it. The text is
  // measured in another font than it is printed in, so it may run past the box's right edge:
  // the picture is wide enough for it and transparent there.
  const int boxW = k.extent + 1, boxH = MorphemeTile::Height + 1;
  const int textRight = 2 + fm.horizontalAdvance(k.text) + 2;
  const bool overhang = textRight > boxW;
  // Made at the device pixel ratio of the drawing it goes into, so the letters are as sharp as
  // the rest of the window on a scaled screen.
  const QSize logical(std::max(boxW, textRight), boxH);
  QImage img(QSizeF(QSizeF(logical) * k.dpr).toSize(),
             overhang ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  img.setDevicePixelRatio(k.dpr);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.fillRect(QRect(0, 0, boxW, boxH), toQColor(k.back));
  if (k.framed) {
    p.setPen(toQColor(k.frame));
    p.drawRect(0, 0, k.extent, MorphemeTile::Height);
  }
  p.setFont(font);
  p.setPen(toQColor(k.fore));
  p.drawText(QRect(2, 5, logical.width(), boxH), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, k.text);
  p.end();
  return *cache.insert(k, std::move(img));
}
}  // namespace

void MorphemeTile::paint(QPainter& p, WinColor back, WinColor frame, WinColor text) const {
  if (extent_ <= 0) {
    if (extent_ == 0) return;
    // A negative width draws the box leftwards, as the canvas's line drawing did.
    p.fillRect(QRect(QPoint(right_, yTop_), QPoint(xLeft_, bottom_)), toQColor(back));
    return;
  }
  // A tile wholly beside the picture (drawn unscaled) shows nothing; its sprite waits until it
  // shows.
  if (const QPaintDevice* d = p.device();
      d && p.transform().type() == QTransform::TxNone && besidePicture(d->width(), d->height()))
    return;
  const bool framed = !selected_;
  Picture& c = picture_;
  SpriteKey wanted{extent_, back, frame, text, framed, txt_, p.device() ? p.device()->devicePixelRatioF() : 1.0};
  if (c.sprite.isNull() || !(c.key == wanted)) {
    c.sprite = sprite(wanted);
    c.key = std::move(wanted);
  }
  p.drawImage(xLeft_, yTop_, c.sprite);
}

void MorphemeTile::Draw(QPainter& p) const { paint(p, bgColor_, 0xFFFFFF, textColor_); }
void MorphemeTile::DrawBAndW(QPainter& p) const { paint(p, 0xFFFFFF, 0, 0); }

void MorphemeTile::Draw() {
  if (extent_ == 0) return;
  if (!canvas_) throw std::logic_error("Object variable or With block variable not set");
  Draw(canvas_->painter());
  canvas_->changed();
}

void MorphemeTile::DrawBAndW() {
  if (extent_ == 0) return;
  if (!canvas_) throw std::logic_error("Object variable or With block variable not set");
  DrawBAndW(canvas_->painter());
  canvas_->changed();
}

}  // namespace kv
