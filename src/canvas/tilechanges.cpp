#include "canvas/tilechanges.h"

#include "canvas/canvasstate.h"

namespace kv {

void setTileChangeListener(TileChangeListener* listener) { canvasState().tileChangeListener = listener; }

void announceBackupWanted() {
  if (TileChangeListener* l = canvasState().tileChangeListener) l->backupWanted();
}

}  // namespace kv
