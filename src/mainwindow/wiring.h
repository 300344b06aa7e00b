#pragma once
// The wiring board: the one place where the subsystems meet the main window and each other.
//
// Each subsystem has one wiring file beside the main window (mainwindow/<subsystem>wiring.cpp)
// and one row in the table of wiring.cpp. The main window builds the subsystems' controls
// through their factories when it is built; when it loads, it runs the wiring in two rounds:
//   offer  every subsystem that others call puts its ports on the board (Ports below);
//   wire   every subsystem takes the ports it needs from the board, gets its host, has its
//          controls connected and its commands registered.
// So a subsystem finds its neighbours' ports whatever the order of the rows. See
// mainwindow/DESIGN.md.
#include "copying/copyingport.h"
#include "games/gameport.h"
#include "tips/tipsport.h"

namespace kv {

class frmMain;

// The ports on the board: the stand-ins until their subsystem offers its own.
struct Ports {
  CopyingPort* copying = &copyingNone();
  GamePort* games = &gamesNone();
  TipsPort* tips = &tipsNone();
};

// The board of the one main window (stand-ins while no window has loaded).
Ports& ports();

// One row per subsystem. `offer` may be null (a subsystem nobody calls).
struct Wiring {
  const char* subsystem;
  void (*offer)(frmMain& w, Ports& board);
  void (*wire)(frmMain& w, const Ports& board);
};

void wireCanvas(frmMain& w, const Ports& board);   // canvaswiring.cpp
void wireWords(frmMain& w, const Ports& board);    // wordswiring.cpp
void wireFill(frmMain& w, const Ports& board);     // fillwiring.cpp
void wireSession(frmMain& w, const Ports& board);  // sessionwiring.cpp

// Runs both rounds over the table. Called once by frmMain::Form_Load.
void wireSubsystems(frmMain& w);

}  // namespace kv
