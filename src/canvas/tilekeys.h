#pragma once
// The keys that reach and carry tiles on the focused canvas, as the mouse grabs and drags
// them: the arrow keys move the focus from tile to tile, Space or Return picks the focused
// tile up, the arrow keys carry it (Shift: one pixel at a time), Space or Return puts it down
// through the mouse's own release (in the word-check mode onto the word box), Esc puts it back
// where it was, and on a tile not carried takes the ring away; the context-menu key or
// Shift+F10 opens the focused tile's menu. Each works on the board it is handed.
#include <Qt>

class QKeyEvent;

namespace kv {

struct CanvasState;

// Runs the canvas key; false when the key is none of these (or nothing is focused for it).
bool CanvasTileKey(CanvasState& board, const QKeyEvent& key);
// Puts the carried tile back where it was picked up (Esc; the canvas losing the focus).
void PutBackCarriedTile(CanvasState& board);

}  // namespace kv
