#include "core/startup.h"

#include <QApplication>
#include <QMainWindow>

namespace kv {
int runApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kalvento"));
  QMainWindow w;
  w.setObjectName(QStringLiteral("frmMain"));
  w.setWindowTitle(QStringLiteral("Kalvento"));
  w.resize(1024, 768);
  w.show();
  return app.exec();
}
}  // namespace kv
