#pragma once
namespace kv {
// The program's entry: command line, recovery question, splash, main window, event loop.
int runApplication(int argc, char** argv);

class frmMain;
// The splash while the main window loads, then the main window. Any failure ends the
// sequence (the splash goes, the steps still to come are skipped); true when the main
// window was shown.
bool ShowSplashThenMain(frmMain& main);
}  // namespace kv
