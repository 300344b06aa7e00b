#pragma once
// The fonts the windows were designed with, mapped to the fonts a Linux desktop has:
// "MS Sans Serif", "Arial" and "Tahoma" become Liberation Sans, "Verdana" DejaVu Sans, at the
// same point size.
#include <QFont>
#include <QString>

namespace kv {

QString mappedFontFamily(const QString& family);
QFont mappedFont(const QString& family, double pointSize, bool bold = false);

}  // namespace kv
