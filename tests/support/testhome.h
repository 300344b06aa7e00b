#pragma once
// What every test program's main sets up before its application object: a headless platform
// (unless tests/support/xsession.sh gave it an X display) and a throw-away HOME with its XDG
// folders, so no test can touch a real user's files.
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace kv::test {

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and TMPDIR into a temporary
// folder for the life of the object, and the program folder at the source tree's word material
// unless KALVENTO_HOME says otherwise.
class TestProcessHome {
 public:
  TestProcessHome();
  TestProcessHome(const TestProcessHome&) = delete;
  TestProcessHome& operator=(const TestProcessHome&) = delete;

 private:
  QTemporaryDir home_;
};

// The environment for a copy of this test program started to run one test of its own: this
// process's environment without GoogleTest's sharding, under which a copy started from a share
// other than the first would leave that test out and report success.
QProcessEnvironment environmentForOneTest();

// The exit code of a test program whose tests all skipped, and of tests/support/xsession.sh
// where it cannot make a display: ctest's entries count it as skipped (SKIP_RETURN_CODE).
constexpr int kAllSkipped = 77;

// Names the application, hands the command line to GoogleTest, calls `beforeRun` (if any) and
// runs every test; call it once the application object exists. Its result is main's: 0 when
// every test passed, kAllSkipped when every one skipped.
int runAllTests(int& argc, char** argv, void (*beforeRun)() = nullptr);

}  // namespace kv::test
