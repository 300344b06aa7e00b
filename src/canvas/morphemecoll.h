#pragma once
// The ordered collection of the canvas tiles, in the order they were added. That order is the
// drawing order (later tiles over earlier ones) and the search order of every hit test, so
// where tiles overlap a hit test finds the one drawn underneath. Positions count from 1.
#include "canvas/morphemetile.h"

#include <iterator>
#include <vector>

namespace kv {

class MorphemeColl {
 public:
  using Tiles = std::vector<TileRef>;

  MorphemeColl() = default;
  MorphemeColl(const MorphemeColl& o) : tiles_(o.tiles_) { hold(tiles_, +1); }
  MorphemeColl& operator=(const MorphemeColl& o) {
    if (this != &o) assign(o.tiles_);
    return *this;
  }
  ~MorphemeColl() {
    hold(tiles_, -1);
    bumpTileLayoutVersion();
  }

  int Count() const { return int(tiles_.size()); }
  bool empty() const { return tiles_.empty(); }
  // 1-based, as the rest of the program counts.
  const TileRef& Item(int position) const { return tiles_.at(size_t(position - 1)); }
  void Add(TileRef t) {
    if (t) ++t->holders_.n;
    tiles_.push_back(std::move(t));
  }
  void Remove(int position) {
    const auto it = tiles_.begin() + (position - 1);
    if (*it) --(*it)->holders_.n;
    tiles_.erase(it);
    bumpTileLayoutVersion();
  }
  // Emptying drops the references only; a tile lives on where a snapshot still holds it.
  void Clear() {
    hold(tiles_, -1);
    tiles_.clear();
    bumpTileLayoutVersion();
  }

  // Empties the collection as Clear does and hands its tiles over; the collection keeps room
  // for as many again, so laying them anew allocates nothing.
  Tiles takeAll() {
    hold(tiles_, -1);
    Tiles taken(std::make_move_iterator(tiles_.begin()), std::make_move_iterator(tiles_.end()));
    tiles_.clear();
    bumpTileLayoutVersion();
    return taken;
  }

  Tiles::const_iterator begin() const { return tiles_.begin(); }
  Tiles::const_iterator end() const { return tiles_.end(); }
  const Tiles& tiles() const { return tiles_; }
  void assign(Tiles t) {
    hold(t, +1);
    hold(tiles_, -1);
    tiles_ = std::move(t);
    bumpTileLayoutVersion();
  }

  // First tile (in creation order) whose box holds the point; 0 when none.
  int firstAt(int x, int y) const {
    for (size_t i = 0; i < tiles_.size(); ++i)
      if (tiles_[i]->Inside(x, y)) return int(i) + 1;
    return 0;
  }

 private:
  static void hold(const Tiles& tiles, int by) {
    for (const TileRef& t : tiles)
      if (t) t->holders_.n += by;
  }
  Tiles tiles_;
};

}  // namespace kv
