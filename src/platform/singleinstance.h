#pragma once
// The channel between copies of the program run by the same user: a second copy finds the
// running one, hands over its session paths and ends.
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace kv {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when another copy of this user's program is running and answers.
  static bool otherCopyRunning();
  // Hands absolute session paths to the running copy; true when they were delivered.
  static bool sendToRunningCopy(const QStringList& absolutePaths);
  // Starts answering second copies; false when the channel could not be opened.
  bool listen();

  // The channel's name: one per user and per settings/data folder, so copies that share a
  // backup file meet and separate test runs do not.
  static QString channelName();
  // Whether a handed-over entry may be opened as a session: an absolute path, never a
  // switch ("/L" is a switch, "/home/anna/a.tvq" and an existing "/a.tvq" are paths).
  static bool isSessionPath(const QString& entry);

  // Limits of one hand-over.
  static constexpr int kMaxMessageBytes = 64 * 1024;
  static constexpr int kMaxPaths = 256;

 signals:
  void pathsReceived(const QStringList& paths);

 private:
  void acceptConnection();
  void readFrom(QLocalSocket* socket);

  QLocalServer* server_ = nullptr;
};

}  // namespace kv
