#pragma once
// What a screen reader learns of the canvas: the tiles are drawn, not controls of their own,
// so the canvas tells its shown tiles as its children, each named by its text and described
// by its kind.
namespace kv {

// Installs the accessibility factory for the canvas widget (once per program).
void installCanvasAccessibility();

}  // namespace kv
