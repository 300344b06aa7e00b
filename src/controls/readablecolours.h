#pragma once
// Text colours that stay readable on the program's own background colours, whatever the
// desktop's colour scheme: the contrast of a text and its background, and the colour nearest
// a wanted one that reaches the contrast the program keeps.
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

namespace kv {

// Every text on a background the program fixes reaches this contrast (WCAG AA, normal text).
inline constexpr double MinTextContrast = 4.5;

// The relative luminance of an sRGB colour, 0 (black) to 1 (white), as WCAG 2 defines it.
double relativeLuminance(const QColor& c);
// The contrast of two colours, 1 (the same luminance) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);
// The smallest contrast of `text` on any of `backs` (21 when `backs` is empty).
double worstContrast(const QColor& text, const QList<QColor>& backs);

// `wanted` when it reads on every colour of `backs`; otherwise `wanted` darkened (or, on dark
// backgrounds, lightened) just far enough, so that a red text stays a red; black or white
// when no shade of it reads on all of them.
QColor readableOn(const QColor& wanted, const QList<QColor>& backs);

// The lightest and the darkest colour of `area` in `picture`: a text laid on that area reads
// on the whole of it when it reads on both. Empty when the area misses the picture.
QList<QColor> backgroundsIn(const QImage& picture, const QRect& area);

}  // namespace kv
