#pragma once
// Looking for, deleting and naming files. INI files are read with ReadIni of platform/ini.h
// (the settings area writes its own through IniDocument).
#include "platform/ini.h"

#include <QString>

namespace kv {

// True for an existing plain file that is not hidden; the name is looked up untrimmed, but a
// name that is empty or only blanks is false. Never reports an error.
bool FileExists(const QString& name);
// Deletes an existing file. Not there: false, nothing logged. A failed deletion is logged and
// gives false.
bool KillFile(const QString& path);
// The bare file name of a path: everything after the last "/" or "\" (names written on
// Windows use "\"); "" when the path ends with a separator; a bare name returns itself.
QString GetOnlyFileName(const QString& path);
// The desktop keeps no list of recent documents the program relies on: only checks the file.
void AddToRecentDocs(const QString& path);

}  // namespace kv
