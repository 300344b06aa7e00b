#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/vb.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

WriteResult writeAtomic(const QString& path, const QByteArray& bytes) {
  const QFileInfo fi(path);
  if (fi.fileName().isEmpty()) return failure(ENOENT);
  if (!fi.absoluteDir().exists() && !QDir().mkpath(fi.absolutePath())) {
    const int e = errno ? errno : ENOENT;
    return failure(e);
  }
  const QByteArray target = QFile::encodeName(fi.absoluteFilePath());
  QByteArray tmp = target + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return failure(errno);
  auto fail = [&](int e) {
    ::close(fd);
    ::unlink(tmp.constData());
    return failure(e);
  };
  if (::fchmod(fd, modeFor(target)) != 0) return fail(errno);
  if (const int e = writeAll(fd, bytes)) return fail(e);
  // The data must be on the disk before the name moves: a full disk or a quota can refuse
  // the blocks only now.
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(tmp.constData());
    return failure(e);
  }
  if (::rename(tmp.constData(), target.constData()) != 0) {
    const int e = errno;
    ::unlink(tmp.constData());
    return failure(e);
  }
  // Makes the new name itself durable; a folder that cannot be synced changes nothing.
  const QByteArray dir = QFile::encodeName(fi.absolutePath());
  const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

WriteResult lastFailure() { return gLastFailure; }
void forgetLastFailure() { gLastFailure = {}; }

int errorNumberOf(const WriteResult& r) {
  switch (r.sysError) {
    case 0: return 0;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return vb::ErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return vb::ErrPermissionDenied;
    case ENOENT:
    case ENOTDIR: return vb::ErrPathNotFound;
    default: return vb::ErrPathFileAccess;
  }
}

QString plainReason(const WriteResult& r) {
  switch (errorNumberOf(r)) {
    case 0: return QString();
    case vb::ErrDiskFull: return QStringLiteral("Der Datenträger ist voll.");
    case vb::ErrPermissionDenied: return QStringLiteral("Der Ordner ist schreibgeschützt.");
    case vb::ErrPathNotFound: return QStringLiteral("Der Ordner wurde nicht gefunden.");
    default: return QStringLiteral("Die Datei ist nicht zugänglich.");
  }
}

int removeStrayTemporaries(const QString& folder, const QString& name) {
  QDir dir(folder);
  if (!dir.exists()) return 0;
  int removed = 0;
  const QStringList entries = dir.entryList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
  for (const QString& e : entries) {
    if (e.size() != name.size() + 7) continue;
    if (dir.remove(e)) ++removed;
  }
  return removed;
}

void injectWriteFailure(int sysError, qint64 bytesBefore) {
  gInjectedError = sysError;
  gInjectedAfter = bytesBefore;
}

}  // namespace kv::fileio
