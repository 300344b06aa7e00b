#pragma once
#include <functional>
#include <memory>

namespace kv {
// The program's entry: command line, recovery question, splash, main window, event loop.
int runApplication(int argc, char** argv);
// The exit code of a run whose display went away under it.
inline constexpr int kDisplayLostCode = 1;
// The exit code of a run that found no display to open its windows on.
inline constexpr int kNoDisplayCode = 3;
// What killed work left behind, removed at the start of a run: the temporary copies of the
// kept files (core/startup.h) and the scratch folders of killed prints
// (printing/scratchfolder.h). Returns how many were removed.
int RemoveLeftoversOfKilledRuns();

class MainWindow;
// The splash while the main window loads, then the main window, in steps from the event loop:
// `done` is told at the end whether the main window was shown. Any failure ends the sequence
// (the splash goes, the steps still to come are skipped).
void ShowSplashThenMain(MainWindow& main, std::function<void(bool)> done);
// The same with the main window built once the splash shows, inside its display time, on
// `start` (which must outlive it). The hand-over channel the start took, if any, goes to the
// window before it loads: the window opens what comes over it.
class SingleInstance;
struct CoreState;
void ShowSplashThenMain(std::unique_ptr<MainWindow>& main, CoreState& start, SingleInstance* handOver,
                        std::function<void(bool)> done);
}  // namespace kv
