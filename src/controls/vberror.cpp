/*
 * Builds the source text for raised errors.
 */
#include "controls/vberror.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kv {

QString errorSource(const QString& suffix) {
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  // A fixed name stands in when the path gives no base name.
  if (name.isEmpty()) name = QStringLiteral("Kalvento");
  return name + suffix;
}

}  // namespace kv
