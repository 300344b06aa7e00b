#include <gtest/gtest.h>

#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/ini.h"
#include "platform/textcodec.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

using namespace kv;

namespace {

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// A tiny file system of its own, so "full" is real and nothing else on the machine fills up.
class SmallDisk {
 public:
  SmallDisk() {
    if (geteuid() != 0) return;
    dir_ = QDir::tempPath() + QStringLiteral("/kv-smalldisk-%1").arg(getpid());
    QDir().mkpath(dir_);
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_).constData(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(QFile::encodeName(dir_).constData(), MNT_DETACH);
    if (!dir_.isEmpty()) QDir(dir_).removeRecursively();
  }
  bool ok() const { return mounted_; }
  QString path(const QString& name) const { return dir_ + u'/' + name; }
  QString folder() const { return dir_; }
  // Fills what is left with one file.
  void fill() {
    QFile f(path(QStringLiteral("filler")));
    f.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'f');
    while (f.write(block) == block.size() && f.flush()) {
    }
  }
  bool remountReadOnly() {
    return ::mount(nullptr, QFile::encodeName(dir_).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  QString dir_;
  bool mounted_ = false;
};

}  // namespace

TEST(AtomicFile, FullDiskKeepsTheOldFileAndSaysWhy) {
  SmallDisk disk;
  if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const QString file = disk.path("TVQAutoSave.bak");
  ASSERT_TRUE(fileio::writeAtomic(file, "old content"));
  disk.fill();
  // Small and large contents alike: a short write must not pass as saved.
  for (int size : {10, 200, 12000}) {
    const fileio::WriteResult r = fileio::writeAtomic(file, QByteArray(size, 'n'));
    EXPECT_EQ(r.sysError, ENOSPC) << size;
    EXPECT_EQ(fileio::errorNumberOf(r), convert::ErrDiskFull);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(contentOf(file), "old content") << size;
  }
  EXPECT_EQ(filesIn(disk.folder()), (QStringList{"TVQAutoSave.bak", "filler"}));
  // The text writers go the same way.
  QString why;
  EXPECT_FALSE(text::writeTextAtomic(file, QString(3000, u'x'), &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(contentOf(file), "old content");
}

TEST(AtomicFile, ReadOnlyFolderIsReportedAsPermissionDenied) {
  SmallDisk disk;
  if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const QString file = disk.path("s.tvq");
  ASSERT_TRUE(fileio::writeAtomic(file, "old"));
  ASSERT_TRUE(disk.remountReadOnly());
  const fileio::WriteResult r = fileio::writeAtomic(file, "new");
  EXPECT_EQ(r.sysError, EROFS);
  EXPECT_EQ(fileio::errorNumberOf(r), convert::ErrPermissionDenied);
  EXPECT_EQ(contentOf(file), "old");
}

TEST(AtomicFile, InjectedFailureLeavesOldFileForEveryWriter) {
  test::TempEnv env;
  const QString file = env.home() + "/target.txt";
  ASSERT_TRUE(fileio::writeAtomic(file, "[S]\r\nK=old\r\n"));
  struct Writer {
    const char* name;
    std::function<bool()> write;
  };
  const std::vector<Writer> writers = {
      {"bytes", [&] { return bool(fileio::writeAtomic(file, QByteArray(5000, 'x'))); }},
      {"file", [&] { return text::writeFileAtomic(file, "new"); }},
      {"text", [&] { return text::writeTextAtomic(file, "new"); }},
      {"ini",
       [&] {
         IniDocument doc = IniDocument::fromFile(file);
         doc.setValue("S", "K", "new");
         return doc.save(file);
       }},
  };
  for (qint64 after : {0, 2}) {
    fileio::injectWriteFailure(ENOSPC, after);
    for (const Writer& w : writers) {
      EXPECT_FALSE(w.write()) << w.name << " after " << after;
      EXPECT_EQ(contentOf(file), "[S]\r\nK=old\r\n") << w.name;
    }
    fileio::injectWriteFailure(0);
  }
  EXPECT_EQ(filesIn(env.home()).filter("target"), QStringList{"target.txt"});
  IniDocument doc = IniDocument::fromFile(file);
  doc.setValue("S", "K", "new");
  ASSERT_TRUE(doc.save(file));
  EXPECT_EQ(ReadIni("S", "K", file), "new");
}

TEST(AtomicFile, ErrorNumbersAndStrayTemporaries) {
  const struct {
    int sys;
    int number;
  } table[] = {{0, 0}, {ENOSPC, 61}, {EDQUOT, 61}, {EFBIG, 61}, {EACCES, 70}, {EROFS, 70}, {ENOENT, 76}, {EIO, 75}};
  for (const auto& row : table) EXPECT_EQ(fileio::errorNumberOf({row.sys, {}}), row.number) << row.sys;
}

namespace {

// Runs a write in a child process that dies half-way through it, as a program killed in the
// middle of a save: past the file-size limit the system ends the process at once.
void killedHalfwayWriting(const QString& path, qint64 limit, qint64 size) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit noCore{0, 0}, fileSize{rlim_t(limit), rlim_t(limit)};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    fileio::writeAtomic(path, QByteArray(size, 'n'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
}

}  // namespace

TEST(AtomicFile, AKilledWriteLeavesAMarkedCopyThatTheNextWriteRemoves) {
  test::TempEnv env;
  const QString folder = env.home() + "/Dokumente";
  const QString file = folder + "/Stunde 3.tvq";
  ASSERT_TRUE(fileio::writeAtomic(file, "old"));
  // Files of the learner's that look like copies of the session stay whatever happens.
  const QStringList own = {"Stunde 3.tvq.backup", "Stunde 3.tvq.Sicher", ".Stunde 3.tvq.a1B2c3", "Stunde 3.tvq~"};
  for (const QString& name : own) test::TempEnv::writeFile(folder + "/" + name, "mine");

  // Killed twice: the second write took the first one's leftover away before it died.
  killedHalfwayWriting(file, 100, 5000);
  killedHalfwayWriting(file, 100, 5000);
  EXPECT_EQ(contentOf(file), "old");
  QStringList left = filesIn(folder);
  for (const QString& name : own + QStringList{"Stunde 3.tvq"}) left.removeOne(name);
  ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
  for (const QString& name : left) {
    EXPECT_TRUE(name.startsWith(".Stunde 3.tvq.kalvento-tmp.")) << name.toStdString();
    EXPECT_EQ(contentOf(folder + "/" + name).size(), 100);
  }

  // The next write of that file takes its own leftovers away, and nothing else.
  ASSERT_TRUE(fileio::writeAtomic(file, "new"));
  EXPECT_EQ(contentOf(file), "new");
  QStringList expected = own + QStringList{"Stunde 3.tvq"};
  expected.sort();
  EXPECT_EQ(filesIn(folder), expected);
}

TEST(AtomicFile, OnlyTheWritersOwnLeftoversAreRemovedAndNeverOneInUse) {
  test::TempEnv env;
  const QString folder = env.home() + "/u";
  const QStringList strays = {".TVQAutoSave.bak.kalvento-tmp.a1B2c3", ".scores.lst.kalvento-tmp.XyZ123"};
  const QStringList own = {"TVQAutoSave.bak",      "TVQAutoSave.bak.a1B2c3", "scores.lst.backup",
                           "Kalvento.conf.2024-1", "ScoresVokal.lst.Sicher", ".scores.lst.kalvento-tmp.XyZ12",
                           ".kalvento-tmp.abcdef", "x.kalvento-tmp.abcdef",  ".a.kalvento-tmp.ab-def"};
  for (const QString& name : strays + own) test::TempEnv::writeFile(folder + "/" + name, "x");
  // A copy a running write still holds (it keeps a lock on it until the rename).
  const QString busy = folder + "/.scores.lst.kalvento-tmp.Busy00";
  test::TempEnv::writeFile(busy, "x");
  const int held = ::open(QFile::encodeName(busy).constData(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(fileio::removeStrayTemporaries(folder, "TVQAutoSave.bak"), 1);
  EXPECT_TRUE(QFile::exists(folder + "/" + strays[1]));
  EXPECT_EQ(fileio::removeStrayTemporaries(folder), 1);
  ::close(held);
  QStringList expected = own;
  expected << ".scores.lst.kalvento-tmp.Busy00";
  expected.sort();
  EXPECT_EQ(filesIn(folder), expected);
}

// A learner's folder is tidied by any write into it: the leftovers of killed writes of other
// files go too, while a copy a running write holds (here: this process) and every name not of
// the marked pattern stay.
TEST(AtomicFile, AWriteIntoAFolderRemovesTheAbandonedCopiesOfEveryFileThere) {
  test::TempEnv env;
  const QString folder = env.home() + "/Dokumente";
  killedHalfwayWriting(folder + "/Stunde 2.tvq", 100, 5000);
  test::TempEnv::writeFile(folder + "/.Wörter.txt.kalvento-tmp.a1B2c3", "halb");
  ASSERT_EQ(filesIn(folder).filter(".kalvento-tmp.").size(), 2);
  const QStringList own = {"Stunde 2.tvq.a1B2c3", ".kalvento-tmp.abcdef", "x.kalvento-tmp.abcdef",
                           ".Stunde 2.tvq.kalvento-tmp.ab-def", ".Stunde 2.tvq.kalvento-tmp.abcdefg"};
  for (const QString& name : own) test::TempEnv::writeFile(folder + "/" + name, "mine");
  const QString busy = folder + "/.Brief.html.kalvento-tmp.Busy00";
  test::TempEnv::writeFile(busy, "x");
  const int held = ::open(QFile::encodeName(busy).constData(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(fileio::writeAtomic(folder + "/Stunde 3.tvq", "neu"));
  ::close(held);
  QStringList expected = own;
  expected << "Stunde 3.tvq"
           << ".Brief.html.kalvento-tmp.Busy00";
  expected.sort();
  EXPECT_EQ(filesIn(folder), expected);
}
