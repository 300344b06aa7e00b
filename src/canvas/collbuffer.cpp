/*
 * Keeps a ring of tile snapshots. `clear` seeds slot 0, `set` writes the next slot, and `undo` and
 * `redo` move `pos_` between `first_` and `last_`, wrapping around after the last slot.
 */
#include "canvas/collbuffer.h"

namespace kv {

void CollBuffer::clear(const MorphemeColl& coll) {
  pos_ = first_ = last_ = 0;
  slots_ = {};
  slots_[0] = coll.tiles();
  canUndo_ = canRedo_ = false;
  created_ = true;
}

void CollBuffer::set(const MorphemeColl& coll) {
  pos_ = pos_ == Slots - 1 ? 0 : pos_ + 1;
  slots_[size_t(pos_)] = coll.tiles();
  last_ = pos_;
  // When the ring is full, the new snapshot overwrites the oldest one and `first_` moves on. With
  // six slots, the sixth `set` after a `clear` lands on slot 0, so `first_` becomes 1.
  if (first_ == pos_) first_ = first_ == Slots - 1 ? 0 : first_ + 1;
  canUndo_ = true;
  canRedo_ = false;
}

const CollBuffer::Snapshot& CollBuffer::undo() {
  pos_ = pos_ == 0 ? Slots - 1 : pos_ - 1;
  if (pos_ == first_) canUndo_ = false;
  canRedo_ = true;
  return slots_[size_t(pos_)];
}

const CollBuffer::Snapshot& CollBuffer::redo() {
  pos_ = pos_ == Slots - 1 ? 0 : pos_ + 1;
  canUndo_ = true;
  if (pos_ == last_) canRedo_ = false;
  return slots_[size_t(pos_)];
}

}  // namespace kv
