#include "mainwindow/frmmain.h"

#include "mainwindow/subsystems.h"

namespace kv {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Kalvento"));
  resize(1024, 768);
}

frmMain::~frmMain() = default;

void frmMain::Form_Load() {
  installCanvas(*this);
  installWords(*this);
  installFill(*this);
  installSession(*this);
}

}  // namespace kv
