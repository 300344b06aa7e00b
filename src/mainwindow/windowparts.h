#pragma once
// Pieces of the main window that come from other parts of the program, and small helpers the
// window's files share.
#include <QString>

#include "core/windowhelpers.h"  // plainToolTip

class QWidget;

namespace kv {

class frmMain;


// The placers' view of the main window's canvas (registered while the window lives).
void registerPlaceTarget(frmMain* window);
void unregisterPlaceTarget(frmMain* window);

}  // namespace kv
