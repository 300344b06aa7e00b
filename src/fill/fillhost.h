#pragma once
// What the filling and arranging operations need of the window around the canvas. The host
// hands them the board (tiles, counters, filter) and the word material they work on, and adds
// the window: its inner size, the tool-bar controls the operations read, what a spread shows,
// the painting lock, the running of long work in steps and the undo, backup and tip services the
// commands close with. It is also the target of the no-overlap placers.
//
// The main window provides one (mainwindow/windowfillhost.h); tests provide a scripted one and run
// every operation without a window.
#include "canvas/morphemetile.h"
#include "fill/homerows.h"
#include "fill/placer.h"
#include "fill/spread.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

struct CanvasState;
struct WordsState;

// A stem a deal laid at a random place, and where it lies as long as only the deals and the
// view moved it.
struct DealtStem {
  std::weak_ptr<MorphemeTile> tile;
  QPoint at;
};

// The operations' own state, kept with the host they run on.
struct FillState {
  // An arranging operation is under way (a spread runs in steps).
  bool running = false;
  // The stems of the last deal (the start-up's or a refill's) and the random additions since:
  // they are kept where the canvas shows them.
  std::vector<DealtStem> dealt;
};

class FillHost : public PlaceTarget {
 public:
  // --- what the operations work on ---
  // Both outlive the host's window: an operation that finds the window gone still sets the
  // counters straight before it ends.
  virtual CanvasState& board() const = 0;
  virtual WordsState& words() const = 0;

  // --- the window ---
  // False once the window went away: long work stops touching it and ends.
  virtual bool alive() const = 0;
  virtual void busyPointer(bool on) = 0;
  // Runs long work: `step` again and again until it says it is done, then `done`. The window
  // runs the steps from its event loop and returns at once; a host without one runs them all
  // before it returns.
  using Step = std::function<bool()>;
  virtual void runSteps(Step step, std::function<void()> done);

  // --- tool bar ---
  virtual QString countBoxText() const = 0;  // Text1
  virtual int allBox() const = 0;            // Check1: 0, 1 (2 greyed)
  // What a spread shows: the progress bar GameProgress, the "X" (Label4), the tool-bar controls
  // with the game and copying buttons, the wait pointer.
  virtual void render(const SpreadView& view) = 0;

  // --- closing steps of the commands ---
  virtual void setCollBuffer();  // undo snapshot
  virtual void writeBackup();    // the backup file
  virtual bool canUndo() const;
  virtual bool canRedo() const;
  virtual void undo();
  virtual void redo();
  virtual bool tipVisible() const = 0;
  virtual void showLexiconTip() = 0;

  // --- word material: the current stem list ---
  virtual QStringList stemList() const;

  // --- canvas procedures ---
  // A new tile measured, drawn and appended; null when it could not be made.
  virtual TileRef drawTilvex(int x, int y, const QString& text, quint32 back, quint32 fore);
  // An existing tile appended again, its width measured anew and drawn.
  virtual void putBack(const TileRef& tile);
  virtual void clearCanvas();
  virtual void recallFilter(int kind);
  // The pressed kind button: 0..3, 0 when none is pressed.
  virtual int filterKind() const;

  // --- the placers' view of the canvas ---
  int tileCount() const override;
  QPoint tileCorner(int index) const override;
  int tileExtent(int index) const override;
  std::optional<quint64> layoutVersion() const override;
  void makeTile(int x, int y, const QString& text, quint32 back, quint32 fore) override;
  int counter(int kind) const override;
  void setCounter(int kind, int value) override;
  bool allInOrder() const override { return allBox() == 1; }
  int stemCount() const override;
  QString stem(int index) const override;
  void redrawAll() override;

  // --- the operations' own state ---
  FillState& fillState() { return fillState_; }
  const FillState& fillState() const { return fillState_; }
  // Where the start-up laid the affix rows; the refills lay them there again.
  HomeRows& homeRows() { return homeRows_; }
  const HomeRows& homeRows() const { return homeRows_; }

 private:
  FillState fillState_;
  HomeRows homeRows_;
};

}  // namespace kv
