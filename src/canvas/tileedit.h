#pragma once
// Changing single tiles, or all tiles of one kind, by their text. Each operation keeps the
// kind counters in step with the tiles it adds or removes; snapshots and backups are the
// callers'. Each works on the board it is handed. Points are canvas pixels.
#include "canvas/canvasstate.h"

#include <QString>

namespace kv {

// One copy of a tile of that kind 20 pixels right of the point; nothing for a colour of no kind.
void DuplicateObject(CanvasState& board, double X, double Y, WinColor colour, const QString& text);
// Up to `count` copies in a row 42 pixels apart, stopping before the right-hand 30 pixels of
// the main window.
void DuplicateObject2(CanvasState& board, double X, double Y, WinColor colour, const QString& text, int count);
// Replaces the tile under the point (the one the kind filter shows) by a tile with the new
// text at `position` ("left,top"); the new tile comes last in the drawing order.
void EditObject(CanvasState& board, double X, double Y, WinColor colour, const QString& newText,
                const QString& position);
// Same for a tile already found.
void EditTile(CanvasState& board, const TileRef& tile, const QString& newText, const QString& position);
// Removes the first tile whose text equals `word` without regard to case.
void EraseSpecifiedTilvex(CanvasState& board, const QString& word);
bool FirstIsInitCap(const QString& text);
QString ToggleInitChar(const QString& text);
// Every tile of that colour (stems or prefixes) gets a capital first letter.
void InitCapAffix(CanvasState& board, WinColor colour);

}  // namespace kv
