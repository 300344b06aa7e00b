#include "platform/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTimer>
#include <QtEndian>
#include <memory>
#include <utility>

#include "platform/folders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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
constexpr int kWatchMs = 1000;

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

std::unique_ptr<QLocalSocket> connectToRunning() {
  const QString name = SingleInstance::channelName();
  if (name.isEmpty()) return nullptr;
  auto socket = std::make_unique<QLocalSocket>();
  socket->connectToServer(name);
  if (!socket->waitForConnected(kConnectMs)) return nullptr;
  if (!peerIsSameUser(socket->socketDescriptor())) {
    socket->abort();
    return nullptr;
  }
  return socket;
}

// Sends one message and waits for the answer; true when the other side accepted it.
bool exchange(QLocalSocket& socket, const QByteArray& message) {
  socket.write(message);
  if (!socket.waitForBytesWritten(kAnswerMs) && socket.bytesToWrite() > 0) return false;
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(kAnswerMs)) return false;
  char answer = 0;
  socket.getChar(&answer);
  socket.disconnectFromServer();
  return answer == kAccepted;
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() {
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

bool SingleInstance::listen() {
  if (server_) return server_->isListening();
  server_ = new QLocalServer(this);
  // No socket options: with them the server binds elsewhere and renames the socket over an
  // existing one, which would take the channel from a running copy. The private folder
  // already keeps others out.
  server_->setSocketOptions(QLocalServer::NoOptions);
  server_->setMaxPendingConnections(8);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
  if (!openServer()) return false;
  // The server closes itself for good when an accept fails (no descriptors left): watch it
  // and open it again.
  auto* watch = new QTimer(this);
  watch->setInterval(kWatchMs);
  connect(watch, &QTimer::timeout, this, [this] {
    if (!server_->isListening()) openServer();
  });
  watch->start();
  return true;
}

bool SingleInstance::listening() const { return server_ && server_->isListening(); }

bool SingleInstance::openServer() {
  const QString name = channelName();
  if (name.isEmpty()) return false;
  if (server_->listen(name)) return true;
  // A socket file left by a copy that ended without closing it: nobody answers there.
  if (server_->serverError() == QAbstractSocket::AddressInUseError && !connectToRunning()) {
    QLocalServer::removeServer(name);
    return server_->listen(name);
  }
  return false;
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
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (open_ >= kMaxConnections || !peerIsSameUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++open_;
    connect(socket, &QObject::destroyed, this, [this] { --open_; });
    // A peer that stalls is dropped rather than kept waiting on.
    QTimer::singleShot(kSlowPeerMs, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    if (socket->bytesAvailable() > 0) readFrom(socket);
  }
}

void SingleInstance::readFrom(QLocalSocket* socket) {
  auto answer = [socket](char c) {
    socket->write(&c, 1);
    socket->flush();
    socket->disconnectFromServer();
  };
  if (socket->property("kvDone").toBool()) {
    socket->readAll();
    return;
  }
  const qint64 have = socket->bytesAvailable();
  if (have < kHeader) return;
  const QByteArray header = socket->peek(kHeader);
  const quint32 length = qFromLittleEndian<quint32>(header.constData() + 4);
  if (header.left(4) == QByteArray(kLogMagic, 4) && length == 0) {
    socket->setProperty("kvDone", true);
    socket->read(kHeader);
    answer(kAccepted);
    emit logRequested();
    return;
  }
  if (header.left(4) != QByteArray(kMagic, 4) || length > quint32(kMaxMessageBytes)) {
    socket->setProperty("kvDone", true);
    socket->readAll();
    answer(kRejected);
    return;
  }
  if (have < kHeader + qint64(length)) return;
  const std::optional<QStringList> paths = decodeMessage(socket->read(kHeader + qint64(length)));
  socket->setProperty("kvDone", true);
  if (!paths) {
    answer(kRejected);
    return;
  }
  answer(kAccepted);
  if (!paths->isEmpty()) deliver(*paths);  // an empty message asks whether this copy runs
}

}  // namespace kv
