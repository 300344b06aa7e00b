#pragma once
// The one code that sets the tool bar's shared controls and the progress bar above it: each
// mode hands its view over as it changes, and the tool bar is worked out again from all of
// them (mainwindow/toolbarview.h) and shown. It sets only what differs from what it showed
// last, so no other code writes these controls' enabled or shown state, raises them, or writes
// the bar: a focus operation only moves the focus. Each control is reached by what it is
// (`ToolBarItem`), bound once when the render is made.
#include "mainwindow/toolbarview.h"

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <array>
#include <functional>

namespace kv {

class MainWindow;
struct MainWindowControls;
class WordsUi;

// The main window's control for `item`.
QWidget* toolBarControl(const MainWindowControls& c, ToolBarItem item);
// Names the hidden progress bar as the next piece of work will show it first.
void nameForNextStart(QProgressBar* bar);

class ToolBarRender : public QObject {
 public:
  // Sets the controls `reach` gives for each item, and `bar`; asks `gameRunning` as it works
  // the tool bar out. A child of `owner`.
  ToolBarRender(QObject& owner, const std::function<QWidget*(ToolBarItem)>& reach, QProgressBar* bar,
                std::function<bool()> gameRunning);

  void gameChanged(const games::WordGameView& view);
  void copyingChanged(const CopyingView& view);
  void checkChanged(const words::WordCheckView& view);
  void spreadChanged(bool spreading, bool cancelShown);
  // A spread's report on the bar (the spread decides how often it reports).
  void spreadProgressChanged(const ProgressView& progress);
  void wordsChanged(const WordsToolBarView& view);
  // "Alle" ticked or unticked: the stem count box waits while it is ticked.
  void allStemsChanged(bool ticked);

  const ToolBarModes& modes() const { return modes_; }
  const ToolBarView& shown() const { return shown_; }

 private:
  // Works the tool bar out again and sets what differs from what it shows.
  void render();
  void renderProgress(const ProgressView& bar, const ProgressView& was, bool named);
  void setGameButtonHighlight(bool game);
  QWidget* control(ToolBarItem item) const { return controls_[size_t(item)]; }

  std::array<QPointer<QWidget>, kToolBarItemCount> controls_;
  QPointer<QProgressBar> bar_;
  std::function<bool()> gameRunning_;
  ToolBarModes modes_;
  // The modes as last rendered: what a change is measured against.
  ToolBarModes rendered_;
  // What the controls show: the window as built is the tool bar between modes.
  ToolBarView shown_;
};

// The window's tool-bar render, made on first use; it lives as long as the window.
ToolBarRender& toolBarRenderOf(MainWindow& w);
// The word check's notice and the dictionary view of `words` reach the tool bar through `render`.
void followWordsUi(ToolBarRender& render, WordsUi& words);

// "ToggleButtonsOnPreparing": the log line of a preparation locking or freeing the tool bar.
void logPreparingLock(bool enable);

}  // namespace kv
