/*
 * Painting helpers: LockWindowPaint pauses and resumes a widget's repainting, and LuvanaBlend
 * mixes a source rectangle into an image pixel by pixel, skipping source pixels of the key colour.
 */
#include "platform/blend.h"

#include <QWidget>

namespace kv {

void LockWindowPaint(QWidget* window, bool lock) {
  if (!window) return;
  if (lock) {
    window->setUpdatesEnabled(false);
  } else {
    window->setUpdatesEnabled(true);
    // Re-enabling alone repaints nothing; this schedules one repaint for whatever changed while
    // painting was off.
    window->update();
  }
}

void LuvanaBlend(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy, quint8 level,
                 quint32 keyColor, qint32 /*mode*/) {
  if (dest.isNull() || src.isNull() || w <= 0 || h <= 0) return;
  if (dest.format() != QImage::Format_ARGB32 && dest.format() != QImage::Format_RGB32)
    dest = dest.convertToFormat(QImage::Format_RGB32);
  // keyColor keeps red in its low byte, then green, then blue; qRgb reorders them for the
  // comparison below.
  const QRgb key = qRgb(keyColor & 0xFF, (keyColor >> 8) & 0xFF, (keyColor >> 16) & 0xFF);
  const int a = level;
  for (int j = 0; j < h; ++j) {
    const int dy = y + j, syy = sy + j;
    if (dy < 0 || dy >= dest.height() || syy < 0 || syy >= src.height()) continue;
    auto* d = reinterpret_cast<QRgb*>(dest.scanLine(dy));
    for (int i = 0; i < w; ++i) {
      const int dx = x + i, sxx = sx + i;
      if (dx < 0 || dx >= dest.width() || sxx < 0 || sxx >= src.width()) continue;
      const QRgb s = src.pixel(sxx, syy);
      if ((s & 0xFFFFFF) == (key & 0xFFFFFF)) continue;
      const QRgb o = d[dx];
      // Level 128 with source 255 over destination 0 gives 255*128/255 = 128; level 255 copies the
      // source.
      auto mix = [a](int sv, int dv) { return (sv * a + dv * (255 - a)) / 255; };
      d[dx] = qRgb(mix(qRed(s), qRed(o)), mix(qGreen(s), qGreen(o)), mix(qBlue(s), qBlue(o)));
    }
  }
}

}  // namespace kv
