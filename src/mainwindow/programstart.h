#pragma once
#include <memory>

namespace kv {
// The program's entry: command line, recovery question, splash, main window, event loop.
int runApplication(int argc, char** argv);

class frmMain;
// The splash while the main window loads, then the main window. Any failure ends the
// sequence (the splash goes, the steps still to come are skipped); true when the main
// window was shown.
bool ShowSplashThenMain(frmMain& main);
// The same with the main window built once the splash shows, inside its display time, on
// `start` (which must outlive it). The hand-over channel the start took, if any, goes to the
// window before it loads: the window opens what comes over it.
class SingleInstance;
struct CoreState;
bool ShowSplashThenMain(std::unique_ptr<frmMain>& main, CoreState& start, SingleInstance* handOver = nullptr);
}  // namespace kv
