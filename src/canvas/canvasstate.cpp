/*
 * Defines the board's constructor and destructor; destruction deletes the menu component object
 * the board owns.
 */
#include "canvas/canvasstate.h"

namespace kv {

CanvasState::CanvasState() = default;

CanvasState::~CanvasState() { delete menuComponent_; }

}  // namespace kv
