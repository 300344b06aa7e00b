#include "boxes/install.h"

#include "boxes/boxwidgets.h"
#include "controls/dialoghandlers.h"

namespace kv::boxes {
void install() {
  controls::installDialogHandlers();
  installBoxWidgets();
}
}  // namespace kv::boxes
