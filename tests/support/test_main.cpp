// Entry of the test programs that build windows: a headless QApplication in a throw-away HOME.
#include "controls/announce.h"
#include "controls/screenfit.h"
#include "support/modal.h"
#include "support/testhome.h"

#include <QApplication>

int main(int argc, char** argv) {
  kv::test::TestProcessHome home;
  QApplication app(argc, argv);
  // As the program has it: what a reader is told passes its filter.
  kv::filterReaderUpdates();
  // and every window fits its screen.
  kv::fitWindowsToTheirScreens();
  return kv::test::runAllTests(argc, argv, &kv::test::installModalGuard);
}
