#pragma once
// The canvas procedures of the main window: creating, drawing, finding and removing tiles,
// the kind filter and counters, and the undo ring. Each works on the board it is handed; the
// canvas widget only shows the drawing. Points are canvas pixels.
#include "canvas/canvasstate.h"

#include <QString>

namespace kv {

// ---- tiles and drawing ----
// Creates a tile (width: text width + 10), draws it on top and appends it. Counters are the
// caller's. Returns the new tile.
TileRef CanvasDrawTilvex(CanvasState& board, int x, int y, const QString& text, WinColor back, WinColor fore);
// Same with 32-bit coordinates; a coordinate outside the 16-bit range creates nothing.
TileRef MyGetTilvex(CanvasState& board, long long x, long long y, const QString& text, WinColor back, WinColor fore);
// Removes the first tile under the point that the kind filter shows, redraws and applies the
// filter again. The kind counter is the caller's; the total is recomputed.
void CanvasEraseTilvex(CanvasState& board, int x, int y);
// Removes exactly this tile, as CanvasEraseTilvex does for the tile under a point.
void CanvasEraseTile(CanvasState& board, const TileRef& tile);
// Removes every tile of a back colour, sets that kind's counter to 0.
void CanvasEraseAllAffix(CanvasState& board, WinColor back);
// Empties the collection and the canvas; total "0", kind counters are the caller's.
void ClearCanvas(CanvasState& board);
void CanvasRedrawAll(CanvasState& board);
// Draws every tile anew without letting events through: for a widget in the middle of being
// resized or shown, where events must not run.
void CanvasRedrawTiles(CanvasState& board);
void CanvasFilterAndDraw(CanvasState& board);
void DrawMonoChrome(CanvasState& board);
// Hit tests: text and position of the first tile under the point of any kind ("" / "0,0");
// back colour of the first tile under it that the filter shows (else the canvas colour).
QString CaptionOfSelectedTilvex(CanvasState& board, int x, int y);
QString PosOfSelectedTilvex(CanvasState& board, int x, int y);
WinColor TypeOfSelectedTilvex(CanvasState& board, int x, int y);
// The first tile under the point that the filter shows, without side effects.
TileRef ShownTileAt(const CanvasState& board, int x, int y);
// Whether a tile passes the pressed kind button.
bool PassesFilter(const CanvasState& board, const MorphemeTile& t);
void CanvasUnSelectAllTilvex(CanvasState& board);

// ---- kind filter and counters ----
// The first pressed kind button among 0..3; 0 when none is.
int PressedKind(const CanvasState& board);
// Presses kind button k from code: shows the kind only when its button was not pressed.
void PressKindButton(CanvasState& board, int k);
// What a kind button shows (OptType_Click): the tiles of kind 0..2 alone, or all of them (3).
void ShowKind(CanvasState& board, int kind);
// Re-applies filter k with the canvas's painting stopped and recomputes the total.
void RecallFilter(CanvasState& board, int k);
void UpdateTypeCounts(CanvasState& board);
// The counters as plain numbers (captions read as numbers).
int KindCount(const CanvasState& board, int kind);
// Total := sum of the three kind counters (logged on overflow).
void UpdateTotal(CanvasState& board, const char* procedure);

// ---- undo ring ----
void ClearCollBuffer(CanvasState& board);
void SetCollBuffer(CanvasState& board);
void UndoAction(CanvasState& board);
void RedoAction(CanvasState& board);
bool CanUndo(const CanvasState& board);
bool CanRedo(const CanvasState& board);

// ---- helpers shared by the canvas code ----
// The hourglass over the main window while a longer operation runs.
void SetWaitPointer(bool on);

// What runs after the undo ring changed (SetCollBuffer, UndoAction, RedoAction): the canvas's
// menus register their rebuild (canvas/canvasmenus.cpp); without them nothing runs.
void setUndoRingChangedAction(void (*action)(CanvasState&));

}  // namespace kv
