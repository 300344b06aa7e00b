#pragma once
// What the stem game needs of the program around it: the canvas's stem count and tiles (its
// word generations, GenerationHost), the word finder in its stem-game state, the main window's vowel
// boxes and the copying exercise's scrolling line, and the shared best-list window with its
// name prompt.
// The word sets and their paths come from the WordsState the game is made with, the settings
// from the settings area.
//
// The main window's wiring implements it with the real subsystems; tests fake it.
#include "words/generators.h"

#include <QString>
#include <array>
#include <vector>

namespace kv::stemgame {

// What a word generation of the stem game needs of the program: the tiles on the canvas it
// builds from, whether the copying exercise is preparing its words (it works on the same
// lists of the word material: no generation starts meanwhile), the copying exercise's
// scrolling line (made-up words empty it) and the stopped end the generators share with the
// exercise.
class GenerationHost {
 public:
  virtual ~GenerationHost() = default;
  virtual std::vector<words::TileText> canvasTiles() const = 0;
  virtual bool copyingPrepares() const { return false; }
  virtual void scrollerClear() = 0;
  virtual void generationStopped(bool /*madeUpWords*/) {}
};

// One showing of the shared best-list window BestListWindow.
struct BestListShow {
  QString caption;  // "Bestenliste - Sarnol"
  QString title;    // Label2: "Sarnol"
  std::array<QString, 10> names;
  std::array<QString, 10> scores;
  QString encouragement;  // lblEncourage; "" for none
};

class StemGameHost : public GenerationHost {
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

  // The shared best-list window, modal; and the name prompt EnterNameDialog with its caption,
  // answering the typed name ("" when none was typed).
  virtual void showBestList(const BestListShow& show) = 0;
  virtual QString askWinnerName(const QString& caption) = 0;
};

}  // namespace kv::stemgame
