#pragma once
// Where the program finds its word material and where it keeps the user's files.
#include <QString>

namespace kv::folders {

// Read-only program folder with the word material, ending in "/". Found in this order:
// $KALVENTO_HOME, the installed data folder (<binary>/../share/kalvento/ in the usual layout:
// the path from the program's folder to <datadir>/kalvento, worked out by the build), the data/
// folder next to the binary.
QString appFolder();
// Writable per-user folder ($XDG_DATA_HOME/Kalvento/, default ~/.local/share/Kalvento/),
// ending in "/"; created on first use.
QString userFolder();
// A file in the user folder ("errors.log", "TVQAutoSave.bak", "scores.lst" ...).
QString userFile(const QString& name);
// The settings file ($XDG_CONFIG_HOME/Kalvento/Kalvento.conf).
QString settingsFile();

// The program's licence, COPYING in the documentation folder the installation puts it in
// (/usr/share/doc/kalvento/COPYING in the usual layout, COPYING.gz where a distribution's
// packaging compresses it), found by the path from `programFolder` that the build works out
// from the configured folders; empty where neither file is (a program run from its build
// folder, or a package that names the licence in its own copyright file instead).
QString installedLicence(const QString& programFolder);
// The same for the running program's folder.
QString installedLicence();

// A file of the word material: `relative` below appFolder(), e.g. "text/Hauptbausteine.Txt".
// The exact name wins; otherwise a name that matches without regard to case in the same
// folder (each folder component is matched the same way). Returns the exact path
// (appFolder() + relative) when nothing matches, so callers can report it.
QString dataFile(const QString& relative);
// Same lookup for any absolute path: exact first, then case-insensitive per component.
QString resolveCaseInsensitive(const QString& path);

// Where a file dialog for the learner's own files starts: `lastUsed` when it is an existing
// folder outside the program folder (which is read-only once installed), else the user's
// documents folder (else the home folder).
QString dialogStartFolder(const QString& lastUsed);

// Test seam: forgets the folders found so far, so the next call looks again. TempEnv
// (tests/support/fakes.h) and tests that point KALVENTO_HOME elsewhere call it after changing
// the environment.
void resetForTests();

}  // namespace kv::folders
