// Entry of the model's test program: the same throw-away HOME, but only a QGuiApplication,
// since nothing it links can build a widget.
#include "support/testhome.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
  kv::test::TestProcessHome home;
  QGuiApplication app(argc, argv);
  return kv::test::runAllTests(argc, argv);
}
