#pragma once
// Attaching the tile canvas to a window: the part of the canvas wiring that needs no main
// window, only a widget holding the canvas and the controls the canvas works with. The main
// window's wiring (`wireCanvas`) runs it on the window's controls; a test runs it on a bare
// host.
#include <QSize>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace kv {

class CanvasView;
class Dropper;
struct CanvasState;
struct Ports;

// The controls the canvas works with (the object names the main window gives them beside).
// Each but the canvas may be missing.
struct CanvasControls {
  CanvasView* canvas = nullptr;        // picCanvas
  QAbstractButton* kinds[4] = {};      // OptType(0..3)
  QAbstractButton* dragModes[2] = {};  // Option1(0), Option1(1)
  QLineEdit* tileCount = nullptr;      // Text1
  Dropper* wordBox = nullptr;          // Dropper1
  QWidget* toolBar = nullptr;          // Picture1, over the canvas's lower part
};

// The part of `canvas`, from its top-left corner, that `toolBar` (lying over its lower part, a
// sibling of it) leaves in view: what the tips, the filling and the keys carrying a tile work
// in. All of the canvas without a tool bar; invalid without a canvas.
QSize canvasShownAbove(const QWidget* canvas, const QWidget* toolBar);

// Connects the canvas widget `controls.canvas` below `window` (made on `board`) to `board`,
// makes the drag proxy "BtnMove1" on it, and hands the board a host on `window`: its size
// bounds drags and rows of copies, and the part of the canvas the tool bar leaves bounds a tile
// carried by keys; the kind buttons and drag-mode buttons follow and set the
// board's filter and mode; the count box and word box serve the menus and the word check,
// reached through the word box's port on `ports` (the wiring board, read when a tile comes,
// so it must outlive the window). The host lives as the window's child and leaves the board
// when it goes. False (nothing attached) when there is no canvas widget.
bool attachCanvas(QWidget& window, const CanvasControls& controls, CanvasState& board, const Ports& ports);

}  // namespace kv
