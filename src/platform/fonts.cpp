#include "platform/fonts.h"

namespace kv {

QString mappedFontFamily(const QString& family) {
  const QString f = family.trimmed();
  if (f.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("DejaVu Sans");
  if (f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
      f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
      f.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Sans");
  return f;
}

QFont mappedFont(const QString& family, double pointSize, bool bold) {
  QFont font(mappedFontFamily(family));
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

}  // namespace kv
