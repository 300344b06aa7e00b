#include "controls/barcaption.h"

#include <QProgressBar>

namespace kv {

void setBarCaption(QProgressBar* bar, const QString& caption) {
  if (!bar) return;
  // The caption is plain text: a "%" must not read as a placeholder.
  QString format = caption;
  format.replace(QLatin1Char('%'), QStringLiteral("%%"));
  bar->setFormat(format);
  bar->setTextVisible(true);
  // A bar without a caption is still named for what it is.
  const QString name = caption.trimmed().isEmpty() ? QStringLiteral("Fortschritt") : caption;
  if (bar->accessibleName() != name) bar->setAccessibleName(name);
}

}  // namespace kv
