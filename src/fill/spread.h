#pragma once
// Spreading every tile of the canvas anew without overlap, as a mode of its own: it runs in
// steps (one tile a step), so the window keeps answering and its "X" and Esc can stop it, and it
// tells the window what to show in one view value.
//
// The spread takes every tile off the canvas and lays a new tile of the same text and kind at a
// free place for each, in order; a tile of no kind goes back where it was. A stop ("X", Esc, a
// declined question, the window gone) puts the tiles not yet placed back where they were, so
// nothing is lost. The tiles laid are new objects: the undo ring keeps the old ones where they
// were.
#include "canvas/morphemetile.h"
#include "fill/placer.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace kv {

class FillHost;
struct CanvasState;

// What the window shows of a spread.
struct SpreadView {
  bool progressVisible = false;
  // Tiles handled so far; -1 while the spread prepares.
  int placed = -1;
  int total = 0;
  bool cancelVisible = false;   // the "X" that stops it
  bool controlsEnabled = true;  // the tool bar's controls and the game and copying buttons
  bool busy = false;            // the wait pointer
  // The progress bar's caption.
  QString caption() const;
  bool operator==(const SpreadView&) const = default;
};

class Spread {
 public:
  enum class State {
    Starting,   // nothing done yet
    Preparing,  // the window says "Bitte warten..."; the tiles are still on the canvas
    Placing,    // one tile a step
    Finished,
  };

  // The host must be free (fillBusy false); the spread holds it busy until it is finished.
  Spread(FillHost& host, bool removeDuplicates);
  ~Spread();
  Spread(const Spread&) = delete;
  Spread& operator=(const Spread&) = delete;

  // Runs the next piece of the work; true once the spread is finished.
  bool step();
  State state() const { return state_; }
  const SpreadView& view() const { return view_; }

 private:
  void prepare();
  void placeNext();
  void finish();
  void show();
  // The canvas holds what the search last knew of: no tile came, went or moved meanwhile.
  bool asKnown() const;

  FillHost& h_;
  CanvasState& board_;  // outlives the window and its host
  bool removeDuplicates_;
  State state_ = State::Starting;
  SpreadView view_;
  int filterKind_ = 0;
  std::vector<TileRef> tiles_;  // taken off the canvas, in order
  size_t next_ = 0;
  std::array<int, 3> laid_{};  // tiles of each kind laid anew
  std::array<int, 3> kept_{};  // and of each kind left or put back where they were
  // Nothing but the spread changed the canvas since it took the tiles off: then the tiles laid
  // and kept are all there is, and their counts need no walk over the canvas.
  bool alone_ = true;
  std::unique_ptr<MorphemeSearch> search_;
  // The canvas as the search last knew it: its tile count and layout version.
  int known_ = 0;
  quint64 layout_ = 0;
};

}  // namespace kv
