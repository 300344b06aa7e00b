#include "mainwindow/frmmain.h"
#include "mainwindow/subsystems.h"

namespace kv {
void installSession(frmMain&) {}
}  // namespace kv
