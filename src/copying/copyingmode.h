#pragma once
// The copying exercise as a mode of its own, without widgets: the copying button's presses,
// the preparation of its words (from the word list, its short- or long-vowel words, real or
// made-up words built from the canvas tiles) in steps from the event loop, the step after
// every right word, its end. It owns the copying flags, its state and its stop request. What the window shows of it is
// one CopyingView, handed on with viewChanged; the strip's words go into the strip's own list (CopyingStrip).
#include "copying/copyinghost.h"
#include "platform/steppedwork.h"
#include "words/copyingport.h"
#include "words/generators.h"
#include "words/keptwordlist.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

struct WordsState;
enum class Setting : int;

// The copying flags besides RetypeRunning, which is the mode's state (not Off).
struct CopyingState {
  bool RetypeUserWords = false;
  bool RetypeRndWords = false;
  bool RetypePseudoWords = false;
  bool RetypeSelectedWords = false;
  // The learner's word list as it was when an exercise began to take words off it (the
  // word-list modes, and the real-word mode, which replaces it); every end of the exercise
  // gives it back. Empty while no exercise holds the list.
  words::KeptWordList RetypeWordColl;
};

// The strip's list of words and its saved properties (the window's MsgScroller).
class CopyingStrip {
 public:
  virtual ~CopyingStrip() = default;
  virtual int count() const = 0;
  virtual void clear() = 0;
  // Positions count from 1; the strip's own insertion rule applies.
  virtual void addItem(const QString& text, const QString& key, int index) = 0;
  // Puts the strip where the settings want it before it shows.
  virtual void place() = 0;
  virtual void setAllowPan(bool on) = 0;
  virtual void setToolTip(const QString& tip) = 0;
  virtual void setScrollSpeed(int pixels) = 0;
};

class CopyingMode : public QObject, public CopyingPort {
  Q_OBJECT
 public:
  // Off: no exercise. Preparing: its words are prepared or generated (a press of the copying
  // button, "X" or Esc asks to stop). Running: the words are on the strip and the learner
  // copies.
  enum class State { Off, Preparing, Running };

  CopyingMode(CopyingHost& host, WordsState& words, CopyingStrip& strip, QObject* parent = nullptr);
  // The window goes: a running exercise gives the word list back.
  ~CopyingMode() override;

  State state() const { return state_; }
  const CopyingView& view() const { return view_; }

  // ---- CopyingPort ----
  bool running() const override { return state() != State::Off; }
  bool preparing() const override { return state() == State::Preparing; }
  bool pseudoWords() const override { return st_.RetypePseudoWords; }
  bool userWords() const override { return st_.RetypeUserWords; }
  bool rndWords() const override { return st_.RetypeRndWords; }
  bool selectedWords() const override { return st_.RetypeSelectedWords; }
  void setSelectedWords(bool on) override { st_.RetypeSelectedWords = on; }
  void FillScroller(const QString& word, const QString& kind) override;
  void setScrollerEnabled(bool on) override;
  void setScrollerScroll(bool on) override;
  void wordListChanged(bool wordAdded) override;
  void clearStrip() override;
  void setScrollerAllowPan(bool on) override;
  void setScrollerToolTip(const QString& tip) override;
  void setScrollerSpeed(int pixels) override;
  void startCopying(CopySource source) override;
  void stopCopying() override;
  void EscPressed() override;
  void copyWordListFromDictionaryView() override;
  void chooseWordsToCopy() override;
  void RetypeWithChoosenTilvex(const QStringList& chosen) override;
  void stopClicked() override;
  void stemGameGenerationStopped(bool madeUpWords) override;

  // The vowel boxes ChkVokal(0) (short vowels) and ChkVokal(1) (long vowels) were ticked or
  // unticked: a press of the copying button reads them.
  void vowelBoxesChanged(bool kurz, bool lang);
  // A press of the copying button Check4 (button 1 left, 2 right; shift 1 Shift, 2 Ctrl,
  // 4 Alt): it starts from the source the press chooses or stops what runs.
  void copyButtonPressed(int button, int shift);
  // The canvas main menu's entries "Wörterliste", "Wörterbuch" and "Unsinnswörter" of
  // "Abschreiben" ("Ausgewählte Wörter" opens the word finder, which belongs to the finder).
  void menuCopyWordList();
  void menuCopyDictionary();
  void menuCopyMadeUpWords();

  // The count a setting asks for, or -1 after telling the learner that it is no count.
  static int RequestedCount(Setting setting);

 signals:
  void viewChanged(const kv::CopyingView& view);
  // The presses the exercise makes; the window carries each out with the control's own action.
  // The normal drag mode Option1(1), at the exercise's start and end.
  void normalDragModePressed();
  // Both vowel boxes unset, at the exercise's end; their value change applies the vowel modes
  // as a click's does.
  void vowelBoxesUnset();

 private:
  enum class WordListMode { User, Kurz, Lang };
  class Progress;
  // The generations' progress bar and stop request, made on first use.
  ProgressSink* progressSink();
  void setState(State s) { state_ = s; }
  // The words are prepared: the exercise runs (unless a stopped end has switched it off).
  void endPreparing();
  // Hands the view on when it changed since it was handed on last.
  void publish();
  // Publishes at the end of an operation, whichever way it returns.
  struct Publishing {
    CopyingMode& mode;
    ~Publishing() { mode.publish(); }
  };
  // A press of the copying button (its mouse-down, Check4_MouseDown), whichever way it came:
  // the button itself, a start or stop by name, a menu entry, Esc.
  void pressCopyButton(int button, int shift);
  void StartTheRetyping(const QString& mode);
  void StopTheRetyping();
  void startFromWordList(WordListMode mode);
  // One word of the learner's list onto the strip; true when none is left or a stop was asked.
  bool prepareNextWord(WordListMode mode);
  void finishWordList(WordListMode mode);
  void startRealWords();
  // The real words made (or not: `generated` false when no count was given) go on the strip.
  void showRealWords(bool generated);
  void startMadeUpWords();
  // The generators of the exercise. They run in steps from the event loop; `then` runs
  // once they have ended (at once for a count that is refused).
  void MakeDummyWordsInDic(int count, const std::function<void()>& then);
  void MakePseudoWordsJorvek(int count, const std::function<void()>& then);
  // The end of a generated exercise that got no words: the bar hidden, the exercise off.
  void giveUpGenerated();
  // The start of one that got them: the words on the strip in `colour` (and the word box
  // too), the bar counting them as "<n>`what`", the word box ready.
  void showGenerated(const words::WordSet& words, quint32 colour, const QString& one, const QString& many);
  void readVowelBoxes();
  void clearSources(bool vowelModesToo);
  // The opening of the exercise's own generations: no stop requested, the busy pointer, the
  // tool bar off and the bar at "Bitte warten..."; the strip emptied.
  void beginExerciseGeneration(int count);
  // Runs the generation of `what` from the canvas tiles in steps, with its "X" shown; `done`
  // gets how it ended (cut short by `work_.cancel()` counts as stopped).
  void runGeneration(words::Generated what, int count, std::function<void(const words::GenerationResult&)> done);
  void flipRunning();
  // The press that switches the exercise off: the sources cleared, the learner's list given
  // back, the word box emptied and the window put back.
  void switchOff();
  bool gameHoldsTheButton() const;
  void onlySource(bool& source);
  void chooseSourceFromMenu(bool& source, int shift);
  void keepWordList();
  void giveBackWordList();
  void lockButtons(bool generatorMode);
  void prepareProgress();
  void setProgress(int max, int value);
  // The tool bar of a running exercise (true) or the resting one; either way the normal drag
  // mode is pressed.
  void exerciseLayout(bool running);
  void cancelWordList();
  void showStrip();
  void ready(bool wordListMode);
  void endExercise(const QString& kind);
  bool acceptCount(int count) const;
  // `n` chosen words can start an exercise: not none, not too many (else the learner is
  // told why not).
  bool chosenWordsFit(int n) const;

  CopyingHost& host_;
  WordsState& words_;
  CopyingStrip& strip_;
  CopyingState st_;
  State state_ = State::Off;
  // "X", Esc or the copying button asked the preparation to stop; read before every step.
  bool stopRequested_ = false;
  bool vowelBoxes_[2] = {false, false};
  CopyingView view_;
  CopyingView published_;
  std::unique_ptr<Progress> progress_;
  // The preparation's steps: the words of the learner's list still to look at, or the
  // generation that runs.
  SteppedWork work_{this};
  QStringList pending_;
  qsizetype next_ = 0;
  std::optional<words::Generation> generation_;
};

}  // namespace kv
