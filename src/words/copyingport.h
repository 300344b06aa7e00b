#pragma once
// What the rest of the program may ask of the copying exercise. Its mode implements it
// (CopyingMode, copying/copyingmode.h), which the window's CopyingExercise owns; the main
// window's wiring hands it to the callers. Until an exercise is attached the callers use
// copyingNone(): nothing runs and every command does nothing.
#include <QString>
#include <QStringList>

namespace kv {

// Where the words of an exercise come from, as the copying button's presses choose them: the
// learner's word list (a left press; its short- or long-vowel words while a vowel box is set),
// real words made from the canvas tiles (a right press) or made-up words from them (Shift and a
// right press).
enum class CopySource { WordList, RealWords, MadeUpWords };

class CopyingPort {
 public:
  virtual ~CopyingPort() = default;

  // RetypeRunning: an exercise is prepared or runs.
  virtual bool running() const = 0;
  // Words are being prepared (the exercise's generations or its word-list preparation run).
  virtual bool preparing() const = 0;
  // RetypePseudoWords: the running exercise copies made-up words (the word check then checks
  // against the made-up words).
  virtual bool pseudoWords() const = 0;
  // RetypeUserWords, RetypeRndWords, RetypeSelectedWords: the other sources (the menus tick
  // them). The word finder's cancel and the menu entry that opens it set the last one.
  virtual bool userWords() const { return false; }
  virtual bool rndWords() const { return false; }
  virtual bool selectedWords() const { return false; }
  virtual void setSelectedWords(bool) {}

  // The step after a right word while an exercise runs (kind "CORRECT_WORDS", "KURZVOKAL",
  // "LANGVOKAL" or "PSEUDO_WORDS").
  virtual void FillScroller(const QString& word, const QString& kind) = 0;

  // The scrolling line MsgScroller.
  virtual void setScrollerEnabled(bool on) = 0;
  virtual void setScrollerScroll(bool on) = 0;
  // The learner's word list changed: the strip shows its words anew, after a word added or
  // edited always, after a removal (or the list emptied) only while it holds words.
  virtual void wordListChanged(bool wordAdded) = 0;
  // The stem game's made-up words empty the strip.
  virtual void clearStrip() = 0;
  // Its saved properties, pushed by the settings.
  virtual void setScrollerAllowPan(bool on) = 0;
  virtual void setScrollerToolTip(const QString& tip) = 0;
  virtual void setScrollerSpeed(int pixels) = 0;

  // Starts an exercise from `source` as the copying button's press for it does; nothing while
  // one runs or is prepared.
  virtual void startCopying(CopySource source) = 0;
  // Ends a running exercise (the learner's list comes back) or asks its preparation to stop.
  virtual void stopCopying() = 0;
  // The "X" of a preparation (Label4) was clicked: the preparation stops before its next step.
  virtual void stopClicked() {}
  // Esc in the main window outside the word box while an exercise runs.
  virtual void EscPressed() {}
  // The dictionary view's two copying entries: the word list copied (mnuStartRetypeFromList),
  // and the word finder opened to choose the words (mnuAddTilvexToRetypeList).
  virtual void copyWordListFromDictionaryView() = 0;
  virtual void chooseWordsToCopy() = 0;
  // Starts the exercise on the words chosen in the word finder. They stand in for the
  // learner's word list until the exercise ends, which gives the learner's list back.
  virtual void RetypeWithChoosenTilvex(const QStringList& chosen) = 0;
  // A word generation of the stem game ended on a stop (the learner's "X" or its window
  // going). Its generators share the exercise's stopped end: after made-up words the word
  // game's buttons come back, after the others the exercise's flags are cleared.
  virtual void stemGameGenerationStopped(bool /*madeUpWords*/) {}
};

// The stand-in used while no exercise is attached.
CopyingPort& copyingNone();

}  // namespace kv
