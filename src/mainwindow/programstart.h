#pragma once
namespace kv {
// The program's entry: command line, recovery question, splash, main window, event loop.
int runApplication(int argc, char** argv);
}  // namespace kv
