/*
 * Asks for a text file name to save under, through the common save dialog.
 */
#include "controls/textsavedialog.h"

#include "controls/commondialogs.h"

#include <QFileInfo>

namespace kv {

QString askTextFileToSave(const QString& title, QWidget* parent, qint32 flags, const QString& startFolder) {
  QString file = askSaveFile({.title = title,
                              .filter = QStringLiteral("Textdateien (*.txt)|*.txt"),
                              .startFolder = startFolder,
                              .defaultExt = QStringLiteral("*.txt"),
                              .flags = flags,
                              .owner = parent})
                     .value_or(QString());
  // An empty name (a cancel) stays empty. "liste" becomes "liste.txt", while "liste.csv" keeps its
  // own extension.
  if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".txt");
  return file;
}

}  // namespace kv
