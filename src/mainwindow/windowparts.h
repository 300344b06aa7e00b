#pragma once
// Pieces of the main window that come from other parts of the program, and small helpers the
// window's files share.
#include <QString>

class QWidget;

namespace kv {

class frmMain;

// A tool tip that shows its text as it is, even when the text looks like markup (file names
// and tile texts come from outside).
QString plainToolTip(const QString& text);

// The placers' view of the main window's canvas (registered while the window lives).
void registerPlaceTarget(frmMain* window);
void unregisterPlaceTarget(frmMain* window);

}  // namespace kv
