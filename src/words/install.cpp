#include "mainwindow/frmmain.h"
#include "mainwindow/subsystems.h"

namespace kv {
void installWords(frmMain&) {}
}  // namespace kv
