#pragma once
namespace kv {
// The program's entry: command line, recovery question, splash, main window, event loop.
int runApplication(int argc, char** argv);

// The recovery question: asked when UseBackup is 1 and the backup file exists, and no other
// copy of the program is running (whose backup would be its live one). Sets
// RestoreBackupOnStart on Yes; returns false when the learner cancels the start.
bool AskRecovery(bool otherCopyRunning);
}  // namespace kv
