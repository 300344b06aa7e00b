#pragma once
// What a screen reader learns of the canvas: the tiles are drawn, not controls of their own,
// so the canvas tells its shown tiles as its children, each named by its text and described
// by its kind.
#include <QAccessible>

namespace kv {

class CanvasView;

// Installs the accessibility factory for the canvas widget (once per program).
void installCanvasAccessibility();
// Tells a screen reader of the focused tile of a canvas that has the focus: `Focus` when the
// focus moved to it, `DescriptionChanged` when it was picked up or put down,
// `LocationChanged` when it moved.
void announceTileFocus(CanvasView& view, QAccessible::Event event);

}  // namespace kv
