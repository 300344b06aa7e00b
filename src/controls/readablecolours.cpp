/*
 * Computes WCAG luminance and contrast, and searches for a readable text colour. readableOn checks
 * a colour against a set of backgrounds, usually the lightest and darkest pixels that
 * backgroundsIn finds under the text.
 */
#include "controls/readablecolours.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {
double channel(int v) {
  const double c = v / 255.0;
  // This converts an sRGB channel value to linear light.
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& to, double t) {
  // Each channel moves a fraction t of the way toward the target and is rounded. The alpha channel
  // is dropped.
  auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}
}  // namespace

double relativeLuminance(const QColor& c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  // For example, white on black gives (1 + 0.05) / (0 + 0.05) = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double worstContrast(const QColor& text, const QList<QColor>& backs) {
  // Starting at 21 means an empty list passes any text colour.
  double worst = 21.0;
  for (const QColor& b : backs) worst = std::min(worst, contrastRatio(text, b));
  return worst;
}

QColor readableOn(const QColor& wanted, const QList<QColor>& backs) {
  const QColor w = wanted.toRgb();
  if (worstContrast(w, backs) >= MinTextContrast) return w;
  // The smallest step towards black or white that reads; steps of 1/64 are finer than the eye
  // tells apart on text.
  constexpr int Steps = 64;
  for (int i = 1; i <= Steps; ++i) {
    const double t = double(i) / Steps;
    // At each step, black is tried before white. The first shade that reads is the one closest to
    // the wanted colour.
    for (const QColor& end : {QColor(Qt::black), QColor(Qt::white)}) {
      const QColor c = mixed(w, end, t);
      if (worstContrast(c, backs) >= MinTextContrast) return c;
    }
  }
  const QColor black(Qt::black), white(Qt::white);
  return worstContrast(black, backs) >= worstContrast(white, backs) ? black : white;
}

QList<QColor> backgroundsIn(const QImage& picture, const QRect& area) {
  const QRect r = area & picture.rect();
  if (r.isEmpty()) return {};
  QRgb lightest = picture.pixel(r.topLeft()), darkest = lightest;
  double lMax = relativeLuminance(QColor(lightest)), lMin = lMax;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = picture.pixel(x, y);
      // A pixel equal to a current extreme cannot change either extreme, so its luminance is not
      // computed again.
      if (p == lightest || p == darkest) continue;
      const double l = relativeLuminance(QColor(p));
      if (l > lMax) lMax = l, lightest = p;
      if (l < lMin) lMin = l, darkest = p;
    }
  return {QColor(lightest), QColor(darkest)};
}

}  // namespace kv
