/*
 * Maps design fonts to Linux ones by name, ignoring case, and shrinks a font until the widest line
 * of a text fits a given width.
 */
#include "platform/fonts.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace kv {

QString mappedFontFamily(const QString& family) {
  const QString f = family.trimmed();
  if (f.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Sans");
  if (f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
      f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
      f.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Sans");
  // Any other family passes through, trimmed.
  return f;
}

QFont mappedFont(const QString& family, double pointSize, bool bold) {
  QFont font(mappedFontFamily(family));
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

QFont fittedFont(QFont font, const QString& text, int width) {
  // Windows line ends become a single break, so no \r is left at the end of a line to be measured.
  const QStringList lines =
      QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
  auto widest = [&] {
    const QFontMetrics fm(font);
    int w = 0;
    for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
    return w;
  };
  while (widest() > width && font.pointSizeF() > 5.0) font.setPointSizeF(font.pointSizeF() - 0.25);
  return font;
}

}  // namespace kv
