#include "canvas/tilesurface.h"

#include <QHash>

#include "platform/convert.h"

#include <QFontMetricsF>

namespace kv {

namespace {
constexpr int kFontPixels = 11;  // 8.25 pt at 96 dpi
}

QFont canvasFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(kFontPixels);
  f.setBold(true);
  return f;
}

QFont measureFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(kFontPixels);
  return f;
}

double TextWidth(const QString& text) {
  static const QFontMetricsF fm(measureFont());
  return fm.horizontalAdvance(text);
}

int TileExtent(const QString& text) {
  // The font never changes, so a text's extent never does: a spread or a refill lays the
  // same few hundred texts again and again, and shaping one costs microseconds.
  static QHash<QString, int> known;
  if (auto it = known.constFind(text); it != known.cend()) return *it;
  if (known.size() >= 65536) known.clear();  // a bound for lists of made-up texts
  const int extent = convert::cint(TextWidth(text) + 10);
  known.insert(text, extent);
  return extent;
}

TileSurface::TileSurface() : image_(1024, 768, QImage::Format_RGB32), font_(canvasFont()) {
  image_.fill(toQColor(CanvasBack));
}

TileSurface::~TileSurface() { endPainting(); }

void TileSurface::endPainting() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

const QImage& TileSurface::image() {
  endPainting();
  return image_;
}

QPainter& TileSurface::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setFont(font_);
  }
  return *painter_;
}

void TileSurface::resize(const QSize& size) {
  if (size == this->size() || size.isEmpty()) return;
  endPainting();
  QImage next(QSizeF(QSizeF(size) * devicePixelRatio()).toSize(), QImage::Format_RGB32);
  next.setDevicePixelRatio(devicePixelRatio());
  next.fill(toQColor(CanvasBack));
  {
    // Growing uncovers more of the background picture; the old drawing keeps its part of it.
    QPainter p(&next);
    paintBackground(p);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
  changed();
}

void TileSurface::setDevicePixelRatio(qreal dpr) {
  if (dpr <= 0 || dpr == devicePixelRatio()) return;
  endPainting();
  const QSize logical = size();
  image_ = QImage(QSizeF(QSizeF(logical) * dpr).toSize(), QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr);
  clear();
}

void TileSurface::clear() {
  endPainting();
  image_.fill(toQColor(CanvasBack));
  if (!background_.isNull()) {
    QPainter p(&image_);
    paintBackground(p);
  }
  changed();
}

void TileSurface::paintBackground(QPainter& p) const {
  if (!background_.isNull()) p.drawImage(0, 0, background_);
}

void TileSurface::setBackground(const QImage& picture) {
  background_ = picture;
  clear();
}

void TileSurface::changed() {
  if (onChanged) onChanged();
}

}  // namespace kv
