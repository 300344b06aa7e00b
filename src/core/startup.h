#pragma once
#include <QStringList>

namespace kv {

class SingleInstance;
struct CoreState;

// The recovery question: asked when UseBackup is 1 and the backup file exists, and no other
// copy of the program is running (whose backup would be its live one). Sets
// start.RestoreBackupOnStart on Yes; returns false when the learner cancels the start.
bool AskRecovery(CoreState& start, bool otherCopyRunning);

// What the start of a run found on the channel between copies.
enum class StartChannel {
  Run,         // this copy listens (handed-over paths wait until delivery is switched on)
  HandedOver,  // another copy runs and took this copy's paths: end
  Refused,     // another copy holds the backup but cannot be reached: the learner was told; end
};

// Taken first thing in a run, before the splash and the recovery question, so that a copy
// started at any later moment finds this one. Runs when nobody answers on the channel and
// the lock of the user data folder can be held; hands `paths` to a copy that answers, and
// names to the learner the ones it did not get (a line break in the name …).
// Leaves `channel` listening with delivery off.
// With `logOn` (this copy was started with "/L"), a running copy is asked to switch its log
// on; the learner is told when it cannot.
StartChannel TakeStartChannel(SingleInstance& channel, const QStringList& paths, bool logOn = false);

// Tells the learner once, at the start of a run that works, when the user data folder cannot
// be written to: the backup, the best lists and the log are then not kept, and nothing else
// would say so before a game's end. Returns whether the folder can be written to.
bool TellWhenTheDataFolderCannotBeWritten();

// Temporary copies a killed write left in the folders of the files the program keeps
// (backup, settings, best lists): only names of the atomic writer's pattern, never a file a
// person named. Returns how many were removed.
int RemoveStrayTemporaries();

}  // namespace kv
