#pragma once
// What the tile canvas owns and shares with the rest of the program: the tiles, the undo
// ring, the kind counters and filter, the drag proxy and mode and the canvas input switch.
// The main window owns it (or is handed one) and hands it on; the canvas code works on the
// board it is handed.
#include "canvas/collbuffer.h"
#include "canvas/kindcounters.h"
#include "canvas/morphemecoll.h"
#include "canvas/tilesurface.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class MenuComponent;
class CanvasHost;
class TileChangeListener;
struct MenuFlags;
struct CommandRegistry;

// The drag proxy as the canvas last laid it; the widget BtnMove1 follows it.
struct DragState {
  bool visible = false;
  QString caption;  // the tile's text and one blank
  WinColor back = 0, fore = 0;
  int left = 0, top = 0;
  // The drag-mode button that is pressed: 0 word-check mode, 1 normal mode.
  int modeButton = 1;
  // A tile is being dragged to the word box (begun by a grab in the word-check mode).
  bool toWordBox = false;
  bool overWordBox = false;
};

// The tile the keyboard's focus is on, and whether the keys carry it (picked up with Space or
// Return, as a left press grabs a tile) from where it was picked up (canvas/tilefocus.h).
struct TileFocus {
  std::weak_ptr<MorphemeTile> tile;
  bool carrying = false;
  QPoint origin;
  // Where the ring was when it was taken away (twice the tile's centre), so the arrow keys
  // bring it back there; none once they have.
  std::optional<QPoint> left;
};

struct CanvasState {
  CanvasState();
  ~CanvasState();

  // The canvas's drawing; the canvas widget paints from it.
  TileSurface surface;
  // Every tile of the canvas, in creation order.
  kv::MorphemeColl MorphemeColl;
  // Scratch collection while the tile set is rebuilt; empty between operations.
  kv::MorphemeColl MorphemeTempColl;
  // The tile last met under the pointer by a hit test; the drag moves it.
  TileRef CurrentMorpheme;
  kv::CollBuffer CollBuffer;
  // Captions of the kind buttons OptType(0..3).
  KindCounters counters;
  // The pressed kind button (0 stems, 1 prefixes, 2 suffixes, 3 all; -1 none pressed).
  int filter = 3;

  // The drag proxy and the pressed drag-mode button.
  DragState drag;
  // The keyboard's tile focus and the tile the keys carry.
  TileFocus keyFocus;
  // Tiles dragged off the canvas go to the word box instead of moving.
  bool DragCheckMode = false;
  // Off while the word check's notice window slides and shows: presses are dropped.
  bool CanvasInputEnabled = true;
  // The last left press grabbed a tile (the release writes the backup then).
  bool MorphemeGrabbed = false;
  // The kind filter kept while the options dialog is open.
  int SavedFilter = 3;

  // The pop-up menu component with the four stored menus; made on first use by the canvas's
  // menus (canvas/canvasmenus.cpp, in the window library).
  MenuComponent& CP();
  // The command rows the menus show and the key filter and the canvas's presses dispatch from
  // (canvas/menucommands.h, in the window library); made on first use.
  CommandRegistry& commands() const;
  // Indexes of the heads that are rebuilt when they open.
  long RetypeMenuIndex = 0, ActionMenuIndex = 0, GamesMenuIndex = 0;
  // What the subsystems add so that the menus follow their flags (AddMenuFlagSource).
  std::vector<std::function<void(MenuFlags&)>> menuFlagSources;

  // Who hears of tile changes that want a backup (setTileChangeListener); none at first.
  TileChangeListener* tileChangeListener = nullptr;
  // The window around the canvas (setCanvasHost); none when headless.
  CanvasHost* host = nullptr;

  // The canvas widget (it registers itself): its painting is held while filters are
  // re-applied (CanvasPaintHold). The model knows it as an object only.
  QPointer<QObject> canvasWidget;

 private:
  QObject* menuComponent_ = nullptr;  // the MenuComponent of CP(), owned
  // Made and dropped by the window library, which alone knows the rows.
  mutable std::unique_ptr<CommandRegistry, void (*)(CommandRegistry*)> commands_{nullptr, nullptr};
};

// Inner size of the main window (the surface's size when no window is attached).
QSize clientSize(const CanvasState& board);
// The part of the canvas the window shows, from its top-left corner (the surface's size when
// no window tells it).
QSize canvasShown(const CanvasState& board);

}  // namespace kv
