#pragma once
// What the start of a run found out: the program's entry owns it for the whole run, the
// start-up steps fill it in and the main window reads it when it loads.
#include "core/arguments.h"

#include <QString>
#include <QStringList>

namespace kv {

struct CoreState {
  // The learner asked to recover the backup file; the main window clears it once read.
  bool RestoreBackupOnStart = false;
  // 1..5, from the screen size (800x600 1, 1024x768 2, 1600x1200 3, 1280x1024 4,
  // 1152x864 5, anything else 1).
  int ScreenResolutionCode = 1;
  int ScreenWidthPixels = 0;
  int ScreenHeightPixels = 0;
  // The parsed switches; CommandLineArgs.Paths() holds the other arguments as given.
  ArgumentHandler CommandLineArgs;
  // Session files named on the command line, as absolute paths, for the main window to open.
  QStringList CommandLinePaths;
  // HideTaskbar was 1 at start: the main window runs full screen.
  bool TaskbarHidden = false;
};

// The automatic backup file (user folder + "TVQAutoSave.bak").
QString BackupFilePath();

}  // namespace kv
