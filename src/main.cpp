#include "mainwindow/programstart.h"
#include "platform/terminationsignals.h"

#include <csignal>

namespace {
// SIGTERM, SIGHUP and SIGINT are taken over as the process begins, once the dynamic linker has
// loaded the libraries and before any of their initialisers run: a signal that comes while Qt's
// libraries set themselves up waits for the run to hear it and log it, instead of killing the
// process by the default action with nothing logged.
void catchEndSignalsFirst(int, char**, char**) { kv::TerminationSignals::catchFromNow(); }
// A variable, as the section's entries are: a constant would go into a section of another kind.
[[gnu::section(".preinit_array"), gnu::used]] void (*catchEndSignalsAtOnce)(int, char**, char**) = catchEndSignalsFirst;
}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write fails with an error the writers report; the signal would
  // end the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  return kv::runApplication(argc, argv);
}
