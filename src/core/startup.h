#pragma once
namespace kv {
// The recovery question: asked when UseBackup is 1 and the backup file exists, and no other
// copy of the program is running (whose backup would be its live one). Sets
// RestoreBackupOnStart on Yes; returns false when the learner cancels the start.
bool AskRecovery(bool otherCopyRunning);
}  // namespace kv
