#include "controls/barcaption.h"

#include "controls/announce.h"

#include <QProgressBar>
#include <algorithm>

namespace kv {

void setBarCaption(QProgressBar* bar, const QString& caption, bool named) {
  if (!bar) return;
  // The caption is plain text: a "%" must not read as a placeholder.
  QString format = caption;
  format.replace(QLatin1Char('%'), QStringLiteral("%%"));
  bar->setFormat(format);
  bar->setTextVisible(true);
  if (!named) return;
  // A bar without a caption is still named for what it is.
  const QString name = caption.trimmed().isEmpty() ? QStringLiteral("Fortschritt") : caption;
  setReaderName(bar, name);
}

void setBarProgress(QProgressBar* bar, int max, int value, const QString& caption, bool named) {
  if (!bar) return;
  const int top = std::max(1, max);
  if (bar->minimum() != 0 || bar->maximum() != top) bar->setRange(0, top);
  bar->setValue(std::clamp(value, 0, top));
  setBarCaption(bar, caption, named);
}

}  // namespace kv
