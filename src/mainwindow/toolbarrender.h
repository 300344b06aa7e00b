#pragma once
// The one code that sets the tool bar's shared controls: each mode hands its view over as
// it changes, and the tool bar is worked out again from all of them (mainwindow/toolbarview.h)
// and shown. It sets only what differs from what it showed last, so no other code writes
// these controls' enabled or shown state, or raises them: a focus operation only moves the
// focus.
#include "mainwindow/toolbarview.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace kv {

class MainWindow;
class WordsUi;

class ToolBarRender : public QObject {
 public:
  // Sets the controls of `window` by their names; asks `gameRunning` as it works the tool
  // bar out. A child of `window`.
  ToolBarRender(QWidget& window, std::function<bool()> gameRunning);

  void gameChanged(const games::WordGameView& view);
  void copyingChanged(const CopyingView& view);
  void checkChanged(const words::WordCheckView& view);
  void spreadChanged(bool spreading, bool cancelShown);
  void wordsChanged(const WordsToolBarView& view);
  // "Alle" ticked or unticked: the stem count box waits while it is ticked.
  void allStemsChanged(bool ticked);

  const ToolBarModes& modes() const { return modes_; }

 private:
  // Works the tool bar out again and sets what differs from what it shows.
  void render();
  void setGameButtonHighlight(bool game);
  QWidget* find(const QString& name) const;

  QPointer<QWidget> w_;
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
