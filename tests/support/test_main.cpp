// Entry of the test programs that build windows: a headless QApplication in a throw-away HOME.
#include "support/modal.h"
#include "support/testhome.h"

#include <QApplication>

int main(int argc, char** argv) {
  kv::test::TestProcessHome home;
  QApplication app(argc, argv);
  return kv::test::runAllTests(argc, argv, &kv::test::installModalGuard);
}
