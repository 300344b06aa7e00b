#pragma once
// What the copying exercise needs of the window around it: the tool-bar controls it locks and
// gives back, the progress bar and "X" label of a preparation, the stop request, the word box,
// the vowel boxes, the word list's place and visibility, the dictionary view and the word
// finder and the geometry the strip is placed in.
//
// The main window's wiring implements it; tests fake it. The board and the word material are
// the window's and reach the exercise through it.
#include "copying/generators.h"

#include <QSize>
#include <QString>
#include <vector>

namespace kv {

class CopyingHost {
 public:
  virtual ~CopyingHost() = default;

  // ---- the window ----
  // The hourglass over the main window.
  virtual void busyPointer(bool on) = 0;

  // ---- a preparation: stop request (CancelRequested), "X" label Label4, GameProgress ----
  virtual bool cancelRequested() const = 0;
  virtual void setCancelRequested(bool on) = 0;
  virtual void showCancelLabel(bool visible) = 0;
  // Max is at least 1; the bar shows the caption, not a percentage.
  virtual void setProgress(int max, int value) = 0;
  virtual void setProgressValue(int value) = 0;
  virtual void setProgressCaption(const QString& caption) = 0;
  virtual void setProgressVisible(bool visible) = 0;

  // ---- tool bar ----
  virtual void ToggleButtonsOnPreparing(bool enable) = 0;
  // The game button Check3 and the level buttons Option2(0..2).
  virtual void enableGameButtons(bool enable) = 0;
  // The vowel boxes ChkVokal(0..1).
  virtual void enableVowelBoxes(bool enable) = 0;
  // Picture3, the panel that holds both.
  virtual void enablePicture3(bool enable) = 0;
  // The copying button Check4: its tool tip and its text colour (a Windows colour value).
  virtual void setCopyButtonTip(const QString& tip) = 0;
  virtual void setCopyButtonColor(quint32 color) = 0;
  // While an exercise runs (true) the stem count box, "Alle", the stem button, the list
  // counter, its label and the options button are hidden, the dictionary and word-list
  // buttons and the word-check drag mode disabled and the normal drag mode pressed; false
  // gives all of it back and presses the normal drag mode.
  virtual void exerciseToolBar(bool running) = 0;

  // ---- word box Dropper1 ----
  virtual void setWordBoxColor(quint32 color) = 0;
  virtual void clearWordBox() = 0;
  // Enabled, visible and focused.
  virtual void focusWordBox() = 0;

  // ---- vowel boxes K and L; setting one runs its click action ----
  virtual bool vowelBox(int index) const = 0;
  virtual void setVowelBox(int index, bool on) = 0;
  // The word material's vowel modes.
  virtual bool kurzVokalMode() const = 0;
  virtual bool langVokalMode() const = 0;
  virtual void setVowelModes(bool kurz, bool lang) = 0;

  // ---- word list, dictionary view, word finder ----
  virtual bool wordListVisible() const = 0;
  virtual void setWordListVisible(bool visible) = 0;
  // Directly above the tool bar, and visible.
  virtual void showWordListAboveToolBar() = 0;
  // Closes the dictionary view when it is shown (a left press of the dictionary button).
  virtual void closeDictionaryView() = 0;
  // Opens the word finder for the copying exercise (its "Abschreiben: Alle Wörter" button
  // shown, the other one captioned "Abschreiben: Ausgewählte Wörter", the stem game's
  // insertion off) and waits until it closes.
  virtual void openWordFinderForCopying() = 0;

  // ---- geometry of the strip's places (main window pixels) ----
  virtual QSize clientSize() const = 0;
  virtual int toolBarTop() const = 0;
  virtual int toolBarHeight() const = 0;
  virtual int wordListLeft() const = 0;

  // ---- other subsystems ----
  // A word game runs (its typing phase included).
  virtual bool gameRunning() const = 0;
  virtual void CreateMenus() = 0;
  // The board's tiles in collection order.
  virtual std::vector<copying::TileText> tiles() const = 0;
  // The stem tiles on the canvas (the stem kind button's count).
  virtual int stemTileCount() const = 0;
  virtual void EraseSpecifiedTilvex(const QString& word) = 0;
  // The stem list the word material was asked for last.
  virtual QString stemListPath() const = 0;
};

}  // namespace kv
