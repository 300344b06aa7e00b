#include "support/testhome.h"

#include "support/privatehome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace kv::test {

TestProcessHome::TestProcessHome() : home_(QDir::tempPath() + QStringLiteral("/kvtest-XXXXXX")) {
  // A program that tests/support/xsession.sh started keeps the X display it was given.
  if (!qEnvironmentVariableIsSet("KV_X11_SCREEN")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString path = home_.path();
  liveIn(path);
#ifdef KV_SOURCE_DIR
  if (!qEnvironmentVariableIsSet("KALVENTO_HOME")) qputenv("KALVENTO_HOME", KV_SOURCE_DIR "/data");
#endif
  // The temporary files and folders of this process and of every program it starts (the
  // program under test, copies of itself running one test) go below the home too, so none
  // outlives the test program, also where one of them ends without cleaning up (exit() from a
  // box, a signal, a crash).
  QDir().mkpath(path + "/tmp");
  qputenv("TMPDIR", QFile::encodeName(path + "/tmp"));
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
  const int failed = RUN_ALL_TESTS();
  // A program none of whose tests ran (each skipped: what it needs is not installed) tells ctest
  // so, which reports it as skipped instead of passed.
  const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
  if (failed == 0 && tests.successful_test_count() == 0 && tests.skipped_test_count() > 0) return kAllSkipped;
  return failed;
}

}  // namespace kv::test
