#include "canvas/canvasstate.h"

// The canvas state's pop-up menu component, and the menus' part in the canvas model: the
// model only says that the undo ring changed, the menus are built again here.
#include "canvas/canvasops.h"
#include "canvas/menus.h"
#include "platform/menucomponent.h"

namespace kv {

MenuComponent& CanvasState::CP() {
  if (!menuComponent_) {
    auto* cp = new MenuComponent;
    QObject::connect(cp, &MenuComponent::InitPopupMenu, [this](long& index) { CP_InitPopupMenu(*this, index); });
    menuComponent_ = cp;
  }
  return *static_cast<MenuComponent*>(menuComponent_);
}

namespace canvasmenus {
namespace {
const bool registeredMenuRebuild = [] {
  setUndoRingChangedAction(&CreateMenus);
  return true;
}();
}  // namespace
}  // namespace canvasmenus

}  // namespace kv
