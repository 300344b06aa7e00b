#include "support/testhome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace kv::test {

TestProcessHome::TestProcessHome() {
  // A program that tests/support/xsession.sh started keeps the X display it was given.
  if (!qEnvironmentVariableIsSet("KV_X11_SCREEN")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString path = home_.path();
  qputenv("HOME", path.toUtf8());
  qputenv("XDG_CONFIG_HOME", (path + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (path + "/data").toUtf8());
#ifdef KV_SOURCE_DIR
  if (!qEnvironmentVariableIsSet("KALVENTO_HOME")) qputenv("KALVENTO_HOME", KV_SOURCE_DIR "/data");
#endif
  qputenv("XDG_RUNTIME_DIR", (path + "/run").toUtf8());
  QDir().mkpath(path + "/run");
  QFile::setPermissions(path + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment environmentForOneTest() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
    env.remove(QString::fromLatin1(name));
  return env;
}

int runAllTests(int& argc, char** argv, void (*beforeRun)()) {
  QCoreApplication::setApplicationName(QStringLiteral("Kalvento"));
  ::testing::InitGoogleTest(&argc, argv);
  if (beforeRun) beforeRun();
  return RUN_ALL_TESTS();
}

}  // namespace kv::test
