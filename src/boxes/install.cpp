#include "boxes/install.h"

#include "controls/dialoghandlers.h"

namespace kv::boxes {
void install() { controls::installDialogHandlers(); }
}  // namespace kv::boxes
