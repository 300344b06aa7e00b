#pragma once
// Saving and opening session files and writing and reading the backup of the canvas. Each
// procedure handles its own failures (reported to the learner, logged) and never throws.
// Each is handed the host it works on (see sessionapi.h); the names of the session saved or
// opened last are kept with it.
#include "session/sessionapi.h"

#include <QString>
#include <vector>

namespace kv {
struct CanvasState;
struct CommandRow;
}  // namespace kv

namespace kv::session {

// The backup file in the user folder.
QString backupFilePath();

// Saves the canvas as a session. An empty name asks for the file (and whether to replace an
// existing one). True when the file was written.
bool SaveObjects(SessionHost* host, const QString& fileName);
// The same save, telling a learner's "no" (dialog cancelled, file not to be replaced) from a
// file that could not be written: whoever goes on with the saved file must stop at the latter.
enum class SaveOutcome { Saved, Declined, Failed };
SaveOutcome saveSession(SessionHost* host, const QString& fileName);
// Opens a session. An empty name asks for the file. The canvas is replaced only when the file
// was read well (and is a whole session); otherwise the learner is told and canvas, undo
// ring and names stay. The undo ring is left to the caller: its snapshot after the opening
// makes the canvas replaced one step back. With
// `unopened`, a file that cannot be opened is added there instead of being told at once
// (several files opened in a row are reported in one box).
bool RestoreObjects(SessionHost* host, const QString& fileName, QStringList* unopened = nullptr);
// The one box for session files that could not be opened.
void reportUnopenedSessions(SessionHost* host, const QStringList& paths);

// Writes the backup file whole; the old one stays until the new one is complete.
bool SaveMyObjects(SessionHost* host, const QString& fileName);
// Replaces the canvas by the backup's tiles. A file cut short gives the tiles of its whole
// records; a file that cannot be read is reported and changes nothing.
bool RestoreMyObjects(SessionHost* host, const QString& fileName);

// The main-menu keys 1901 (open a session) and 1903 (save it): their rows, on the host handed
// (a host gone by the time of a press: nothing is opened or saved), and filing them in the
// command registry of `board`.
std::vector<CommandRow> commandRows(std::weak_ptr<SessionHost> host);
void RegisterSessionCommands(CanvasState& board, std::weak_ptr<SessionHost> host);

}  // namespace kv::session
