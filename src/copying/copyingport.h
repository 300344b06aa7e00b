#pragma once
// What the rest of the program may ask of the copying exercise. The exercise implements it;
// the main window's wiring hands it to the callers. Until an exercise is attached the callers
// use copyingNone(): nothing runs and every command does nothing.
#include <QString>

namespace kv {

class CopyingPort {
 public:
  virtual ~CopyingPort() = default;

  // RetypeRunning: an exercise is prepared or runs.
  virtual bool running() const = 0;
  // Words are being prepared (the generators or the word-list preparation are busy).
  virtual bool preparing() const = 0;
  // RetypePseudoWords: the running exercise copies made-up words (the word check then checks
  // against the made-up words).
  virtual bool pseudoWords() const = 0;

  // The step after a right word while an exercise runs (kind "CORRECT_WORDS", "KURZVOKAL",
  // "LANGVOKAL" or "PSEUDO_WORDS").
  virtual void FillScroller(const QString& word, const QString& kind) = 0;

  // The scrolling line MsgScroller.
  virtual void setScrollerEnabled(bool on) = 0;
  virtual void setScrollerScroll(bool on) = 0;
  virtual int scrollerCount() const = 0;
  virtual void scrollerClear() = 0;
  virtual void scrollerAddItem(const QString& text, const QString& key, int index) = 0;
  // Its saved properties, pushed by the settings.
  virtual void setScrollerAllowPan(bool on) = 0;
  virtual void setScrollerToolTip(const QString& tip) = 0;
  virtual void setScrollerSpeed(int pixels) = 0;

  // The copying button's press (button 1 left, 2 right; shift as the mouse event gives it).
  virtual void Check4_MouseDown(int button, int shift) = 0;
  // The dictionary view's two copying entries.
  virtual void mnuStartRetypeFromList_Click() = 0;
  virtual void mnuAddTilvexToRetypeList_Click() = 0;
  // Starts the exercise on the word list filled by the word finder.
  virtual void RetypeWithChoosenTilvex() = 0;
};

// The stand-in used while no exercise is attached.
CopyingPort& copyingNone();

}  // namespace kv
