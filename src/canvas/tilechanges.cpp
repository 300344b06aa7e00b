#include "canvas/tilechanges.h"

#include "core/program.h"

namespace kv {

namespace {
struct TileChangeState {
  TileChangeListener* listener = nullptr;
};
TileChangeState& changeState() { return program().state<TileChangeState>(); }
}  // namespace

void setTileChangeListener(TileChangeListener* listener) { changeState().listener = listener; }

void announceBackupWanted() {
  if (TileChangeListener* l = changeState().listener) l->backupWanted();
}

}  // namespace kv
