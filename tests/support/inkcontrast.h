#pragma once
// How a painted text reads: its strokes are the pixels where a picture with the text differs
// from the same picture without it, and each stroke pixel is measured against the pixel the
// text covers there.
#include "controls/readablecolours.h"

#include <QImage>
#include <QRect>

#include <algorithm>

namespace kv::test {

struct InkContrast {
  int strokes = 0;    // pixels of `area` the text changed
  double best = 1.0;  // the contrast of the text's full colour against its ground
};

inline InkContrast inkContrast(const QImage& withText, const QImage& withoutText, const QRect& area) {
  InkContrast out;
  const QImage a = withText.convertToFormat(QImage::Format_RGB32);
  const QImage b = withoutText.convertToFormat(QImage::Format_RGB32);
  const QRect r = area & a.rect() & b.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb ink = a.pixel(x, y), ground = b.pixel(x, y);
      if (ink == ground) continue;
      ++out.strokes;
      out.best = std::max(out.best, contrastRatio(QColor(ink), QColor(ground)));
    }
  return out;
}

}  // namespace kv::test
