/*
 * Keeps the board's tile-change listener and passes each wanted backup on to it; without a
 * listener nothing happens.
 */
#include "canvas/tilechanges.h"

#include "canvas/canvasstate.h"

namespace kv {

void setTileChangeListener(CanvasState& board, TileChangeListener* listener) { board.tileChangeListener = listener; }

void announceBackupWanted(const CanvasState& board) {
  if (TileChangeListener* l = board.tileChangeListener) l->backupWanted();
}

}  // namespace kv
