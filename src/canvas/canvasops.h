#pragma once
// The canvas procedures of the main window: creating, drawing, finding and removing tiles,
// the kind filter and counters, and the undo ring. They work on canvasState(); the canvas
// widget only shows the drawing. Points are canvas pixels.
#include "canvas/canvasstate.h"

#include <QString>

namespace kv {

// ---- tiles and drawing ----
// Creates a tile (width: text width + 10), draws it on top and appends it. Counters are the
// caller's. Returns the new tile.
TileRef CanvasDrawTilvex(int x, int y, const QString& text, WinColor back, WinColor fore);
// Same with 32-bit coordinates; a coordinate outside the 16-bit range creates nothing.
TileRef MyGetTilvex(long long x, long long y, const QString& text, WinColor back, WinColor fore);
// Removes the first tile under the point that the kind filter shows, redraws and applies the
// filter again. The kind counter is the caller's; the total is recomputed.
void CanvasEraseTilvex(int x, int y);
// Removes exactly this tile, as CanvasEraseTilvex does for the tile under a point.
void CanvasEraseTile(const TileRef& tile);
// Removes every tile of a back colour, sets that kind's counter to 0.
void CanvasEraseAllAffix(WinColor back);
// Empties the collection and the canvas; total "0", kind counters are the caller's.
void ClearCanvas();
void CanvasRedrawAll();
// Draws every tile anew without letting events through: for a widget in the middle of being
// resized or shown, where events must not run.
void CanvasRedrawTiles();
void CanvasFilterAndDraw();
void DrawMonoChrome();
// Hit tests: text and position of the first tile under the point of any kind ("" / "0,0");
// back colour of the first tile under it that the filter shows (else the canvas colour).
QString CaptionOfSelectedTilvex(int x, int y);
QString PosOfSelectedTilvex(int x, int y);
WinColor TypeOfSelectedTilvex(int x, int y);
// The first tile under the point that the filter shows, without side effects.
TileRef ShownTileAt(int x, int y);
// Whether a tile passes the pressed kind button.
bool PassesFilter(const cTilvex& t);
void CanvasUnSelectAllTilvex();

// ---- kind filter and counters ----
// The first pressed kind button among 0..3; 0 when none is.
int PressedKind();
// Presses kind button k from code: runs its click action only when it was not pressed.
void PressKindButton(int k);
void OptType_Click(int index);
// Re-applies filter k with the canvas's painting stopped and recomputes the total.
void RecallFilter(int k);
void UpdateTypeCounts();
// The counters as plain numbers (captions read as numbers).
int KindCount(int kind);
// Total := sum of the three kind counters (logged on overflow).
void UpdateTotal(const char* procedure);

// ---- undo ring ----
// Whether the ring works (setting UseUndo, read from the settings area each time).
bool UndoEnabled();
void ClearCollBuffer();
void SetCollBuffer();
void UndoAction();
void RedoAction();
bool CanUndo();
bool CanRedo();

// ---- helpers shared by the canvas code ----
// Lets pending window events run.
void EventPass();
// The hourglass over the main window while a longer operation runs.
void SetWaitPointer(bool on);

// What runs after the undo ring changed (SetCollBuffer, UndoAction, RedoAction): the canvas's
// menus register their rebuild (canvas/canvasmenus.cpp); without them nothing runs.
void setUndoRingChangedAction(void (*action)());

}  // namespace kv
