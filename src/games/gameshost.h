#pragma once
// What the word game needs of the window around it. The main window implements it; tests
// fake it. The controls are named by the names the main window gives them ("Command2",
// "Text1", "Option1(0)" ...): the host looks them up on its own window, the game never does.
//
// Named controls the game switches: Check4, Option2(0..2), Command2..Command6, Dropper1,
// Text1, Check1, Check2, Label1, Label3, Label6, Option1(0), Option1(1), ChkVokal(0..1),
// CorrectWordList.
#include <QList>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace kv {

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

  // --- named controls ---
  virtual void setVisible(const QString& control, bool visible) = 0;
  virtual void setEnabled(const QString& control, bool enabled) = 0;
  virtual bool isVisible(const QString& control) const = 0;
  virtual void setToolTip(const QString& control, const QString& tip) = 0;
  virtual void setCaption(const QString& control, const QString& caption) = 0;
  virtual void focus(const QString& control) = 0;
  // Moves a control of the window (the word list, the word hint box) to a point.
  virtual void move(const QString& control, const QPoint& topLeft) = 0;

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
  // The read-only word hint box TxtWordHint.
  virtual void setWordHint(const QString& text) = 0;
  virtual QString wordHint() const = 0;
  virtual QSize wordHintSize() const = 0;
  // Centres a control on the free screen area above the tool bar.
  virtual void centerOnFreeSpace(const QString& control) = 0;
};

}  // namespace kv
