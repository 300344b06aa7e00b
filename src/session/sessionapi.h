#pragma once
// What the rest of the program asks of the session files and the backup.
#include "canvas/tilechanges.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kv {
struct CanvasState;
struct WordsState;
}  // namespace kv

namespace kv::session {

// What the session needs of the program around it: the board a session or the backup is
// saved from and laid on, and the word material whose stem list a session names; while the
// backup is written, pending events run, and the placers must not rebuild the tiles
// meanwhile; a session that brings its own stem list names it in the tip of the list in force
// (`tip` is safe as rich text). The host also keeps the names of the session saved or opened
// last on it.
//
// Every procedure of the session is handed the host it works on. Without one (null) there is
// no board, and they save, open and restore nothing.
struct SessionState {
  QString SessionFileName;
  QString WebPageFileName;
  // A backup that could not be written was reported: a full disk fails every canvas action's
  // backup, and the learner is told once, until a backup is written again.
  bool backupFailureTold = false;
};

class SessionHost {
 public:
  virtual ~SessionHost() = default;
  virtual CanvasState& board() = 0;
  virtual WordsState& words() = 0;
  virtual void holdPlacers(bool hold) = 0;
  virtual void setStemListTip(const QString& tip) = 0;

  SessionState& sessionState() { return names_; }
  const SessionState& sessionState() const { return names_; }

 private:
  SessionState names_;
};

// The session's ear for tile changes: writes the backup a change wants on its host. The
// wiring makes one with the host and hands it to the canvas (setTileChangeListener).
class BackupListener : public TileChangeListener {
 public:
  explicit BackupListener(SessionHost* host) : host_(host) {}
  void backupWanted() override;

 private:
  SessionHost* host_;
};

// Writes the backup file of the canvas when the setting UseBackup is 1 (after each canvas
// change the menus and shortcuts make). Returns false when the write failed.
bool WriteBackup(SessionHost* host);
// Restores the canvas from the backup file at start-up (the learner asked for it).
bool RestoreBackup(SessionHost* host);
// Opens the session files named on the command line (or handed over by a second copy); the
// canvas they replace is one undo step back.
void OpenSessions(SessionHost* host, const QStringList& paths);

}  // namespace kv::session
