#pragma once
// Where the keys go once something that had them has gone: a box over a window, a menu, the
// command a menu ran. One place decides which windows the window manager activates, how long
// to wait for the work of a command, and how the keys are given back, so that a window never
// stays on screen with the keys but without a control a reader knows has them.
class QWidget;

namespace kv::keysback {

// Whether the window manager activates `w` as it shows: a window, but not a menu, a tip, a
// splash, nor a notice that shows without taking the keys.
bool takesActivation(const QWidget* w);

// Gives the keys (back) to `window` once a box or window above it has closed, or where the
// program brings it forward, after the pass of the event loop that closes the box's own pop-ups
// (a file name's completion list). A box still open over it, or a window shown meanwhile that
// takes the activation, takes them instead.
void toWindow(QWidget* window);

// The control the keys were on when a menu opened has them again, and a reader hears it and
// the part of it the keys reach (a tile of the canvas), as when the focus comes to it.
void toControl(QWidget* control);

// As toControl, once the command a menu ran has ended: after it returns, or after the work it
// goes on doing under the wait pointer, but for a bounded time only. A window that the command
// showed and that takes the activation keeps the keys.
void toControlAfterCommand(QWidget* control);

}  // namespace kv::keysback
