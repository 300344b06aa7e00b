#pragma once
// The word box keeps the keyboard. Switched off for a while (a preparation, the end of a
// game), it hands the focus on to the next control of the Tab order, as any control does;
// switched on again, it takes the focus back, unless the learner moved it meanwhile. Without
// this the focus would stay on a tool-bar button, and the next Space would press it.
class QWidget;

namespace kv {

void keepWordBoxFocus(QWidget* wordBox);

}  // namespace kv
