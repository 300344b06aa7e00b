#pragma once
// Reaching and carrying tiles by keys, as the mouse reaches and drags them: the tiles a learner
// sees, the tile an arrow key moves the keyboard's focus to, and the steps a carried tile takes.
// The focus and the carried tile are kept on the board (`CanvasState::keyFocus`).
#include "canvas/morphemetile.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

namespace kv {

struct CanvasState;

enum class KeyDirection { Left, Right, Up, Down };

// The tiles a learner sees, in drawing order: those of the kind the filter shows (or all),
// less every tile that lies wholly under a tile drawn after it, but for the tile the keys
// carry, which shows over all. The copies stacked on a home-row place are seen as one tile.
std::vector<TileRef> ShownTiles(const CanvasState& board);

// The tile an arrow key reaches from `from` among `tiles`: of those whose centre lies beyond
// `from`'s centre in direction `d`, and which share `from`'s row (or column) or whose centre
// lies within 45 degrees of `d`, the one with the smallest gap along `d` plus three times its
// gap across it, so a tile of the same row (or column) comes before a nearer one beside it.
// Null when no tile lies that way: the focus stays.
TileRef NearestTileToward(const std::vector<TileRef>& tiles, const MorphemeTile& from, KeyDirection d);

// The focused tile while the learner sees it; null otherwise.
TileRef FocusedTile(const CanvasState& board);
// Moves the focus as an arrow key does: to the nearest tile in `d`; without a focused tile
// back to the shown tile nearest to where the ring was taken away, or else to the first shown
// tile in reading order (top row first, then from the left). A tile being carried keeps the
// focus. Returns the focused tile afterwards, null when none is shown.
TileRef MoveTileFocus(CanvasState& board, KeyDirection d);
// Takes the ring away from the focused tile (not from a carried one), remembering where it
// was; false when no tile had it.
bool TakeTileFocusAway(CanvasState& board);
// Where one arrow press carries a tile whose corner is at `at`: `step` pixels in `d`.
QPoint CarryStep(QPoint at, KeyDirection d, int step);

// Where a tile lies on a board of size `area`, in words a child knows: the third of the
// height ("oben", "in der Mitte", "unten") and of the width its centre is in, such as
// "oben links", "in der Mitte" or "unten rechts".
QString PlaceInWords(const MorphemeTile& tile, QSize area);
// Where the tile the keys carry is, in words as short as one arrow press asks for: its place
// (PlaceInWords) and the tile it lies over, such as "oben links, über kauf"; on its way to the
// word box (the word-check mode) "über dem Wortfeld". Empty when no tile is carried.
QString CarriedPlaceInWords(const CanvasState& board);
// A tile made by keys on a free place, where no pointer shows it: the keys go on from it (it
// gets the ring, unless a tile is being carried), and a reader hears where it lies.
void RingLaidTile(CanvasState& board, const TileRef& tile);

}  // namespace kv
