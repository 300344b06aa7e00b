#pragma once
// What the word game needs of the window around it, said as what the game wants done (lock
// the stem controls, show the word hint, count the collected words). The main window's wiring
// maps each onto its controls; tests fake it. The game never names a control of the window.
#include <QList>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace kv {

struct WordsState;
struct CanvasState;

class GamesHost {
 public:
  virtual ~GamesHost() = default;

  // --- the window ---
  virtual QWidget* window() = 0;  // owner of the game's windows; may be null in tests
  // Lets pending window events run once. False when the window went away meanwhile.
  virtual bool pump() = 0;
  virtual void busyPointer(bool on) = 0;
  // Inner size of the window in pixels, the top of the tool bar Picture1, the left edge of
  // the word list.
  virtual QSize clientSize() const = 0;
  virtual int toolbarTop() const = 0;
  virtual int wordListLeft() const = 0;
  virtual int wordListHeight() const = 0;

  // --- the tool bar during a game ---
  // The counter of the words collected in the running game: shown or hidden, and its text.
  virtual void showCollectedCount(bool visible) = 0;
  virtual void setCollectedCount(const QString& text) = 0;
  // The tips of the game button and of the word check button.
  virtual void setGameButtonTip(const QString& tip) = 0;
  virtual void setCheckButtonTip(const QString& tip) = 0;
  // The word box's check and clear buttons together with the word box.
  virtual void enableWordEntry(bool enabled) = 0;
  // The four buttons beside the word box (check, dictionary view, word list, clear).
  virtual void enableWordBoxButtons(bool enabled) = 0;
  // The dictionary view button and the word list button on their own.
  virtual void enableDictionaryButton(bool enabled) = 0;
  virtual void enableWordListButton(bool enabled) = 0;
  // The word box: enabled, shown and given the focus for typing; enabled alone; emptied.
  virtual void openWordBox() = 0;
  virtual void enableWordBox(bool enabled) = 0;
  virtual void clearWordBox() = 0;
  // The stem count box, its check box and the stem button: shown, and usable together with
  // the count's label.
  virtual void showStemControls(bool visible) = 0;
  virtual void enableStemControls(bool enabled) = 0;
  // The count's label, the "Alle" label and the options button.
  virtual void showToolbarExtras(bool visible) = 0;
  // Both drag-mode buttons shown; the word-check drag mode's button usable.
  virtual void showDragButtons(bool visible) = 0;
  virtual void enableCheckModeButton(bool enabled) = 0;
  virtual void enableCopyButton(bool enabled) = 0;
  virtual void enableLevelButtons(bool enabled) = 0;
  virtual void enableVowelBoxes(bool enabled) = 0;
  // The progress bar the game shares with the copying exercise.
  virtual void showGameProgress(bool visible) = 0;
  // The list of the right words: shown at a point of the window, or hidden.
  virtual void showCorrectWordList(const QPoint& topLeft) = 0;
  virtual void hideCorrectWordList() = 0;

  // --- the game button Check3 ---
  // Its text colour: the desktop's system colour during a game, black otherwise.
  virtual void setGameButtonColour(bool gameColour) = 0;
  virtual void setGameButtonPressed(bool pressed) = 0;
  // The first pressed level button 0..2; -1 when none is pressed.
  virtual int pressedLevelButton() const = 0;
  // Presses Option2(index).
  virtual void pressLevelButton(int index) = 0;

  // --- the drag-mode buttons Option1(0) "Ziehmodus Wortkontrolle", Option1(1) normal ---
  // Pressing one runs their click action (DragCheckMode, filter); unpressing runs nothing.
  virtual void setDragButton(int index, bool pressed) = 0;

  // --- the vowel boxes K (0) and L (1) ---
  virtual bool vowelBox(int index) const = 0;
  // Sets the value from code; a change runs the boxes' click action (ChkVokal_Click).
  virtual void setVowelBox(int index, bool set) = 0;
  virtual void ChkVokal_Click(int index) = 0;
  // The right button on a set box: enters that box's vowel mode.
  virtual void ChkVokal_RightPress(int index) = 0;

  // --- canvas and word lists ---
  // The main window's word material: the game collects its words there, fills the learner's
  // word list with them at the end and takes the stem list's path for the memory game.
  virtual WordsState& words() = 0;
  // The board the games' commands close their changes on.
  virtual CanvasState& board() = 0;
  // The tiles in collection order: text and back colour.
  virtual QList<QPair<QString, quint32>> canvasTiles() const = 0;
  virtual void CanvasUnSelectAllTilvex() = 0;
  virtual void RecallFilter(int kind) = 0;
  // Presses the kind button OptType(3): all kinds are drawn.
  virtual void showAllKinds() = 0;
  // Whether the dictionary view LexiconList is shown, and its button's left press.
  virtual bool lexiconViewVisible() const = 0;
  virtual void Command3_LeftPress() = 0;
  virtual void CreateMenus() = 0;

  // --- neighbours ---
  // The stem game window or the word finder is open (the memory window is the game's own).
  virtual bool sarnolOrChooseOpen() const = 0;
  // The progress bar GameProgress above the tool bar, shared with the copying exercise: its
  // maximum (at least 1; the minimum is 0), its value and the caption drawn on it. Changing
  // the value raises nothing here: the game runs its own value-change step.
  virtual int progressMax() const = 0;
  virtual void setProgressMax(int max) = 0;
  virtual int progressValue() const = 0;
  virtual void setProgressValue(int value) = 0;
  virtual QString progressCaption() const = 0;
  virtual void setProgressCaption(const QString& caption) = 0;
  // The read-only word hint box: its text, its size, shown or hidden, where it stands, or
  // centred on the free screen area above the tool bar.
  virtual void setWordHint(const QString& text) = 0;
  virtual QString wordHint() const = 0;
  virtual QSize wordHintSize() const = 0;
  virtual void showWordHint(bool visible) = 0;
  virtual void moveWordHint(const QPoint& topLeft) = 0;
  virtual void centreWordHint() = 0;
};

}  // namespace kv
