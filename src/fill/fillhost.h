#pragma once
// What the filling and arranging operations need of the window around the canvas. The tiles,
// counters and filter themselves live in the canvas state; the host adds the window: its
// inner size, the tool-bar controls the operations read or switch, the painting lock, the
// event pump and the undo, backup and tip services the commands close with. The main window
// provides one; tests provide a scripted one and run every operation without a window.
#include "canvas/ctilvex.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

struct HomeTile {
  double left = 0;
  double top = 0;
  QString text;
};

class FillHost {
 public:
  virtual ~FillHost() = default;

  // --- the window ---
  // Inner size of the main window (W, H).
  virtual QSize area() const = 0;
  // Lets pending window events run. False when the window went away meanwhile: the caller
  // stops touching it and ends.
  virtual bool pumpEvents() = 0;
  // Runs events only when input waits (the cheap check of long loops); same answer.
  virtual bool pumpIfPending() = 0;
  virtual bool alive() const = 0;
  // Suspends (true) or resumes (false) the painting of the canvas.
  virtual void lockCanvas(bool lock) = 0;
  virtual void busyPointer(bool on) = 0;

  // --- tool bar ---
  virtual QString countBoxText() const = 0;  // Text1
  virtual int allBox() const = 0;            // Check1: 0, 1 (2 greyed)
  // The "X" label and the stop request it sets.
  virtual void showCancelLabel(bool visible) = 0;
  virtual bool cancelRequested() const = 0;
  virtual void setCancelRequested(bool on) = 0;
  // The progress bar GameProgress: caption, visibility.
  virtual void progress(bool visible, const QString& caption) = 0;
  // Disables/enables the tool-bar controls while a long preparation runs, and the game and
  // copying buttons with them.
  virtual void toggleButtonsOnPreparing(bool enable) = 0;
  virtual void enableGameButtons(bool enable) = 0;

  // --- word material ---
  virtual QStringList stemList() const = 0;  // TilvexList
  virtual int prefixListCount() const = 0;
  virtual int suffixListCount() const = 0;
  // The home rows the start-up fill recorded (up to 20 each).
  virtual std::vector<HomeTile> homePrefixes() const = 0;
  virtual std::vector<HomeTile> homeSuffixes() const = 0;

  // --- canvas services ---
  // A new tile measured, drawn and appended (CanvasDrawTilvex); null when the place is
  // outside the 16-bit range.
  virtual TileRef drawTilvex(int x, int y, const QString& text, quint32 back, quint32 fore) = 0;
  // An existing tile appended again, its width measured anew and drawn.
  virtual void putBack(const TileRef& tile) = 0;
  virtual void clearCanvas() = 0;
  virtual void redrawAll() = 0;
  virtual void recallFilter(int kind) = 0;
  // The pressed kind button: 0..3, 0 when none is pressed.
  virtual int filterKind() const = 0;

  // --- closing steps of the commands ---
  virtual void setCollBuffer() = 0;  // undo snapshot
  virtual void writeBackup() = 0;    // the backup file
  virtual bool canUndo() const = 0;
  virtual bool canRedo() const = 0;
  virtual void undo() = 0;
  virtual void redo() = 0;
  virtual bool tipVisible() const = 0;
  virtual void showLexiconTip() = 0;

  // --- the placers ---
  virtual void placeStems(int count) = 0;                                // NoTilvexCollision
  virtual void placeStemWithText(const QString& text) = 0;               // NoTilvexCollision2(1, text)
  // MorphemeCollision(1, ...): true when the caller must stop.
  virtual bool placeMorpheme(const QString& text, quint32 back, quint32 fore, int total) = 0;
};

}  // namespace kv
