#pragma once
// Each subsystem attaches its behaviour to the main window's named controls and registers its
// menu commands when the main window loads.
namespace kv {
class frmMain;
void installCanvas(frmMain& w);   // canvas/
void installWords(frmMain& w);    // words/
void installFill(frmMain& w);     // fill/
void installSession(frmMain& w);  // session/
}  // namespace kv
