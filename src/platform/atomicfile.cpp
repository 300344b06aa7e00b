#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/convert.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kv::fileio {
namespace {

int gInjectedError = 0;
qint64 gInjectedAfter = 0;
thread_local WriteResult gLastFailure;

WriteResult failure(int e) {
  gLastFailure = WriteResult{e, QString::fromLocal8Bit(std::strerror(e))};
  return gLastFailure;
}

// The mode a new file gets: the old file's, else what the umask leaves of rw-rw-rw-.
mode_t modeFor(const QByteArray& path) {
  struct stat st {};
  if (::stat(path.constData(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

int writeAll(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qint64 left = bytes.size();
  qint64 written = 0;
  while (left > 0) {
    qint64 chunk = left;
    if (gInjectedError && written + chunk > gInjectedAfter) {
      chunk = gInjectedAfter - written;
      if (chunk <= 0) return gInjectedError;
    }
    const ssize_t n = ::write(fd, p, size_t(chunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= n;
    written += n;
  }
  return 0;
}

// Temporary names: "." + the target's name + marker + six characters of mkstemp. A name too
// long for the file system is cut, so that the temporary copy of every target fits.
constexpr char kMarker[] = ".kalvento-tmp.";
constexpr int kMarkerSize = int(sizeof(kMarker)) - 1;
constexpr int kRandomSize = 6;
constexpr int kNameMax = 255;

QByteArray temporaryStem(const QByteArray& name) {
  return '.' + name.left(kNameMax - 1 - kMarkerSize - kRandomSize) + kMarker;
}

bool isRandomPart(const char* p) {
  for (int i = 0; i < kRandomSize; ++i) {
    const char c = p[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Of the target whose stem is `stem`, or of any target when `stem` is empty.
bool isTemporaryOf(const QByteArray& entry, const QByteArray& stem) {
  if (!stem.isEmpty())
    return entry.size() == stem.size() + kRandomSize && entry.startsWith(stem) &&
           isRandomPart(entry.constData() + stem.size());
  const qsizetype random = entry.size() - kRandomSize;
  const qsizetype marker = random - kMarkerSize;
  return marker > 1 && entry.startsWith('.') && isRandomPart(entry.constData() + random) &&
         std::memcmp(entry.constData() + marker, kMarker, size_t(kMarkerSize)) == 0;
}

// A write holds a lock on its temporary copy until the copy has its final name: a copy that
// can be locked belongs to a write that died. It is removed only while it is locked and still
// the file under that name.
bool removeIfAbandoned(int dirFd, const char* name) {
  int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::openat(dirFd, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat held {
  }, named{};
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino)
    removed = ::unlinkat(dirFd, name, 0) == 0;
  ::close(fd);
  return removed;
}

int removeTemporaries(const QByteArray& folder, const QByteArray& stem) {
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return 0;
  QList<QByteArray> found;
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray entry(e->d_name);
    if (isTemporaryOf(entry, stem)) found << entry;
  }
  int removed = 0;
  for (const QByteArray& entry : found)
    if (removeIfAbandoned(::dirfd(dir), entry.constData())) ++removed;
  ::closedir(dir);
  return removed;
}

// Creates the temporary copy for `target` and locks it; -1 with errno set when it cannot be
// had. A copy that another write's clean-up took between its creation and the lock is given
// up and a new one made.
int createLockedTemporary(const QByteArray& folder, const QByteArray& stem, QByteArray* tmp) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    *tmp = folder + '/' + stem + "XXXXXX";
    const int fd = ::mkostemp(tmp->data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(tmp->constData(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

WriteResult writeAtomic(const QString& path, const QByteArray& bytes) {
  const QFileInfo fi(path);
  if (fi.fileName().isEmpty()) return failure(ENOENT);
  if (!fi.absoluteDir().exists() && !QDir().mkpath(fi.absolutePath())) {
    // A name on the way that exists yet made the folder fail is a file where a folder should be.
    const int e = errno == EEXIST ? ENOTDIR : errno ? errno : ENOENT;
    return failure(e);
  }
  const QByteArray target = QFile::encodeName(fi.absoluteFilePath());
  const QByteArray folder = QFile::encodeName(fi.absolutePath());
  const QByteArray stem = temporaryStem(QFile::encodeName(fi.fileName()));
  // Copies that earlier writes into this folder left when they were killed go first, of
  // every target: the learner's folders are tidied whenever the program writes there.
  removeTemporaries(folder, QByteArray());
  QByteArray tmp;
  const int fd = createLockedTemporary(folder, stem, &tmp);
  if (fd < 0) return failure(errno);
  auto fail = [&](int e) {
    ::unlink(tmp.constData());
    ::close(fd);
    return failure(e);
  };
  if (::fchmod(fd, modeFor(target)) != 0) return fail(errno);
  if (const int e = writeAll(fd, bytes)) return fail(e);
  // The data must be on the disk before the name moves: a full disk or a quota can refuse
  // the blocks only now.
  if (::fsync(fd) != 0) return fail(errno);
  // The lock lives on in a second descriptor until the rename: closing the first one, whose
  // result is checked, would let it go.
  const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (lockFd < 0) return fail(errno);
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(tmp.constData());
    ::close(lockFd);
    return failure(e);
  }
  if (::rename(tmp.constData(), target.constData()) != 0) {
    const int e = errno;
    ::unlink(tmp.constData());
    ::close(lockFd);
    return failure(e);
  }
  ::close(lockFd);
  // Makes the new name itself durable; a folder that cannot be synced changes nothing.
  const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

WriteResult checkWritable(const QString& path) {
  const QFileInfo fi(path);
  if (fi.fileName().isEmpty()) return failure(ENOENT);
  if (fi.isDir()) return failure(EISDIR);
  QByteArray tmp;
  const int fd = createLockedTemporary(QFile::encodeName(fi.absolutePath()),
                                       temporaryStem(QFile::encodeName(fi.fileName())), &tmp);
  if (fd < 0) return failure(errno);
  ::unlink(tmp.constData());
  ::close(fd);
  return {};
}

WriteResult lastFailure() { return gLastFailure; }
void forgetLastFailure() { gLastFailure = {}; }

int errorNumberOf(const WriteResult& r) {
  switch (r.sysError) {
    case 0:
      return 0;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return convert::ErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return convert::ErrPermissionDenied;
    case ENOENT:
    case ENOTDIR:
      return convert::ErrPathNotFound;
    default:
      return convert::ErrPathFileAccess;
  }
}

QString plainReason(const WriteResult& r) {
  switch (r.sysError) {
    case EISDIR:
      return QStringLiteral("An der Stelle der Datei ist ein Ordner.");
    case ENAMETOOLONG:
      return QStringLiteral("Der Name der Datei ist zu lang.");
    default:
      break;
  }
  switch (errorNumberOf(r)) {
    case 0:
      return QString();
    case convert::ErrDiskFull:
      return QStringLiteral("Der Datenträger ist voll.");
    case convert::ErrPermissionDenied:
      return QStringLiteral("Der Ordner ist schreibgeschützt.");
    case convert::ErrPathNotFound:
      return QStringLiteral("Der Ordner wurde nicht gefunden.");
    default:
      return QStringLiteral("Die Datei ist nicht zugänglich.");
  }
}

QString causeLines(const WriteResult& r) { return plainReason(r); }

QString lastCauseLines(const QString& words) {
  const WriteResult last = lastFailure();
  return last ? words : causeLines(last);
}

int removeStrayTemporaries(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return 0;
  const QByteArray stem = name.isEmpty() ? QByteArray() : temporaryStem(QFile::encodeName(name));
  return removeTemporaries(QFile::encodeName(QDir(folder).absolutePath()), stem);
}

void injectWriteFailure(int sysError, qint64 bytesBefore) {
  gInjectedError = sysError;
  gInjectedAfter = bytesBefore;
}

}  // namespace kv::fileio
