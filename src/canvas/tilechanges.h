#pragma once
// The one vocabulary of "after a tile change". A change of the tiles closes with the steps it
// wants, in the order given:
//   snapshot  the undo ring takes the tiles
//   backup    pending events run, then the backup of the canvas is written
//   filter    the kind filter of the press is applied again
//   sound n   played when action sounds are on
//   yield     pending events run
// The canvas, the filling operations and the word check announce their changes in these
// words (AfterChange in canvas/menucommands.h; fill's closing steps). The backup itself is
// not theirs: they announce it, and the listener the wiring hands over (the session)
// writes it.

namespace kv {

struct CanvasState;

struct AfterStep {
  enum Kind { SnapshotStep, BackupStep, FilterStep, SoundStep, YieldStep } kind;
  int sound = 0;
};
namespace after {
constexpr AfterStep Snapshot{AfterStep::SnapshotStep};
constexpr AfterStep Backup{AfterStep::BackupStep};
constexpr AfterStep Filter{AfterStep::FilterStep};
// Kept for the callers that still list it; it waits for nothing.
constexpr AfterStep Yield{AfterStep::YieldStep};
constexpr AfterStep sound(int id) { return {AfterStep::SoundStep, id}; }
}  // namespace after

// Who hears of the tile changes that want a backup. The session implements it; the wiring
// hands it over.
class TileChangeListener {
 public:
  virtual ~TileChangeListener() = default;
  // The tiles changed and the change wants a backup (the listener decides by UseBackup).
  virtual void backupWanted() = 0;
};

// The board's listener (none: a wanted backup is not written). The program's reset drops it.
void setTileChangeListener(CanvasState& board, TileChangeListener* listener);
// Tells the board's listener that a change wants a backup.
void announceBackupWanted(const CanvasState& board);

}  // namespace kv
