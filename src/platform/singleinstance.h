#pragma once
// The channel between copies of the program run by the same user: a second copy finds the
// running one, hands over its session paths and ends.
#include <QObject>
#include <QStringList>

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

 signals:
  void pathsReceived(const QStringList& paths);
};

}  // namespace kv
