#pragma once
// What the rest of the program asks of the session files and the backup.
#include "canvas/tilechanges.h"

#include <QStringList>

namespace kv {
struct CanvasState;
struct WordsState;
}  // namespace kv

namespace kv::session {

// What the session needs of the program around it: the board a session or the backup is
// saved from and laid on, and the word material whose stem list a session names; while the
// backup is written, pending events run, and the placers must not rebuild the tiles
// meanwhile; a session that brings its own stem list names it in the tip of the list in force
// (`tip` is safe as rich text).
class SessionHost {
 public:
  virtual ~SessionHost() = default;
  virtual CanvasState& board() = 0;
  virtual WordsState& words() = 0;
  virtual void holdPlacers(bool hold) = 0;
  virtual void setStemListTip(const QString& tip) = 0;
};
// The host in force. The wiring sets it; without one there is no board, and the session
// procedures save, open and restore nothing.
void setHost(SessionHost* host);
SessionHost* host();

// The session's ear for tile changes: writes the backup a change wants. The wiring hands it
// to the canvas (setTileChangeListener).
TileChangeListener& backupListener();

// Writes the backup file of the canvas when the setting UseBackup is 1 (after each canvas
// change the menus and shortcuts make). Returns false when the write failed.
bool WriteBackup();
// Restores the canvas from the backup file at start-up (the learner asked for it).
bool RestoreBackup();
// Opens the session files named on the command line (or handed over by a second copy).
void OpenSessions(const QStringList& paths);

}  // namespace kv::session
