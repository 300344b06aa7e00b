#pragma once
// The press on the tile canvas: picking up tiles, typing new ones, duplicating and removing
// them, and the pop-up menus whose commands it runs.
#include "canvas/menucommands.h"

namespace kv {

// Each works on the board it is handed.
// Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt; X, Y canvas pixels.
void pressOnCanvas(CanvasState& board, int button, int shift, double X, double Y);  // picCanvas_MouseDown
// The right press's menu of this tile, opened on it from the keyboard (the context-menu key on
// the canvas with a tile focused).
void ShowTileMenu(CanvasState& board, const TileRef& tile);
// Asks for the text of a new tile of a kind (0 stem, 1 prefix, 2 suffix) at the press point
// and lays it 20 pixels right of and below it; with `onlyWhenShown` nothing happens unless
// the kind filter shows that kind. The main menu's "Neues ... eingeben" use it too.
void NewTileByInput(CanvasState& board, int kind, CommandContext& ctx, bool onlyWhenShown);
// Asks for the text of a new tile of a kind (0 stem, 1 prefix, 2 suffix) with the tile input
// box, which stands at the screen point of the canvas point (x, y); "" when cancelled.
QString AskNewTileText(const CanvasState& board, int kind, double x, double y);
// The rows of a tile menu ("PrefixMenu", "TilvexMenu", "SuffixMenu"), and registering the
// three menus' rows with the command registry.
std::vector<CommandRow> tileMenuRows(CanvasState& board, const QString& menu);
void registerTileMenuCommands(CanvasState& board);
// Removes the tile of the press (after the confirmation when ConfirmBeforeErase is set),
// keeps its kind's counter in step and runs the after-change steps; a failure is logged
// with `failureTail`.
void RemoveTileOfPress(CanvasState& board, CommandContext& ctx, int kind, const QString& failureTail);
// Shows a stored menu at a canvas point and runs the chosen command (the context menu key
// of the main window uses it with "MainMenu").
void ShowMenuAndRun(CanvasState& board, const QString& menu, CommandContext& ctx);

}  // namespace kv
