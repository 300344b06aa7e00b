#pragma once
// Buttons that never take the keyboard focus: a click or Tab gives them no focus mark and
// they raise no focus event, while clicks and painting work as before. The windows' buttons
// take the focus by Tab only instead (`TabFocusButtons`), so a learner without a mouse reaches
// them while a click still leaves the focus where it was.
class QWidget;

namespace kv {

void HookNoFocus(QWidget* button);
// Gives the button its own focus behaviour back.
void UnhookNoFocus(QWidget* button);
// Hooks (unhooks) every button inside `window`: check boxes, push buttons, option buttons
// and tool buttons.
void HookNoFocusAll(QWidget* window);
void UnhookNoFocusAll(QWidget* window);
bool IsNoFocusHooked(const QWidget* button);

// Every check box, push button, option button and tool button inside `window` takes the
// focus by Tab only (a click leaves it where it was), no push button is the dialog's default
// (Return in a text box presses nothing), and Return or Enter on the focused button clicks it
// as Space does.
void TabFocusButtons(QWidget* window);

}  // namespace kv
