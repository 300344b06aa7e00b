#pragma once
// What the canvas needs of the window around it: its size, the kind buttons and drag-mode
// buttons that show the canvas's state, the word box tiles are carried to, the pointer and
// the count box. The main window's wiring implements it and hands it over; without a host
// (headless) the canvas works on its surface alone.
#include <QSize>
#include <QString>

namespace kv {

class CanvasHost {
 public:
  virtual ~CanvasHost() = default;
  // Inner size of the main window (bounds of drags and rows of copies); invalid: unknown.
  virtual QSize clientSize() const = 0;
  // The part of the canvas, from its top-left corner, that the window shows above what lies
  // over its lower part (the tool bar); invalid: all of it.
  virtual QSize canvasShown() const { return {}; }
  // The kind filter or a kind counter changed: the kind buttons follow.
  virtual void filterChanged() = 0;
  // The drag proxy changed (shown, moved, hidden; see DragState in canvas/canvasstate.h).
  virtual void proxyChanged() = 0;
  // Whether a canvas point lies over the word box (a tile dragged to check a word).
  virtual bool overWordBox(double x, double y) const = 0;
  // The dragged proxy enters (0) or leaves (1) the word box.
  virtual void dragOverWordBox(int state) = 0;
  // A tile's text dropped on the word box in the word-check mode.
  virtual void dropOnWordBox(const QString& text) = 0;
  // What the word box holds (a reader hears it after a tile went in by keys).
  virtual QString wordBoxText() const = 0;
  // Has a screen reader speak `text` (a tile picked up or put down by keys).
  virtual void tellReader(const QString& text) = 0;
  // A command (not the canvas's own keys) gave the keyboard's tile focus to another tile: a
  // reader on the canvas moves to it.
  virtual void tileFocusMoved() {}
  // The canvas's pointer for the drag modes: true the icon pointer of the word-check mode.
  virtual void setCanvasPointer(bool iconPointer) = 0;
  // The count box Text1 of the tool bar (copies to add, preset numbers).
  virtual QString countBoxText() const = 0;
};

struct CanvasState;

// Hands the board its host (null: none); the board keeps it (`CanvasState::host`) and the kind
// buttons follow its counters through it. The board's reset drops it.
void setCanvasHost(CanvasState& board, CanvasHost* host);

}  // namespace kv
