#pragma once
// The buttons of a window that a learner reaches by Tab while a click still leaves the
// keyboard focus where it was (a text box, a list).
class QWidget;

namespace kv {

// Every check box, push button, option button and tool button inside `window` takes the
// focus by Tab only (a click leaves it where it was), no push button is the dialog's default
// (Return in a text box presses nothing), and Return or Enter on the focused button clicks it
// as Space does.
void TabFocusButtons(QWidget* window);

}  // namespace kv
