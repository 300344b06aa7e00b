#include "boxes/install.h"

#include "boxes/boxwidgets.h"
#include "controls/dialoghandlers.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace kv::boxes {
namespace {
// The window behind a box that has closed asks the window manager for the keys again. On X the
// window system hands them back by itself as a box goes, but Qt can lose track of them: a box
// that opens as a menu closes (Qt had given the keys to the menu) and closes again before the
// window manager gave it the keys leaves Qt with no window that has them, while the window
// manager still counts the main window as active and never tells Qt again. Keys then reach
// nothing. Asking is harmless where Qt has them already.
void giveKeysBack(const PromptRequest& r) {
  QWidget* behind = r.parent ? r.parent->window() : nullptr;
  if (!behind || !behind->isVisible() || !behind->windowHandle()) return;
  // A box still open over it (this box was one above another) takes the keys first.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != behind) return;
  if (QGuiApplication::focusWindow() != behind->windowHandle()) behind->activateWindow();
}
}  // namespace

BoxWindows& install() {
  controls::installDialogHandlers();
  widgetPrompts().setAfterClosed(giveKeysBack);
  return installBoxWidgets();
}
}  // namespace kv::boxes
