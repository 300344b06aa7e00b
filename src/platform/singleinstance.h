#pragma once
// The channel between copies of the program run by the same user: a second copy finds the
// running one, hands over its session paths and ends. A plain Unix-domain socket watched from
// the event loop: the program needs no network library before its first window.
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QSocketNotifier;
class QTimer;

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
  // Hands any number of entries over, in as many messages as the limits of one message need.
  // Returns the entries that did not reach the running copy: those that are no session path
  // (a line break or tab in the name …) and those of a message it did not take.
  static QStringList handOver(const QStringList& absolutePaths);
  // Asks the running copy to switch its log on (a second copy started with "/L"); true when
  // it took the request.
  static bool askToLog();
  // Starts answering second copies; false when the channel could not be opened. The channel
  // is watched by its socket's events alone (no timer while idle); one that stops listening
  // (an accept failed for want of descriptors) is opened again a second later.
  bool listen();
  // While off (the default is on), handed-over paths are kept and delivered when it is
  // switched on: a second copy may come while this one still shows its splash or asks its
  // recovery question.
  void setDelivering(bool on);
  // While `ready` answers false (the window cannot take a new board now: a modal window is
  // open), handed-over paths are kept too; they are delivered once it answers true, asked
  // again every kRetryMs. No check: always ready.
  void setReadyCheck(std::function<bool()> ready);
  static constexpr int kRetryMs = 200;
  bool listening() const;

  // Holds the lock of this user's data folder for as long as this object lives: two copies
  // never work on one backup file, even when the channel cannot be had. False when another
  // running copy holds it.
  bool holdLock();

  // The channel: a socket file in a folder only this user can enter (below
  // $XDG_RUNTIME_DIR, else below the user's cache folder, never in the shared temporary
  // folder where another user could take the name first), one per settings/data folder, so
  // copies that share a backup file meet and separate test runs do not.
  static QString channelName();
  // The folder of the socket file, created with mode 0700; "" when no such private folder
  // can be had (it exists, but belongs to someone else or is open to others).
  static QString channelFolder();
  // Whether a handed-over entry may be opened as a session: an absolute path, never a
  // switch ("/L" is a switch, "/home/anna/a.tvq" and an existing "/a.tvq" are paths).
  static bool isSessionPath(const QString& entry);

  // A message as it goes over the channel: magic, payload length, the paths in UTF-8 each
  // followed by a zero byte (a request to log has a magic of its own and no payload). decodeMessage answers the paths
  // of a whole, valid message and nothing for anything else (an empty list: a copy asking whether this one runs).
  static QByteArray encodeMessage(const QStringList& paths);
  static std::optional<QStringList> decodeMessage(const QByteArray& message);

  // Limits of one hand-over.
  static constexpr int kMaxMessageBytes = 64 * 1024;
  static constexpr int kMaxPaths = 256;
  // Connections served at once; more are closed at once.
  static constexpr int kMaxConnections = 16;

 signals:
  void pathsReceived(const QStringList& paths);
  // A second copy was started with "/L".
  void logRequested();

 private:
  class Connection;
  void acceptConnection();
  void readFrom(Connection* connection);
  bool openServer();
  // Stops listening and removes the socket file.
  void closeServer();
  void deliver(const QStringList& paths);
  // Hands the kept paths on when delivering is on and the window is ready; else, while
  // delivering is on, asks again later.
  void deliverPending();
  // Tries to open the channel again a second later, until it opens.
  void reopenLater();

  bool listenWanted_ = false;
  int serverFd_ = -1;
  QByteArray serverPath_;
  QSocketNotifier* accepting_ = nullptr;
  bool delivering_ = true;
  std::function<bool()> ready_;
  QTimer* retry_ = nullptr;
  QTimer* reopen_ = nullptr;
  QStringList pending_;
  int open_ = 0;
  int lockFd_ = -1;
};

}  // namespace kv
