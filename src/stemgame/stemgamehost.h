#pragma once
// What the stem game needs of the program around it: the canvas's stem count, the four word
// generators (WordGenerators), the word finder in its stem-game state, the main window's vowel
// boxes and the copying exercise's scrolling line, and the shared best-list window with its
// name prompt.
// The word sets and their paths come from the WordsState the game is made with, the settings
// from the settings area.
//
// The main window's wiring implements it with the real subsystems; tests fake it.
#include <QString>
#include <array>
#include <functional>

namespace kv::stemgame {

// What a word generator uses of the stem game window while it works for it: the progress
// bar FillProgress, the "X" label Label9 that stops it, the stop request
// StemGameAbortRequested and the letter-puzzle length in the hidden box Text4. It stays until
// the generation has ended.
class GeneratorView {
 public:
  virtual ~GeneratorView() = default;
  virtual void setProgressVisible(bool on) = 0;
  virtual void setProgressMax(int max) = 0;
  virtual void setProgressValue(int value) = 0;
  virtual void setProgressCaption(const QString& caption) = 0;
  virtual void setStopVisible(bool on) = 0;
  // Set by a click on Label9; the generator clears it when it starts.
  virtual bool abortRequested() const = 0;
  virtual void clearAbort() = 0;
  // Text4 as a number ("23").
  virtual int letterMixLength() const = 0;
};

// The four word generators. Each starts a generation that fills its output list
// (PseudoWordList, or CorrectWordList for the real words) with up to n words in steps from the
// event loop, drives `view` meanwhile, stops when `view` asks it to and calls `ended` once it
// has ended (at once, before it returns, when it cannot start).
class WordGenerators {
 public:
  virtual ~WordGenerators() = default;
  virtual void MakePseudoWordsForSarnol(int n, GeneratorView& view, std::function<void()> ended) = 0;
  virtual void MakeLetterMix(int n, GeneratorView& view, std::function<void()> ended) = 0;
  virtual void MakeMorphemScramble(int n, GeneratorView& view, std::function<void()> ended) = 0;
  virtual void MakeWordsForSarnol(int n, GeneratorView& view, std::function<void()> ended) = 0;
  // Ends the running generation at once, as a stop does (its view goes away): its `ended`
  // runs before this returns.
  virtual void stopGeneration() = 0;
};

// One showing of the shared best-list window frmHighScore.
struct BestListShow {
  QString caption;       // "Bestenliste - Sarnol"
  QString title;         // Label2: "Sarnol"
  std::array<QString, 10> names;
  std::array<QString, 10> scores;
  QString encouragement; // lblEncourage; "" for none
};

class StemGameHost : public WordGenerators {
 public:

  // The number of stem tiles on the canvas (the caption of the kind button OptType(0)).
  virtual int canvasStemCount() const = 0;

  // Shows the word finder modally in its stem-game state (InsertIntoStemGame set, its button
  // Check1 hidden, Check3 reading "Ausgewählte Wörter einfügen"). Its hand-over fills
  // CorrectWordList and presses the stem game's "Einfügen" (StemGame::insertWords) before the
  // finder returns.
  virtual void openWordFinderForStemGame() = 0;

  // Unticks both vowel boxes ChkVokal(0) and ChkVokal(1) of the main window, each running its
  // click handling when its value changes.
  virtual void clearVowelBoxes() = 0;

  // The main window's word list was emptied: the copying exercise's strip follows it.
  virtual void wordListChanged() = 0;

  // The shared best-list window, modal; and the name prompt frmEnterName with its caption,
  // answering the typed name ("" when none was typed).
  virtual void showBestList(const BestListShow& show) = 0;
  virtual QString askWinnerName(const QString& caption) = 0;
};

}  // namespace kv::stemgame
