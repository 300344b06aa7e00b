#pragma once
// What the rest of the program asks of the session files and the backup.
#include <QStringList>

namespace kv::session {

// Writes the backup file of the canvas when the setting UseBackup is 1 (after each canvas
// change the menus and shortcuts make). Returns false when the write failed.
bool WriteBackup();
// Restores the canvas from the backup file at start-up (the learner asked for it).
bool RestoreBackup();
// Opens the session files named on the command line (or handed over by a second copy).
void OpenSessions(const QStringList& paths);

}  // namespace kv::session
