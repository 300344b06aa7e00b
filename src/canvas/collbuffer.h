#pragma once
// The undo ring: six snapshots of the tile collection. A snapshot holds the very tile objects
// of the canvas, so undo brings back which tiles lie on the canvas and in which order, while
// a change made to a tile in place (a drag, a new text) shows in every snapshot holding it.
#include "canvas/morphemecoll.h"

#include <array>

namespace kv {

class CollBuffer {
 public:
  static constexpr int Slots = 6;
  using Snapshot = MorphemeColl::Tiles;

  // Whether the ring has been set up since start-up (the first clearing sets it up).
  bool created() const { return created_; }
  // Forgets the ring (undo was switched off): the next change starts it afresh.
  void drop() { *this = CollBuffer(); }
  // The canvas as it is becomes the oldest state; no undo, no redo.
  void clear(const MorphemeColl& coll);
  // The canvas after a change becomes the newest state; what could be redone is gone.
  void set(const MorphemeColl& coll);
  // One step back / forward; returns the snapshot to show. Callers ask CanUndo/CanRedo first.
  const Snapshot& undo();
  const Snapshot& redo();

  bool CanUndo() const { return canUndo_; }
  bool CanRedo() const { return canRedo_; }
  const Snapshot& slot(int i) const { return slots_.at(size_t(i)); }

 private:
  std::array<Snapshot, Slots> slots_;
  int pos_ = 0, first_ = 0, last_ = 0;
  bool canUndo_ = false, canRedo_ = false, created_ = false;
};

}  // namespace kv
