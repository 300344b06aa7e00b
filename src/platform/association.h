#pragma once
// Session files opened from a file manager start the program: the association of an
// extension with the program for the current user, the freedesktop way. Registering writes
//   $XDG_DATA_HOME/mime/packages/kalvento-<id>.xml      a MIME type with the extension's glob
//   $XDG_DATA_HOME/applications/kalvento-<id>.desktop   Exec="<program>" %f
//   $XDG_DATA_HOME/icons/hicolor/<n>x<n>/mimetypes/...  the icon the files show
//   $XDG_CONFIG_HOME/mimeapps.list                      our entry as the type's default
// and updates the MIME and desktop databases (the tools run without a shell; a tool that is
// not installed is passed over). <id> is the program identifier in lower case; the MIME type
// is "application/x-<id>". Removing deletes only what carries our mark and leaves every
// entry of other programs, including their defaults for the same type. The files are read as
// written (`text::readFileAsWritten`): they name programs and files, and a line of another
// program's goes back into mimeapps.list as it was.
#include <QString>

namespace kv {

struct AssociationNames {
  QString mimeType;      // application/x-tilvex
  QString mimeFile;      // .../mime/packages/kalvento-tilvex.xml
  QString desktopId;     // kalvento-tilvex.desktop
  QString desktopFile;   // .../applications/kalvento-tilvex.desktop
  QString iconName;      // application-x-tilvex
  QString mimeAppsFile;  // $XDG_CONFIG_HOME/mimeapps.list
};
// Where the association of `progId` lives for the current environment (empty names for an
// empty or unusable identifier).
AssociationNames associationNames(const QString& progId);

// The Exec value of a desktop entry that starts `program` with one file: the program's path
// quoted as the desktop entry rules require (so blanks and quotes stay part of it, and "%"
// is doubled) and the file placeholder. `args` empty gives "%f"; otherwise its trimmed text
// stands in its place. A path with "%" is started through "env": desktops look for the first
// word as a file before they turn "%%" back into "%".
QString desktopExec(const QString& program, const QString& args = QString());
// Whether the program's path can stand in a desktop entry: no control characters, and a
// name the system gave as valid UTF-8 (an undecodable one arrives with replacement
// characters and would name no file).
bool programPathWritable(const QString& program);

// The identifier of the installed desktop entry, its icon and AppStream description
// (share/applications/<id>.desktop ...), which claim the same session type as the per-user
// association of "Tilvex".
inline constexpr char kDesktopAppId[] = "io.github.kalvento.Kalvento";
// The installed desktop entry that already opens `mimeType` with `program` (empty: this
// program's own executable): `program` lies in <prefix>/bin, <prefix>/share/applications holds
// the entry for the type, <prefix>/share/mime/packages the type, and the desktop reads
// <prefix>/share (XDG_DATA_DIRS). "" for a program run from its build folder or copied
// elsewhere, which needs the per-user association.
QString installedAssociation(const QString& mimeType, const QString& program = QString());
// Whether the per-user association of `progId` written by this program is there.
bool ownAssociationPresent(const QString& progId);

// Registers the extension (".tvq") for `progId` with `description` as the type's name and
// the picture file `iconPath` as its icon (passed over when empty or unreadable). `program`
// empty means this program's own executable. False with `error` set when a file could not be
// written or a database tool failed; what was written stays (registering again repairs it).
bool CreateFileAssociation(const QString& progId, const QString& extension, const QString& description,
                           const QString& iconPath, const QString& commandArgs, QString* error = nullptr,
                           const QString& program = QString());
// Removes our registration of `progId`. Nothing registered is not an error. False with
// `error` set when one of our files could not be deleted or rewritten.
bool RemoveFileAssociation(const QString& progId, const QString& extension, QString* error = nullptr);

}  // namespace kv
