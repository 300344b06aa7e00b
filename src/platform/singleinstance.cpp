#include "platform/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTimer>
#include <QtEndian>
#include <memory>
#include <utility>

#include "platform/folders.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace kv {
namespace {

// A message is the magic, the payload length (32-bit little-endian) and the payload: the
// paths in UTF-8, each followed by a zero byte. The answer is one byte.
constexpr char kMagic[4] = {'K', 'V', 'H', '1'};
constexpr char kLogMagic[4] = {'K', 'V', 'L', '1'};
constexpr int kHeader = 8;
constexpr char kAccepted = 'A';
constexpr char kRejected = 'R';
constexpr int kConnectMs = 500;
constexpr int kAnswerMs = 3000;
constexpr int kSlowPeerMs = 3000;
constexpr int kReopenMs = 1000;

// The socket's folder keeps other users out; each end still checks that the other runs as
// the same user before trusting a byte from it.
bool peerIsSameUser(qintptr fd) {
  if (fd < 0) return false;
  ucred cred{};
  socklen_t len = sizeof(cred);
  if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return len == sizeof(cred) && cred.uid == getuid();
}

QString envFolder(const char* name, const QString& fallback) {
  const QString v = qEnvironmentVariable(name);
  return v.isEmpty() ? fallback : v;
}

// A socket's descriptor, closed as it goes.
class Socket {
 public:
  explicit Socket(int fd = -1) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The socket file's address; false when the path does not fit in one.
bool socketAddress(const QByteArray& path, sockaddr_un& addr) {
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  if (path.isEmpty() || size_t(path.size()) >= sizeof(addr.sun_path)) return false;
  std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
  return true;
}

// Waits until `fd` is ready for `events` or the deadline passes; false on the deadline or an
// error.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int r = ::poll(&p, 1, int(deadline.remainingTime()));
    if (r > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
    if (r == 0 || errno != EINTR) return false;
  }
}

std::unique_ptr<Socket> connectToRunning() {
  sockaddr_un addr{};
  if (!socketAddress(QFile::encodeName(SingleInstance::channelName()), addr)) return nullptr;
  const QDeadlineTimer deadline(kConnectMs);
  for (;;) {
    auto socket = std::make_unique<Socket>(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket->fd() < 0) return nullptr;
    int r = ::connect(socket->fd(), reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
    if (r != 0 && errno == EINPROGRESS && waitFor(socket->fd(), POLLOUT, deadline)) {
      int error = 0;
      socklen_t len = sizeof(error);
      r = ::getsockopt(socket->fd(), SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0 ? 0 : -1;
      errno = error;
    }
    if (r == 0) return peerIsSameUser(socket->fd()) ? std::move(socket) : nullptr;
    // A running copy whose queue of new connections is full is tried again until the
    // deadline; anything else means nobody answers there.
    if (errno != EAGAIN || deadline.hasExpired()) return nullptr;
    ::poll(nullptr, 0, 5);
  }
}

// Sends one message and waits for the answer; true when the other side accepted it.
bool exchange(const Socket& socket, const QByteArray& message) {
  const QDeadlineTimer written(kAnswerMs);
  for (qsizetype sent = 0; sent < message.size();) {
    const ssize_t n = ::send(socket.fd(), message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(socket.fd(), POLLOUT, written)) return false;
    } else {
      return false;
    }
  }
  const QDeadlineTimer answered(kAnswerMs);
  for (;;) {
    char answer = 0;
    const ssize_t n = ::recv(socket.fd(), &answer, 1, 0);
    if (n == 1) return answer == kAccepted;
    if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    if (errno != EINTR && !waitFor(socket.fd(), POLLIN, answered)) return false;
  }
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() {
  closeServer();
  if (lockFd_ >= 0) ::close(lockFd_);
}

namespace {

// A folder is private when it is a real folder (no link), belongs to this user and lets
// nobody else in.
bool isPrivateFolder(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

QString privateFolder(const QString& base, const QString& name) {
  if (base.isEmpty() || !QDir(base).exists()) return {};
  const QByteArray path = QFile::encodeName(QDir(base).absolutePath() + u'/' + name);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
  return isPrivateFolder(path) ? QFile::decodeName(path) : QString();
}

}  // namespace

QString SingleInstance::channelFolder() {
  const QString runtime = privateFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("kalvento"));
  if (!runtime.isEmpty()) return runtime;
  // Without a runtime folder: inside the user's own home. A name in the shared temporary
  // folder could be taken first by another user, which would switch the hand-over off. The
  // host is part of the name: a home shared between machines holds one channel for each.
  const QString cache = envFolder("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache"));
  if (!QDir(cache).isAbsolute() || !QDir().mkpath(cache)) return {};
  QString host = QSysInfo::machineHostName();
  for (QChar& c : host)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'.') c = u'_';
  return privateFolder(cache, QStringLiteral("kalvento-") + host);
}

QString SingleInstance::channelName() {
  const QString folder = channelFolder();
  if (folder.isEmpty()) return {};
  const QString config = envFolder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
  const QString data = envFolder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
  const QByteArray where = QDir(config).absolutePath().toUtf8() + '\n' + QDir(data).absolutePath().toUtf8();
  const QByteArray hash = QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex().left(16);
  return folder + QStringLiteral("/%1.sock").arg(QString::fromLatin1(hash));
}

bool SingleInstance::holdLock() {
  if (lockFd_ >= 0) return true;
  const QString folder = folders::userFolder();
  QDir().mkpath(folder);
  const QByteArray path = QFile::encodeName(folder + QStringLiteral("kalvento.lock"));
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;  // a folder without room for the lock must not stop the program
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken;
  }
  lockFd_ = fd;
  return true;
}

bool SingleInstance::isSessionPath(const QString& entry) {
  if (entry.isEmpty() || entry.size() > 4096 || !entry.startsWith(u'/')) return false;
  for (QChar c : entry)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  int i = 0;
  while (i < entry.size() && entry[i] == u'/') ++i;
  if (entry.indexOf(u'/', i) >= 0) return true;
  return QFileInfo(entry).isFile();
}

QByteArray SingleInstance::encodeMessage(const QStringList& paths) {
  QByteArray payload;
  for (const QString& p : paths) {
    payload += p.toUtf8();
    payload += '\0';
  }
  QByteArray msg(kMagic, 4);
  char len[4];
  qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), len);
  msg.append(len, 4);
  msg.append(payload);
  return msg;
}

std::optional<QStringList> SingleInstance::decodeMessage(const QByteArray& message) {
  if (message.size() < kHeader || message.left(4) != QByteArray(kMagic, 4)) return std::nullopt;
  const quint32 length = qFromLittleEndian<quint32>(message.constData() + 4);
  if (length > quint32(kMaxMessageBytes) || message.size() != kHeader + qint64(length)) return std::nullopt;
  const QByteArray payload = message.mid(kHeader);
  if (payload.isEmpty()) return QStringList{};
  if (!payload.endsWith('\0')) return std::nullopt;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QStringList paths;
  const QList<QByteArray> parts = payload.left(payload.size() - 1).split('\0');
  for (const QByteArray& part : parts) {
    QString p = utf8.decode(part);
    if (utf8.hasError() || !isSessionPath(p) || paths.size() >= kMaxPaths) return std::nullopt;
    paths << p;
  }
  return paths;
}

bool SingleInstance::otherCopyRunning() {
  auto socket = connectToRunning();
  return socket && exchange(*socket, encodeMessage({}));
}

bool SingleInstance::sendToRunningCopy(const QStringList& absolutePaths) {
  if (absolutePaths.isEmpty() || absolutePaths.size() > kMaxPaths) return false;
  for (const QString& p : absolutePaths)
    if (!isSessionPath(p)) return false;
  const QByteArray msg = encodeMessage(absolutePaths);
  if (msg.size() > kHeader + kMaxMessageBytes) return false;
  auto socket = connectToRunning();
  return socket && exchange(*socket, msg);
}

bool SingleInstance::askToLog() {
  QByteArray msg(kLogMagic, 4);
  msg.append(QByteArray(4, '\0'));
  auto socket = connectToRunning();
  return socket && exchange(*socket, msg);
}

QStringList SingleInstance::handOver(const QStringList& absolutePaths) {
  QStringList refused;
  QStringList part;
  qint64 bytes = 0;
  auto send = [&] {
    if (!part.isEmpty() && !sendToRunningCopy(part)) refused << part;
    part.clear();
    bytes = 0;
  };
  for (const QString& p : absolutePaths) {
    if (!isSessionPath(p)) {
      refused << p;
      continue;
    }
    const qint64 size = p.toUtf8().size() + 1;
    if (part.size() >= kMaxPaths || bytes + size > kMaxMessageBytes) send();
    part << p;
    bytes += size;
  }
  send();
  return refused;
}

// A second copy's connection: its bytes as they come, read from the event loop.
class SingleInstance::Connection : public QObject {
 public:
  Connection(int fd, SingleInstance* owner) : QObject(owner), fd_(fd) {
    auto* readable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(readable, &QSocketNotifier::activated, this, [this, owner, readable] {
      if (!fetch()) ended_ = true;
      owner->readFrom(this);
      if (ended_) {
        // Nothing more comes: the notifier would report the end over and over.
        readable->setEnabled(false);
        deleteLater();
      }
    });
  }
  ~Connection() override { ::close(fd_); }

  QByteArray in;
  bool done = false;

  // The reply, and the connection ends (its unread rest is dropped).
  void answer(char c) {
    (void)::send(fd_, &c, 1, MSG_NOSIGNAL);
    ended_ = true;
    deleteLater();
  }
  void drop() {
    ended_ = true;
    deleteLater();
  }

 private:
  // Takes what has arrived; false once the other side has gone.
  bool fetch() {
    char buffer[16 * 1024];
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), 0);
      if (n > 0) {
        // A finished exchange keeps nothing more of what comes.
        if (!done && in.size() <= kHeader + kMaxMessageBytes) in.append(buffer, n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }

  int fd_;
  bool ended_ = false;
};

bool SingleInstance::listen() {
  if (listenWanted_) return listening();
  listenWanted_ = true;
  return openServer();
}

void SingleInstance::reopenLater() {
  // Only after a failed accept: while the channel is open nothing but its socket's events
  // wakes the program.
  if (!reopen_) {
    reopen_ = new QTimer(this);
    reopen_->setSingleShot(true);
    reopen_->setInterval(kReopenMs);
    connect(reopen_, &QTimer::timeout, this, [this] {
      if (!listening() && !openServer()) reopen_->start();
    });
  }
  reopen_->start();
}

bool SingleInstance::listening() const { return serverFd_ >= 0; }

namespace {
// A listening socket at `path`; -1 with errno set when there is none.
int listenAt(const QByteArray& path) {
  sockaddr_un addr{};
  if (!socketAddress(path, addr)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.fd() < 0) return -1;
  // Bound where the name is, never renamed over it: an existing socket file stays a running
  // copy's channel. The private folder already keeps others out.
  if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) return -1;
  if (::listen(socket.fd(), 50) != 0) {
    const int error = errno;
    ::unlink(path.constData());
    errno = error;
    return -1;
  }
  return socket.release();
}
}  // namespace

bool SingleInstance::openServer() {
  const QByteArray path = QFile::encodeName(channelName());
  if (path.isEmpty()) return false;
  int fd = listenAt(path);
  // A socket file left by a copy that ended without closing it: nobody answers there.
  if (fd < 0 && errno == EADDRINUSE && !connectToRunning()) {
    ::unlink(path.constData());
    fd = listenAt(path);
  }
  if (fd < 0) return false;
  serverFd_ = fd;
  serverPath_ = path;
  accepting_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(accepting_, &QSocketNotifier::activated, this, &SingleInstance::acceptConnection);
  return true;
}

void SingleInstance::closeServer() {
  if (serverFd_ < 0) return;
  delete accepting_;
  accepting_ = nullptr;
  ::close(std::exchange(serverFd_, -1));
  ::unlink(serverPath_.constData());
}

void SingleInstance::setDelivering(bool on) {
  delivering_ = on;
  deliverPending();
}

void SingleInstance::setReadyCheck(std::function<bool()> ready) {
  ready_ = std::move(ready);
  deliverPending();
}

void SingleInstance::deliverPending() {
  if (pending_.isEmpty() || !delivering_) return;
  if (ready_ && !ready_()) {
    // Asked again on a timer: the window's state is not something it announces.
    if (!retry_) {
      retry_ = new QTimer(this);
      retry_->setSingleShot(true);
      retry_->setInterval(kRetryMs);
      connect(retry_, &QTimer::timeout, this, &SingleInstance::deliverPending);
    }
    retry_->start();
    return;
  }
  const QStringList paths = std::exchange(pending_, {});
  emit pathsReceived(paths);
}

void SingleInstance::deliver(const QStringList& paths) {
  // Paths that wait keep their order: later ones never overtake them.
  for (const QString& p : paths)
    if (pending_.size() < kMaxPaths) pending_ << p;
  deliverPending();
}

void SingleInstance::acceptConnection() {
  while (serverFd_ >= 0) {
    const int fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      // No descriptors left (or worse): the waiting connection would be reported over and
      // over. The channel closes and opens again a little later.
      closeServer();
      reopenLater();
      return;
    }
    if (open_ >= kMaxConnections || !peerIsSameUser(fd)) {
      ::close(fd);
      continue;
    }
    auto* connection = new Connection(fd, this);
    ++open_;
    connect(connection, &QObject::destroyed, this, [this] { --open_; });
    // A peer that stalls is dropped rather than kept waiting on.
    QTimer::singleShot(kSlowPeerMs, connection, [connection] { connection->drop(); });
  }
}

void SingleInstance::readFrom(Connection* connection) {
  if (connection->done) return;
  const QByteArray& in = connection->in;
  if (in.size() < kHeader) return;
  const quint32 length = qFromLittleEndian<quint32>(in.constData() + 4);
  if (in.startsWith(QByteArray(kLogMagic, 4)) && length == 0) {
    connection->done = true;
    connection->answer(kAccepted);
    emit logRequested();
    return;
  }
  if (!in.startsWith(QByteArray(kMagic, 4)) || length > quint32(kMaxMessageBytes)) {
    connection->done = true;
    connection->answer(kRejected);
    return;
  }
  if (in.size() < kHeader + qint64(length)) return;
  const std::optional<QStringList> paths = decodeMessage(in.left(kHeader + qint64(length)));
  connection->done = true;
  if (!paths) {
    connection->answer(kRejected);
    return;
  }
  connection->answer(kAccepted);
  if (!paths->isEmpty()) deliver(*paths);  // an empty message asks whether this copy runs
}

}  // namespace kv
