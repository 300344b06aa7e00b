#pragma once
// The fonts the windows were designed with, mapped to the fonts a Linux desktop has:
// "MS Sans Serif", "Arial" and "Tahoma" become Liberation Sans, "Verdana" DejaVu Sans, at the
// same point size.
#include <QFont>
#include <QString>

namespace kv {

QString mappedFontFamily(const QString& family);
QFont mappedFont(const QString& family, double pointSize, bool bold = false);
// The font made smaller, a quarter point at a time down to 5 points, until every line of the
// text fits in `width` pixels (the mapped fonts run wider than the ones the windows were drawn
// for).
QFont fittedFont(QFont font, const QString& text, int width);

}  // namespace kv
