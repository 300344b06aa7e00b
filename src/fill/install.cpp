/*
 * Gives the main window a fill installer whose body does nothing.
 */
#include "mainwindow/frmmain.h"
#include "mainwindow/subsystems.h"

namespace kv {
void installFill(frmMain&) {}
}  // namespace kv
