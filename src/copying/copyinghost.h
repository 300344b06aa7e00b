#pragma once
// What the copying exercise needs of the window around it. The mode (copying/copyingmode.h)
// decides what the window shows and says it in one CopyingView; the window renders it. The
// rest are the window's own things the mode asks for: the word box, the vowel modes, the word
// list's place and visibility, the dictionary view and the word finder. The presses of the
// drag-mode button and the vowel boxes are the mode's signals.
//
// The main window's wiring implements it; tests fake it. The board and the word material are
// the window's and reach the exercise through it.
#include "words/generators.h"

#include <QString>
#include <vector>

namespace kv {

// Everything the exercise decides about the main window's controls.
struct CopyingView {
  // A preparation's progress bar GameProgress (it shows the caption, not a percentage; the
  // maximum is at least 1), its "X" label Label4 and the hourglass over the window.
  bool progressVisible = false;
  int progressMax = 1;
  int progressValue = 0;
  QString progressCaption;
  bool cancelLabel = false;
  bool busy = false;
  // The tool bar's buttons that a preparation locks (ToggleButtonsOnPreparing).
  bool toolBarEnabled = true;
  // The game button Check3 and the level buttons Option2(0..2), the vowel boxes
  // ChkVokal(0..1) and Picture3, the panel that holds both.
  bool gameButtons = true;
  bool vowelBoxes = true;
  bool vowelPanel = true;
  // The copying button Check4: its tool tip (and accessible name) and its text colour (a
  // Windows colour value).
  QString copyButtonTip = QStringLiteral("Abschreiben: Wörterliste / Wörterbuch (+Umschalt: Unsinnswörter)");
  quint32 copyButtonColor = 0;
  // While an exercise runs the stem count box, "Alle", the stem button, the list counter,
  // its label and the options button are hidden, the dictionary and word-list buttons and the
  // word-check drag mode disabled.
  bool exerciseLayout = false;
  // The word box Dropper1's text colour.
  quint32 wordBoxColor = 0;
  // The scrolling strip MsgScroller: shown (and on top), enabled, moving, its text colour.
  bool stripVisible = false;
  bool stripEnabled = false;
  bool stripScroll = false;
  quint32 stripColor = 0;

  bool operator==(const CopyingView&) const = default;
};

class CopyingHost {
 public:
  virtual ~CopyingHost() = default;

  // Shows the view: the controls whose part of it changed since `before`.
  virtual void render(const CopyingView& view, const CopyingView& before) = 0;

  // ---- word box Dropper1 ----
  virtual void clearWordBox() = 0;
  // Enabled, visible and focused.
  virtual void focusWordBox() = 0;

  // ---- the word material's vowel modes (the vowel boxes K and L come to the mode as
  // vowelBoxesChanged) ----
  virtual bool kurzVokalMode() const = 0;
  virtual bool langVokalMode() const = 0;
  virtual void setVowelModes(bool kurz, bool lang) = 0;

  // ---- word list, dictionary view, word finder ----
  virtual void setWordListVisible(bool visible) = 0;
  // Directly above the tool bar, and visible.
  virtual void showWordListAboveToolBar() = 0;
  // Closes the dictionary view when it is shown (a left press of the dictionary button).
  virtual void closeDictionaryView() = 0;
  // Opens the word finder for the copying exercise (its "Abschreiben: Alle Wörter" button
  // shown, the other one captioned "Abschreiben: Ausgewählte Wörter", the stem game's
  // insertion off) and waits until it closes.
  virtual void openWordFinderForCopying() = 0;

  // ---- other subsystems ----
  // A word game runs (its typing phase included).
  virtual bool gameRunning() const = 0;
  virtual void CreateMenus() = 0;
  // The board's tiles in collection order.
  virtual std::vector<words::TileText> tiles() const = 0;
  // The stem tiles on the canvas (the stem kind button's count).
  virtual int stemTileCount() const = 0;
  virtual void EraseSpecifiedTilvex(const QString& word) = 0;
  // The stem list the word material was asked for last.
  virtual QString stemListPath() const = 0;
};

}  // namespace kv
