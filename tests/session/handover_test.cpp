// Two copies of the program meet through the hand-over channel. The second copy is this
// test program run again with one of the DISABLED_ cases below, which act as that copy.
#include <gtest/gtest.h>

#include "platform/singleinstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTest>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

using kv::SingleInstance;

namespace {
constexpr int kNotRunning = 3, kDelivered = 0, kRefused = 1;

// Runs the second copy with the entries to hand over; returns its exit code. The caller's
// event loop keeps running meanwhile so the first copy can answer.
int runSecondCopy(const QStringList& entries) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KV_HANDOVER_ENTRIES", entries.join(QChar(u'\n')));
  // The test entry gives every program a fresh home; the second copy must share ours.
  env.insert("KV_FIRST_CONFIG", qEnvironmentVariable("XDG_CONFIG_HOME"));
  env.insert("KV_FIRST_DATA", qEnvironmentVariable("XDG_DATA_HOME"));
  p.setProcessEnvironment(env);
  p.start(QCoreApplication::applicationFilePath(),
          {"--gtest_also_run_disabled_tests", "--gtest_filter=SecondCopy.DISABLED_HandOver"});
  if (!p.waitForStarted(5000)) return -1;
  QElapsedTimer t;
  t.start();
  while (p.state() != QProcess::NotRunning) {
    if (t.elapsed() > 30000) {  // a copy that never ends fails the case, not the run
      p.kill();
      p.waitForFinished(5000);
      return -3;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    p.waitForFinished(20);
  }
  QCoreApplication::processEvents();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}
}  // namespace

// Acts as the second copy: exits with 3 when no copy answers, 0 when the entries were
// delivered, 1 when they were refused.
TEST(SecondCopy, DISABLED_HandOver) {
  const QStringList entries = qEnvironmentVariable("KV_HANDOVER_ENTRIES").split(u'\n');
  qputenv("XDG_CONFIG_HOME", qgetenv("KV_FIRST_CONFIG"));
  qputenv("XDG_DATA_HOME", qgetenv("KV_FIRST_DATA"));
  if (!SingleInstance::otherCopyRunning()) std::exit(kNotRunning);
  std::exit(SingleInstance::sendToRunningCopy(entries) ? kDelivered : kRefused);
}

TEST(HandOver, NoRunningCopyIsFound) {
  EXPECT_EQ(runSecondCopy({"/home/anna/a.tvq"}), kNotRunning);
}

TEST(HandOver, SecondCopyDeliversItsPathsAndEnds) {
  SingleInstance first;
  ASSERT_TRUE(first.listen());
  QSignalSpy spy(&first, &SingleInstance::pathsReceived);
  const QStringList paths{"/home/anna/Eigene Dateien/Haus.tvq", QStringLiteral("/tmp/Übung.tvq"),
                          "/tmp/b.tvq"};
  EXPECT_EQ(runSecondCopy(paths), kDelivered);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toStringList(), paths);

  // The same paths handed over twice arrive twice.
  EXPECT_EQ(runSecondCopy(paths), kDelivered);
  EXPECT_EQ(spy.count(), 2);
}

TEST(HandOver, OnlyBoundedListsOfPathsAreTaken) {
  SingleInstance first;
  ASSERT_TRUE(first.listen());
  QSignalSpy spy(&first, &SingleInstance::pathsReceived);
  QStringList tooMany;
  for (int i = 0; i <= SingleInstance::kMaxPaths; ++i) tooMany << "/tmp/s" + QString::number(i) + ".tvq";
  const struct {
    const char* name;
    QStringList entries;
  } refused[] = {
      {"a switch", {"/L"}},
      {"a switch among paths", {"/tmp/a.tvq", "/I"}},
      {"a relative name", {"a.tvq"}},
      {"a control character", {"/tmp/a\tb.tvq"}},
      {"too many paths", tooMany},
      {"too long a message", {"/tmp/" + QString(SingleInstance::kMaxMessageBytes, u'x')}},
  };
  for (const auto& c : refused) EXPECT_EQ(runSecondCopy(c.entries), kRefused) << c.name;
  EXPECT_EQ(spy.count(), 0);
}

TEST(HandOver, AcceptedEntries) {
  QTemporaryDir dir;
  EXPECT_TRUE(SingleInstance::isSessionPath("/home/anna/a.tvq"));
  EXPECT_TRUE(SingleInstance::isSessionPath("//home/a.tvq"));
  EXPECT_FALSE(SingleInstance::isSessionPath("/L"));
  EXPECT_FALSE(SingleInstance::isSessionPath("//L"));
  EXPECT_FALSE(SingleInstance::isSessionPath("/nowhere-such-file.tvq"));
  EXPECT_FALSE(SingleInstance::isSessionPath(""));
  EXPECT_FALSE(SingleInstance::isSessionPath("-L"));
}

TEST(HandOver, OneChannelPerUserAndFolders) {
  const QString name = SingleInstance::channelName();
  SingleInstance first;
  ASSERT_TRUE(first.listen());
  SingleInstance another;
  EXPECT_FALSE(another.listen());  // the name is taken while the first copy runs

  QTemporaryDir elsewhere;
  const QByteArray old = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", elsewhere.path().toUtf8());
  EXPECT_NE(SingleInstance::channelName(), name);
  qputenv("XDG_DATA_HOME", old);
  EXPECT_EQ(SingleInstance::channelName(), name);
}

// The running copy checks what arrives itself, whatever the sender checked before sending.
TEST(HandOver, RunningCopyRefusesMalformedMessages) {
  SingleInstance first;
  ASSERT_TRUE(first.listen());
  QSignalSpy spy(&first, &SingleInstance::pathsReceived);
  auto header = [](quint32 length) {
    QByteArray h("KVH1");
    for (int i = 0; i < 4; ++i) h += char((length >> (8 * i)) & 0xFF);
    return h;
  };
  const struct {
    const char* name;
    QByteArray bytes;
    char answer;
  } cases[] = {
      {"a switch", header(3) + QByteArray("/L\0", 3), 'R'},
      {"over-long length", header(SingleInstance::kMaxMessageBytes + 1) + QByteArray(100, 'x'), 'R'},
      {"wrong magic", QByteArray("XXXX") + header(0).mid(4), 'R'},
      {"not UTF-8", header(8) + QByteArray("/tmp/\xff\xfe\0", 8), 'R'},
      {"unterminated", header(10) + QByteArray("/tmp/a.tvq"), 'R'},
      {"a path", header(11) + QByteArray("/tmp/a.tvq\0", 11), 'A'},
  };
  for (const auto& c : cases) {
    QLocalSocket client;
    client.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    client.connectToServer(SingleInstance::channelName());
    QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::ConnectedState, 3000);
    client.write(c.bytes);
    QTRY_VERIFY_WITH_TIMEOUT(client.bytesAvailable() > 0, 3000);
    EXPECT_EQ(client.read(1), QByteArray(1, c.answer)) << c.name;
  }
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toStringList(), QStringList{"/tmp/a.tvq"});
}
