#pragma once
// Buttons of which one is on (the levels, the drag modes) as a reader and the keys know a radio
// group. Qt steps such buttons only along the line they lie on, so that the arrows across it say
// nothing, and a press on the button that is on changes nothing a reader is told of.
#include <vector>

class QAbstractButton;

namespace kv {

// Has `group` (in its order) answer all four arrows: Left and Up go to the button before, Right
// and Down to the one after, round from the last to the first; the button reached is switched on
// when the one left was on, as a radio group does. A press on the button that is on tells a
// reader its state again.
void makeRadioGroup(const std::vector<QAbstractButton*>& group);

}  // namespace kv
