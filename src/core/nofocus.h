#pragma once
// Buttons that never take the keyboard focus: a click or Tab gives them no focus mark and
// they raise no focus event, while clicks and painting work as before. The word finder and
// the stem game hook every check box, push button and option button when they load (the main
// window's buttons take the focus by Tab only).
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

}  // namespace kv
