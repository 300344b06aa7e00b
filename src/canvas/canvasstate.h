#pragma once
// What the tile canvas owns and shares with the rest of the program: the tiles, the undo
// ring, the kind counters and filter, the drag mode and the canvas input switch. Reached
// through canvasState() (program().state<CanvasState>()).
#include "canvas/collbuffer.h"
#include "canvas/kindcounters.h"
#include "canvas/morphemecoll.h"
#include "canvas/tilesurface.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

#include <QWidget>

namespace kv {

class PopupMenu6;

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

  // Tiles dragged off the canvas go to the word box instead of moving.
  bool DragCheckMode = false;
  // Off while the word check's notice window slides and shows: presses are dropped.
  bool CanvasInputEnabled = true;
  // The last left press grabbed a tile (the release writes the backup then).
  bool MorphemeGrabbed = false;
  // The kind filter kept while the options dialog is open.
  int SavedFilter = 3;

  // The word box takes a tile dropped on it in drag-to-check mode (set by the word box).
  std::function<void(const QString& text)> dropOnWordBox;

  // The pop-up menu component with the four stored menus.
  PopupMenu6& CP();
  // Indexes of the heads that are rebuilt when they open.
  long RetypeMenuIndex = 0, ActionMenuIndex = 0, GamesMenuIndex = 0;

  // --- the window around the canvas (set by installCanvas; all optional) ---
  // The canvas widget: its painting is stopped while filters are re-applied.
  QPointer<QWidget> canvasWidget;
  // Inner size of the main window (bounds of drags and rows of copies).
  std::function<QSize()> clientSize;
  // The kind buttons follow the filter.
  std::function<void()> onFilterChanged;
  // The drag proxy changed (shown, moved, hidden; see DragState in canvas/drag.h).
  std::function<void()> onProxyChanged;
  // Whether a canvas point lies over the word box (a tile dragged to check a word).
  std::function<bool(double x, double y)> overWordBox;
  // The dragged proxy enters (0) or leaves (1) the word box. The word box sets it; without it
  // nothing is highlighted.
  std::function<void(int state)> dragOverWordBox;
  // The canvas's pointer for the drag modes: true the icon pointer of the word-check mode.
  std::function<void(bool iconPointer)> setCanvasPointer;
  // The count box Text1 of the tool bar (copies to add, preset numbers).
  std::function<QString()> countBoxText;

 private:
  PopupMenu6* cp_ = nullptr;
};

CanvasState& canvasState();

// Inner size of the main window (the surface's size when no window is attached).
QSize clientSize();

}  // namespace kv
