#include "canvas/canvasstate.h"

#include "canvas/menus.h"
#include "platform/menucomponent.h"

namespace kv {

CanvasState::CanvasState() = default;

CanvasState::~CanvasState() { delete cp_; }

PopupMenu6& CanvasState::CP() {
  if (!cp_) {
    cp_ = new PopupMenu6;
    QObject::connect(cp_, &PopupMenu6::InitPopupMenu, [](long& index) { CP_InitPopupMenu(index); });
  }
  return *cp_;
}

}  // namespace kv
