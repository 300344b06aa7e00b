#pragma once
// The four pop-up menus of the canvas ("MainMenu", "PrefixMenu", "SuffixMenu", "TilvexMenu")
// on the menu component, and the rebuilding of the submenus whose states follow the running
// exercise, the undo ring and the running game.
#include <QString>
#include <functional>
#include <vector>

namespace kv {

struct CanvasState;

// Flags owned by other subsystems that the menus follow. Each subsystem adds a source that
// fills its own flags; they are read when the menus are built and when a submenu opens.
struct MenuFlags {
  bool GameRunning = false;
  bool RetypeRunning = false;
  bool RetypeUserWords = false;
  bool RetypeRndWords = false;
  bool RetypePseudoWords = false;
  bool RetypeSelectedWords = false;
  bool KurzVokalMode = false;
  bool LangVokalMode = false;
  // The undo ring's, filled by the canvas after the other sources.
  bool CanUndo = false;
  bool CanRedo = false;
};
// The sources are the board's: the menus shown on that board follow them.
void AddMenuFlagSource(CanvasState& board, std::function<void(MenuFlags&)> source);
MenuFlags CurrentMenuFlags(const CanvasState& board);

// Builds all four menus anew and stores them. Call it right after GameRunning or
// RetypeRunning changed.
void CreateMenus(CanvasState& board);
// The component's event before a submenu opens.
void CP_InitPopupMenu(CanvasState& board, long& index);
// Every command key that stands in the menu's shape ("MainMenu" or a tile menu), whether a
// row is registered for it or not, in the order of the shape.
std::vector<QString> MenuShapeKeys(const QString& menu);

}  // namespace kv
