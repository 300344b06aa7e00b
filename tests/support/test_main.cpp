// Shared entry of every test program: a headless QApplication in a throw-away HOME, so no
// test can touch a real user's files.
#include "support/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
#ifdef KV_SOURCE_DIR
  if (!qEnvironmentVariableIsSet("KALVENTO_HOME")) qputenv("KALVENTO_HOME", KV_SOURCE_DIR "/data");
#endif
  qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
  QDir().mkpath(home.path() + "/run");
  QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kalvento"));
  ::testing::InitGoogleTest(&argc, argv);
  kv::test::installModalGuard();
  return RUN_ALL_TESTS();
}
