/*
 * Swaps a font family for a substitute from a fixed table, matched case-insensitively, and passes
 * unknown names through unchanged. It then builds an antialiased QFont of that family, point size
 * and weight.
 */
#include "controls/fontmap.h"

namespace kv {

QString mappedFamily(const QString& family) {
  static const struct {
    const char* from;
    const char* to;
  } table[] = {{"MS Sans Serif", "Liberation Sans"},
               {"Arial", "Liberation Sans"},
               {"Tahoma", "Liberation Sans"},
               {"Verdana", "DejaVu Sans"}};
  for (const auto& e : table)
    if (family.compare(QLatin1String(e.from), Qt::CaseInsensitive) == 0) return QString::fromLatin1(e.to);
  return family;
}

QFont mappedFont(const QString& family, double points, bool bold) {
  QFont f(mappedFamily(family));
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

}  // namespace kv
