#include "boxes/install.h"

#include "boxes/boxwidgets.h"
#include "controls/dialoghandlers.h"

namespace kv::boxes {
BoxWindows& install() {
  controls::installDialogHandlers();
  return installBoxWidgets();
}
}  // namespace kv::boxes
