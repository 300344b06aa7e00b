// Two copies of the program meet through the hand-over channel. The second copy is this
// test program run again with one of the DISABLED_ cases below, which act as that copy.
#include <gtest/gtest.h>

#include "platform/singleinstance.h"
#include "support/testhome.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <memory>

using kv::SingleInstance;

namespace {
constexpr int kNotRunning = 3, kDelivered = 0, kRefused = 1;

// Timers that would wake an idle program.
qsizetype runningTimers(const QObject& owner) {
  const auto timers = owner.findChildren<QTimer*>();
  return std::count_if(timers.begin(), timers.end(), [](const QTimer* t) { return t->isActive(); });
}

// Runs the second copy with the entries to hand over; returns its exit code. The caller's
// event loop keeps running meanwhile so the first copy can answer.
int runSecondCopy(const QStringList& entries) {
  QProcess p;
  QProcessEnvironment env = kv::test::environmentForOneTest();
  env.insert("KV_HANDOVER_ENTRIES", entries.join(QChar(u'\n')));
  // The test entry gives every program a fresh home; the second copy must share ours.
  env.insert("KV_FIRST_CONFIG", qEnvironmentVariable("XDG_CONFIG_HOME"));
  env.insert("KV_FIRST_DATA", qEnvironmentVariable("XDG_DATA_HOME"));
  env.insert("KV_FIRST_RUNTIME", qEnvironmentVariable("XDG_RUNTIME_DIR"));
  p.setProcessEnvironment(env);
  p.start(QCoreApplication::applicationFilePath(),
          {"--gtest_also_run_disabled_tests", "--gtest_filter=SecondCopy.DISABLED_HandOver"});
  if (!p.waitForStarted(kv::test::kHangDeadlineMs)) return -1;
  QElapsedTimer t;
  t.start();
  while (p.state() != QProcess::NotRunning) {
    if (t.elapsed() > kv::test::kHangDeadlineMs) {  // a copy that never ends fails the case, not the run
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
  qputenv("XDG_RUNTIME_DIR", qgetenv("KV_FIRST_RUNTIME"));
  if (!SingleInstance::otherCopyRunning()) std::exit(kNotRunning);
  std::exit(SingleInstance::sendToRunningCopy(entries) ? kDelivered : kRefused);
}

TEST(HandOver, NoRunningCopyIsFound) { EXPECT_EQ(runSecondCopy({"/home/anna/a.tvq"}), kNotRunning); }

TEST(HandOver, SecondCopyDeliversItsPathsAndEnds) {
  SingleInstance first;
  ASSERT_TRUE(first.listen());
  QSignalSpy spy(&first, &SingleInstance::pathsReceived);
  // A name arrives as it was written, also one whose umlauts are a letter and a mark each.
  const QStringList paths{"/home/anna/Eigene Dateien/Haus.tvq", QStringLiteral("/tmp/Übung.tvq"),
                          QString::fromUtf8("/tmp/Wo\xCC\x88rter/U\xCC\x88"
                                            "bung.tvq"),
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
    client.connectToServer(SingleInstance::channelName());
    ASSERT_TRUE(kv::test::waitUntil([&] { return client.state() == QLocalSocket::ConnectedState; })) << c.name;
    client.write(c.bytes);
    ASSERT_TRUE(kv::test::waitUntil([&] { return client.bytesAvailable() > 0; })) << c.name;
    EXPECT_EQ(client.read(1), QByteArray(1, c.answer)) << c.name;
  }
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toStringList(), QStringList{"/tmp/a.tvq"});
}

// The channel lives in a folder only this user can enter; one that someone else owns or
// that is open to others is never used.
TEST(HandOver, ChannelFolderMustBePrivate) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  ASSERT_FALSE(runtime.isEmpty());
  EXPECT_TRUE(SingleInstance::channelName().startsWith(runtime + "/kalvento/"));
  QFileInfo fi(runtime + "/kalvento");
  EXPECT_EQ(fi.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());

  QTemporaryDir other;
  qputenv("XDG_RUNTIME_DIR", other.path().toUtf8());
  QDir().mkpath(other.path() + "/kalvento");
  QFile::setPermissions(other.path() + "/kalvento", QFile::Permissions(0x7777));  // open to all
  EXPECT_FALSE(SingleInstance::channelName().startsWith(other.path()));
  if (geteuid() == 0) {
    QFile::setPermissions(other.path() + "/kalvento", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(::chown(QFile::encodeName(other.path() + "/kalvento").constData(), 65534, 65534), 0);
    EXPECT_FALSE(SingleInstance::channelName().startsWith(other.path()));  // someone else's
  }
  qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
}

// Without a runtime folder the channel does not go to the shared temporary folder, where
// another user could take its name first (a folder or a link of theirs) and so switch the
// hand-over off: it lives in the user's own cache folder.
TEST(HandOver, WithoutARuntimeFolderTheChannelStaysInTheUsersHome) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmp = qgetenv("TMPDIR"), cache = qgetenv("XDG_CACHE_HOME");
  QTemporaryDir shared, elsewhere, home;
  ASSERT_TRUE(shared.isValid() && elsewhere.isValid() && home.isValid());
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", shared.path().toUtf8());
  qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toUtf8());
  // Someone else's link where the old place of the channel was.
  ASSERT_TRUE(QFile::link(elsewhere.path(), shared.path() + QStringLiteral("/kalvento-%1").arg(getuid())));

  const QString name = SingleInstance::channelName();
  EXPECT_TRUE(name.startsWith(home.path() + "/.cache/kalvento-")) << name.toStdString();
  const QFileInfo folder(QFileInfo(name).absolutePath());
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  {
    SingleInstance first;
    EXPECT_TRUE(first.listen());
    QSignalSpy spy(&first, &SingleInstance::pathsReceived);
    EXPECT_EQ(runSecondCopy({"/home/anna/a.tvq"}), kDelivered);
    EXPECT_EQ(spy.count(), 1);
  }
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
  qputenv("XDG_RUNTIME_DIR", runtime);
  if (tmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", tmp);
  if (cache.isNull())
    qunsetenv("XDG_CACHE_HOME");
  else
    qputenv("XDG_CACHE_HOME", cache);
}

TEST(HandOver, OneCopyHoldsTheLockOfTheDataFolder) {
  auto first = std::make_unique<SingleInstance>();
  EXPECT_TRUE(first->holdLock());
  SingleInstance second;
  EXPECT_FALSE(second.holdLock());
  first.reset();
  EXPECT_TRUE(second.holdLock());
}

TEST(HandOver, PathsWaitUntilTheWindowTakesThem) {
  SingleInstance first;
  first.setDelivering(false);
  ASSERT_TRUE(first.listen());
  QSignalSpy spy(&first, &SingleInstance::pathsReceived);
  QTemporaryDir dir;
  const QStringList paths{dir.path() + "/a.tvq", dir.path() + "/b c.tvq"};
  EXPECT_EQ(runSecondCopy(paths), kDelivered);
  EXPECT_EQ(spy.count(), 0);
  first.setDelivering(true);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toStringList(), paths);
}

// While the window is not ready for a new board, paths wait, in the order they came; they are
// delivered once it is, without anyone asking again.
TEST(HandOver, PathsWaitWhileTheWindowIsNotReady) {
  SingleInstance first;
  bool ready = false;
  int asked = 0;
  first.setReadyCheck([&] {
    ++asked;
    return ready;
  });
  ASSERT_TRUE(first.listen());
  QSignalSpy spy(&first, &SingleInstance::pathsReceived);
  QTemporaryDir dir;
  EXPECT_EQ(runSecondCopy({dir.path() + "/a.tvq"}), kDelivered);
  EXPECT_EQ(runSecondCopy({dir.path() + "/b.tvq"}), kDelivered);
  ASSERT_TRUE(kv::test::waitUntil([&] { return asked >= 3; }));  // asked again on its own
  EXPECT_EQ(spy.count(), 0);
  ready = true;
  ASSERT_TRUE(kv::test::waitUntil([&] { return spy.count() == 1; }));
  EXPECT_EQ(spy.at(0).at(0).toStringList(), QStringList({dir.path() + "/a.tvq", dir.path() + "/b.tvq"}));
  QTest::qWait(3 * SingleInstance::kRetryMs);
  EXPECT_EQ(spy.count(), 1);
}

// An accept that fails for want of descriptors closes the server; it listens again.
TEST(HandOver, ChannelListensAgainAfterAFailedAccept) {
  SingleInstance first;
  ASSERT_TRUE(first.listen());
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  {
    QLocalSocket client;
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit tight = old;
    tight.rlim_cur = rlim_t(lowestFree + 1);  // room for the client's socket, none for the accept
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    client.connectToServer(SingleInstance::channelName());
    client.waitForConnected(1000);
    const bool closed = kv::test::waitUntil([&] { return !first.listening(); });  // on the failed accept
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
    EXPECT_TRUE(closed);
  }
  ASSERT_TRUE(kv::test::waitUntil([&] { return first.listening(); }));
  QTemporaryDir dir;
  EXPECT_EQ(runSecondCopy({dir.path() + "/a.tvq"}), kDelivered);
  EXPECT_EQ(runningTimers(first), 0);
}

// The channel is watched by its socket's events: listening, and after a hand-over, nothing
// wakes the idle program.
TEST(HandOver, AListeningChannelRunsNoTimer) {
  SingleInstance first;
  ASSERT_TRUE(first.listen());
  EXPECT_EQ(runningTimers(first), 0);
  QSignalSpy spy(&first, &SingleInstance::pathsReceived);
  QTemporaryDir dir;
  EXPECT_EQ(runSecondCopy({dir.path() + "/a.tvq"}), kDelivered);
  ASSERT_TRUE(kv::test::waitUntil([&] { return spy.count() == 1; }));
  EXPECT_EQ(runningTimers(first), 0);
}

TEST(HandOver, MessagesReadBackAsWritten) {
  QTemporaryDir dir;
  const QStringList paths{dir.path() + "/Meine Sitzung.tvq", QString::fromUtf8("/home/jürgen/ä ö.tvq")};
  EXPECT_EQ(SingleInstance::decodeMessage(SingleInstance::encodeMessage(paths)), paths);
  EXPECT_EQ(SingleInstance::decodeMessage(SingleInstance::encodeMessage({})), QStringList{});
  QByteArray cut = SingleInstance::encodeMessage(paths);
  cut.chop(1);
  EXPECT_FALSE(SingleInstance::decodeMessage(cut));
  EXPECT_FALSE(SingleInstance::decodeMessage(SingleInstance::encodeMessage({"/L"})));
}
