#include "mainwindow/programstart.h"

#include <csignal>

int main(int argc, char** argv) {
  // Past a file-size limit a write fails with an error the writers report; the signal would
  // end the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  return kv::runApplication(argc, argv);
}
