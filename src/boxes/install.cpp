#include "boxes/install.h"

#include "boxes/boxwidgets.h"
#include "controls/dialoghandlers.h"
#include "platform/keysback.h"
#include "platform/prompts.h"

#include <QWidget>

namespace kv::boxes {
namespace {
// The window behind a box that has closed gets the keys back, also where Qt lost track of them
// as the box went (see keysback::toWindow).
void giveKeysBack(const PromptRequest& r) { keysback::toWindow(r.parent ? r.parent->window() : nullptr); }
}  // namespace

BoxWindows& install() {
  controls::installDialogHandlers();
  widgetPrompts().setAfterClosed(giveKeysBack);
  return installBoxWidgets();
}
}  // namespace kv::boxes
