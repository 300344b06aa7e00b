#include "platform/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>
#include <memory>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace kv {
namespace {

// A message is the magic, the payload length (32-bit little-endian) and the payload: the
// paths in UTF-8, each followed by a zero byte. The answer is one byte.
constexpr char kMagic[4] = {'K', 'V', 'H', '1'};
constexpr int kHeader = 8;
constexpr char kAccepted = 'A';
constexpr char kRejected = 'R';
constexpr int kConnectMs = 500;
constexpr int kAnswerMs = 3000;
constexpr int kSlowPeerMs = 3000;

// Abstract sockets carry no file permissions, so each end checks that the other runs as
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
  auto socket = std::make_unique<QLocalSocket>();
  socket->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
  socket->connectToServer(SingleInstance::channelName());
  if (!socket->waitForConnected(kConnectMs)) return nullptr;
  if (!peerIsSameUser(socket->socketDescriptor())) {
    socket->abort();
    return nullptr;
  }
  return socket;
}

// Sends one message and waits for the answer; true when the other side accepted it.
bool exchange(QLocalSocket& socket, const QByteArray& payload) {
  QByteArray msg(kMagic, 4);
  char len[4];
  qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), len);
  msg.append(len, 4);
  msg.append(payload);
  socket.write(msg);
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
SingleInstance::~SingleInstance() = default;

QString SingleInstance::channelName() {
  const QString config = envFolder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
  const QString data = envFolder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
  const QByteArray where = QDir(config).absolutePath().toUtf8() + '\n' + QDir(data).absolutePath().toUtf8();
  const QByteArray hash = QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex().left(16);
  return QStringLiteral("kalvento-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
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

bool SingleInstance::otherCopyRunning() {
  auto socket = connectToRunning();
  return socket && exchange(*socket, QByteArray());
}

bool SingleInstance::sendToRunningCopy(const QStringList& absolutePaths) {
  if (absolutePaths.isEmpty() || absolutePaths.size() > kMaxPaths) return false;
  QByteArray payload;
  for (const QString& p : absolutePaths) {
    if (!isSessionPath(p)) return false;
    payload += p.toUtf8();
    payload += '\0';
  }
  if (payload.size() > kMaxMessageBytes) return false;
  auto socket = connectToRunning();
  return socket && exchange(*socket, payload);
}

bool SingleInstance::listen() {
  if (server_) return server_->isListening();
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
  server_->setMaxPendingConnections(8);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
  return server_->listen(channelName());
}

void SingleInstance::acceptConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsSameUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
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
  if (header.left(4) != QByteArray(kMagic, 4) || length > quint32(kMaxMessageBytes)) {
    socket->setProperty("kvDone", true);
    socket->readAll();
    answer(kRejected);
    return;
  }
  if (have < kHeader + qint64(length)) return;
  socket->read(kHeader);
  const QByteArray payload = socket->read(length);
  socket->setProperty("kvDone", true);
  if (payload.isEmpty()) {  // a copy asking whether this one runs
    answer(kAccepted);
    return;
  }
  if (!payload.endsWith('\0')) {
    answer(kRejected);
    return;
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QStringList paths;
  const QList<QByteArray> parts = payload.left(payload.size() - 1).split('\0');
  for (const QByteArray& part : parts) {
    QString p = utf8.decode(part);
    if (utf8.hasError() || !isSessionPath(p) || paths.size() >= kMaxPaths) {
      answer(kRejected);
      return;
    }
    paths << p;
  }
  answer(kAccepted);
  emit pathsReceived(paths);
}

}  // namespace kv
