#include "printing/scratchfolder.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>

namespace kv {
namespace {

constexpr char kPrefix[] = "Kalvento-";
constexpr int kPrefixSize = int(sizeof(kPrefix)) - 1;
constexpr int kRandomSize = 6;
// The lock file gets its name only once it is locked: a folder whose lock file can be locked
// by someone else is one whose print is gone, never one whose print is just starting.
constexpr char kLock[] = ".kalvento-print-lock";
constexpr char kNewLock[] = ".kalvento-print-lock.new";

bool isScratchName(const char* name) {
  if (std::strncmp(name, kPrefix, size_t(kPrefixSize)) != 0 || std::strlen(name) != size_t(kPrefixSize + kRandomSize))
    return false;
  for (const char* p = name + kPrefixSize; *p; ++p)
    if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))) return false;
  return true;
}

// Removes the files in the open folder `dirFd` (links as links; folders inside stay, and with
// them the folder), then the folder `name` in `parentFd`. True when the folder is gone.
bool removeFolder(int parentFd, const char* name, int dirFd) {
  const int listFd = ::dup(dirFd);
  if (listFd < 0) return false;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return false;
  }
  QList<QByteArray> entries;
  while (const dirent* e = ::readdir(dir))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) entries << QByteArray(e->d_name);
  ::closedir(dir);
  for (const QByteArray& entry : entries) {
    struct stat st {};
    if (::fstatat(dirFd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
      ::unlinkat(dirFd, entry.constData(), 0);
  }
  return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A folder of the pattern in the open temporary folder `tmpFd`: removed when it is this user's
// and its lock file is this user's and can be locked.
bool removeIfAbandoned(int tmpFd, const char* name) {
  struct stat named {};
  if (::fstatat(tmpFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(named.st_mode) ||
      named.st_uid != ::geteuid())
    return false;
  const int dirFd = ::openat(tmpFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) return false;
  bool removed = false;
  struct stat held {};
  if (::fstat(dirFd, &held) == 0 && sameFile(held, named)) {
    const int lockFd = ::openat(dirFd, kLock, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat lock {};
    if (lockFd >= 0 && ::fstat(lockFd, &lock) == 0 && S_ISREG(lock.st_mode) && lock.st_uid == ::geteuid() &&
        ::flock(lockFd, LOCK_EX | LOCK_NB) == 0)
      removed = removeFolder(tmpFd, name, dirFd);
    if (lockFd >= 0) ::close(lockFd);
  }
  ::close(dirFd);
  return removed;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  QByteArray folder = QFile::encodeName(QDir::tempPath()) + '/' + kPrefix + QByteArray(kRandomSize, 'X');
  if (!::mkdtemp(folder.data())) return;
  const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) {
    ::rmdir(folder.constData());
    return;
  }
  const int fd = ::openat(dirFd, kNewLock, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::renameat(dirFd, kNewLock, dirFd, kLock) == 0) {
    lockFd_ = fd;
    path_ = folder;
  } else {
    if (fd >= 0) ::close(fd);
    ::unlinkat(dirFd, kNewLock, 0);
    ::rmdir(folder.constData());
  }
  ::close(dirFd);
}

ScratchFolder::~ScratchFolder() {
  if (!isValid()) return;
  const int dirFd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd >= 0) {
    removeFolder(AT_FDCWD, path_.constData(), dirFd);
    ::close(dirFd);
  }
  // Held to the end, so no clean-up of another copy takes the folder while it is emptied.
  ::close(lockFd_);
}

QString ScratchFolder::path() const { return QFile::decodeName(path_); }

QString ScratchFolder::filePath(const QString& name) const { return isValid() ? path() + u'/' + name : QString(); }

int ScratchFolder::removeAbandoned() {
  DIR* tmp = ::opendir(QFile::encodeName(QDir::tempPath()).constData());
  if (!tmp) return 0;
  QList<QByteArray> found;
  while (const dirent* e = ::readdir(tmp))
    if (isScratchName(e->d_name)) found << QByteArray(e->d_name);
  int removed = 0;
  for (const QByteArray& name : found)
    if (removeIfAbandoned(::dirfd(tmp), name.constData())) ++removed;
  ::closedir(tmp);
  return removed;
}

}  // namespace kv
