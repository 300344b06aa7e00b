#include <gtest/gtest.h>

#include "platform/atomicfile.h"
#include "platform/ini.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <sys/mount.h>
#include <unistd.h>

using namespace kv;

namespace {

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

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
    EXPECT_EQ(fileio::errorNumberOf(r), vb::ErrDiskFull);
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
  EXPECT_EQ(fileio::errorNumberOf(r), vb::ErrPermissionDenied);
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
      {"ini", [&] { return WriteIni("S", "K", "new", file); }},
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
  ASSERT_TRUE(WriteIni("S", "K", "new", file));
  EXPECT_EQ(ReadIni("S", "K", file), "new");
}

TEST(AtomicFile, ErrorNumbersAndStrayTemporaries) {
  const struct {
    int sys;
    int number;
  } table[] = {{0, 0},      {ENOSPC, 61}, {EDQUOT, 61}, {EFBIG, 61}, {EACCES, 70},
               {EROFS, 70}, {ENOENT, 76}, {EIO, 75}};
  for (const auto& row : table) EXPECT_EQ(fileio::errorNumberOf({row.sys, {}}), row.number) << row.sys;

  test::TempEnv env;
  const QString folder = env.home() + "/u";
  for (const char* name : {"TVQAutoSave.bak", "TVQAutoSave.bak.a1B2c3", "TVQAutoSave.bak.zz",
                           "TVQAutoSave.bak.old123x", "other.txt.a1B2c3"})
    test::TempEnv::writeFile(folder + "/" + name, "x");
  EXPECT_EQ(fileio::removeStrayTemporaries(folder, "TVQAutoSave.bak"), 1);
  EXPECT_EQ(filesIn(folder), (QStringList{"TVQAutoSave.bak", "TVQAutoSave.bak.old123x",
                                          "TVQAutoSave.bak.zz", "other.txt.a1B2c3"}));
}
