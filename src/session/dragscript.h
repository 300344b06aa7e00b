#pragma once
// The script an exported page carries: SET_DRAGGABLE(CURSOR_POINTER, ids...) makes the named
// absolutely placed elements draggable with the mouse (pointer events); ids that name nothing
// on the page are passed over.
#include <QString>

namespace kv {

// The script text with CR LF after every line, the last one included.
QString dragDropScript();

}  // namespace kv
