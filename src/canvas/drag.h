#pragma once
// Picking up and dragging tiles with the drag proxy BtnMove1, the two drag modes, and the
// drop of a tile on the word box in the word-check mode. Each works on the board it is handed.
#include "canvas/canvasstate.h"

#include <QString>

namespace kv {

// The press hit test of a left press: grabs the first tile under the point that the kind
// filter shows, lays the proxy over it and, in the word-check mode, begins the drag to the
// word box. True when a tile was grabbed.
bool CanvasSelectTilvex(CanvasState& board, int x, int y);
// Grabs this tile as a left press on it does: the proxy over it and, in the word-check mode,
// the drag to the word box begun.
void GrabTile(CanvasState& board, const TileRef& tile);
// In a drag to the word box, the proxy comes over the word box (which lights up).
void CarryProxyOverWordBox(CanvasState& board);
// Pointer moves over the canvas (button and modifier masks as in pressOnCanvas); a
// negative coordinate is set to 0 in place.
void moveOnCanvas(CanvasState& board, int button, int shift, double& X, double& Y);  // picCanvas_MouseMove
// Release of a button over the canvas: redraw and rest; ends a drag to the word box, which
// is a drop there when the pointer is over it.
void releaseOnCanvas(CanvasState& board, int button, int shift, double X, double Y);  // picCanvas_MouseUp
// Sets the drag mode (0 word-check mode, 1 normal mode), as a press on its drag-mode button
// does (Option1_Click): the buttons and the game call it.
void setDragMode(CanvasState& board, int index);
// Redraws the canvas and applies the pressed kind button again (after a drop on the word box
// and after a tile was added from a source list).
void DoOnDrop(CanvasState& board);
// The proxy dropped on the word box: the word box gets the proxy's caption.
void DropProxyOnWordBox(CanvasState& board);
// Hides the proxy and ends a drag of it that is still under way.
void HideProxy(CanvasState& board);

}  // namespace kv
