// Entry of the test programs that build windows: a headless QApplication in a throw-away HOME.
#include "controls/announce.h"
#include "support/modal.h"
#include "support/testhome.h"

#include <QApplication>

int main(int argc, char** argv) {
  kv::test::TestProcessHome home;
  QApplication app(argc, argv);
  // As the program has it: what a reader is told passes its filter.
  kv::filterReaderUpdates();
  return kv::test::runAllTests(argc, argv, &kv::test::installModalGuard);
}
