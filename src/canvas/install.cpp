/*
 * `installCanvas` accepts the main window and does nothing with it.
 */
#include "mainwindow/frmmain.h"
#include "mainwindow/subsystems.h"

namespace kv {
void installCanvas(frmMain&) {}
}  // namespace kv
