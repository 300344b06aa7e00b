#pragma once
// Attaching the tile canvas to a window: the part of the canvas wiring that needs no main
// window, only a widget holding the canvas and the named controls the canvas works with. The
// main window's wiring (`wireCanvas`) runs it on the window; a test runs it on a bare host.
class QWidget;

namespace kv {

struct CanvasState;
struct Ports;

// Connects the canvas widget "picCanvas" below `window` (made on `board`) to `board`, makes
// the drag proxy "BtnMove1" on it, and hands the board a host on `window`: its size bounds
// drags and rows of copies; its kind buttons "OptType(0..3)" and drag-mode buttons
// "Option1(0..1)" follow and set the board's filter and mode; its count box "Text1" and word
// box "Dropper1" serve the menus and the word check, reached through the word box's port on
// `ports` (the wiring board, read when a tile comes, so it must outlive the window). Each named
// control may be missing. The host lives as the window's child and leaves the board when it
// goes. False (nothing attached) when there is no canvas widget below `window`.
bool attachCanvas(QWidget& window, CanvasState& board, const Ports& ports);

}  // namespace kv
