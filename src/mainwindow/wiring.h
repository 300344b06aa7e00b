#pragma once
// The wiring board: the one place where the subsystems meet the main window and each other.
//
// Each subsystem has one wiring file beside the main window (mainwindow/<subsystem>wiring.cpp)
// with one function that hands the subsystem its host and the ports of its neighbours,
// connects its controls and registers its commands. The main window builds the subsystems'
// controls through their factories when it is built, and runs every wiring, in the order of
// the table in wiring.cpp, when it loads (see mainwindow/DESIGN.md).
namespace kv {

class frmMain;

void wireCanvas(frmMain& w);   // canvaswiring.cpp
void wireWords(frmMain& w);    // wordswiring.cpp
void wireFill(frmMain& w);     // fillwiring.cpp
void wireSession(frmMain& w);  // sessionwiring.cpp

// Runs every subsystem's wiring, in order. Called once by frmMain::Form_Load.
void wireSubsystems(frmMain& w);

}  // namespace kv
