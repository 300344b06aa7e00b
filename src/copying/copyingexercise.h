#pragma once
// The copying exercise: its button, the preparation of its words (from the word list, its
// short- or long-vowel words, real or made-up words built from the canvas tiles), the step
// after every right word, its end, the strip's place and its drag, and the word generators
// the stem game borrows. It owns the copying flags.
#include "canvas/menucommands.h"
#include "copying/copyinghost.h"
#include "copying/generators.h"
#include "words/copyingport.h"
#include "copying/msgscroller.h"
#include "platform/steppedwork.h"

#include <QObject>
#include <functional>
#include <optional>
#include <QPointer>
#include <QStringList>

namespace kv {

struct WordsState;
enum class Setting : int;

struct CopyingState {
  bool RetypeRunning = false;
  bool RetypeUserWords = false;
  bool RetypeRndWords = false;
  bool RetypePseudoWords = false;
  bool RetypeSelectedWords = false;
  // The learner's word list as it was when an exercise began to take words off it (the
  // word-list modes, and the real-word mode, which replaces it); every end of the exercise
  // gives it back. Empty while no exercise holds the list.
  std::optional<QStringList> RetypeWordColl;
};

class CopyingExercise : public QObject, public CopyingPort {
  Q_OBJECT
 public:
  // The strip belongs to the window; the exercise fills it and handles its events. `words` is
  // the word material it copies from and generates into (the learner's word list among it).
  CopyingExercise(CopyingHost& host, WordsState& words, MsgScroller* strip, QObject* parent = nullptr);
  // The window goes: a running exercise gives the word list back.
  ~CopyingExercise() override;

  // ---- CopyingPort ----
  bool running() const override { return st_.RetypeRunning; }
  bool preparing() const override { return preparing_ || generating_; }
  bool pseudoWords() const override { return st_.RetypePseudoWords; }
  bool userWords() const override { return st_.RetypeUserWords; }
  bool rndWords() const override { return st_.RetypeRndWords; }
  bool selectedWords() const override { return st_.RetypeSelectedWords; }
  void setSelectedWords(bool on) override { st_.RetypeSelectedWords = on; }
  void FillScroller(const QString& word, const QString& kind) override;
  void setScrollerEnabled(bool on) override;
  void setScrollerScroll(bool on) override;
  int scrollerCount() const override;
  void scrollerClear() override;
  void scrollerAddItem(const QString& text, const QString& key, int index) override;
  void setScrollerAllowPan(bool on) override;
  void setScrollerToolTip(const QString& tip) override;
  void setScrollerSpeed(int pixels) override;
  void startCopying(CopySource source) override;
  void stopCopying() override;
  void EscPressed() override;
  void copyWordListFromDictionaryView() override;
  void chooseWordsToCopy() override;
  void RetypeWithChoosenTilvex(const QStringList& chosen) override;
  // The canvas main menu's entries "Wörterliste", "Wörterbuch" and "Unsinnswörter" of
  // "Abschreiben" ("Ausgewählte Wörter" opens the word finder, which belongs to the finder).
  void menuCopyWordList();
  void menuCopyDictionary();
  void menuCopyMadeUpWords();
  // The rows of "Abschreiben": these three, and the dictionary's narrowed copies of the menu
  // as built, which run nothing. Without an exercise the rows show and run nothing.
  static std::vector<CommandRow> commandRows(QPointer<CopyingExercise> ex);
  // The source of "Abschreiben" that is on by the menu's flags, the first of word list (0),
  // dictionary (1), made-up words (2) and selected words (3); -1 when none is.
  static int menuSourceOn(const MenuFlags& f);
  // The row of source i in "Abschreiben" (0 word list, 1 dictionary, 2 made-up words, 3 the
  // finder's words), without its run: when the submenu opens, the source that is on is ticked
  // and the others wait.
  static CommandRow sourceRow(int i, const char* key, const char* caption, const char* hint);
  void MakePseudoWordsForSarnol(int count, GenerationView& view) override;
  void MakeWordsForSarnol(int count, GenerationView& view) override;
  void MakeMorphemScramble(int count, GenerationView& view) override;
  void MakeLetterMix(int count, int targetLength, GenerationView& view) override;

  // ---- the main window's procedures ----
  // A press of the copying button Check4 (button 1 left, 2 right; shift 1 Shift, 2 Ctrl,
  // 4 Alt): it starts from the source the press chooses or stops what runs.
  void copyButtonPressed(int button, int shift);
  void StartTheRetyping(const QString& mode);
  void StopTheRetyping();
  void PlaceTheMsgScroller();
  // The generators of the exercise. They run in steps from the event loop; `then` runs
  // once they have ended (at once for a count that is refused).
  void MakeDummyWordsInDic(int count, const std::function<void()>& then);
  void MakePseudoWordsJorvek(int count, const std::function<void()>& then);
  // The strip's events.
  void MsgScroller_MouseDown(int button, int shift, double x, double y);
  void MsgScroller_MouseMove(int button, int shift, double x, double y);
  void MsgScroller_MouseUp(int button, int shift, double x, double y);
  void MsgScroller_HotSpotClick(int index);

  CopyingState& state() { return st_; }
  const CopyingState& state() const { return st_; }
  MsgScroller* strip() const { return strip_; }
  bool scrollerDragging() const { return dragging_; }

  // The count a setting asks for, or -1 after telling the learner that it is no count.
  static int RequestedCount(Setting setting);

 private:
  enum class WordListMode { User, Kurz, Lang };
  // The copying button's press as its mouse-down handler took it.
  void Check4_MouseDown(int button, int shift);
  void startFromWordList(WordListMode mode);
  // One word of the learner's list onto the strip; true when none is left or a stop was asked.
  bool prepareNextWord(WordListMode mode);
  void finishWordList(WordListMode mode);
  void startRealWords();
  // The real words made (or not: `generated` false when no count was given) go on the strip.
  void showRealWords(bool generated);
  void startMadeUpWords();
  // The end of a generated exercise that got no words: the bar hidden, the exercise off.
  void giveUpGenerated();
  // The start of one that got them: the words on the strip in `colour` (and the word box
  // too), the bar counting them as "<n>`what`", the word box ready.
  void showGenerated(const words::WordSet& words, quint32 colour, const QString& one, const QString& many);
  void readVowelBoxes();
  void clearSources(bool vowelModesToo);
  // The opening of the exercise's own generations: no stop requested, the busy pointer, the
  // tool bar off and the bar at "Bitte warten..."; the output list and the strip emptied.
  void beginExerciseGeneration(int count, words::WordSet& output);
  // Runs an exercise generation in steps; `done` gets how it ended.
  void runGeneration(copying::Generation generation, std::function<void(const copying::GenerationResult&)> done);
  // The exercise's side of a generation: its "X", the bar's caption (the count and `what`).
  copying::GenerationControl exerciseControl(const QString& one, const QString& many);
  // The frame of a stem-game generation: no stop requested, the busy pointer and the bar at
  // "Bitte warten..." first; then the output and the work lists emptied and filled from the
  // canvas by `fill`, and the stop label shown while `generate` runs.
  copying::GenerationResult generateForStemGame(
      GenerationView& view, int barMax, words::WordSet& output, const std::function<void(copying::WorkLists&)>& fill,
      const std::function<copying::GenerationResult(copying::WorkLists&)>& generate);
  // The close the real-word, scramble and letter-mix generations share: `whenComplete` runs
  // after a run that was not stopped; a stopped run ends the exercise the button started.
  void finishForStemGame(GenerationView& view, int barMax, const copying::GenerationResult& r,
                         const std::function<void()>& whenComplete = {});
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
  QPointer<MsgScroller> strip_;
  CopyingState st_;
  bool preparing_ = false;
  bool generating_ = false;
  // The preparation's steps: the words of the learner's list still to look at, or the
  // generation that runs.
  SteppedWork work_;
  QStringList pending_;
  qsizetype next_ = 0;
  std::optional<copying::Generation> generation_;
  bool dragging_ = false;
  int dragStartX_ = 0, dragStartY_ = 0;
};

}  // namespace kv
