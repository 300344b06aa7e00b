#pragma once
// The word finder as the rest of the program sees it: opens FinderDialog in one of its two
// states, and once the window is gone carries out the hand-over the learner chose. Also the
// canvas menu's "Abschreiben" > "Ausgewählte Wörter" (key 1608).
#include "finder/finderport.h"

namespace kv {

// The state the finder owns.
struct FinderState {
  // The finder was opened by the stem game to insert words into it.
  bool InsertIntoStemGame = false;
};

class Finder : public FinderPort {
 public:
  explicit Finder(FinderHost& host) : host_(host) {}

  void openForCopying(QWidget* owner) override;
  void openForStemGame(QWidget* owner, std::function<void()> takeWords) override;
  bool insertIntoStemGame() const override;
  void setInsertIntoStemGame(bool on) override;

  // Key 1608 of the canvas main menu. While the entry carries its tick (RetypeSelectedWords)
  // it stops the running exercise with a left press of the copying button; otherwise, unless
  // a vowel mode is on, it makes the finder the exercise's source, closes the word list or
  // the dictionary view and opens the finder for copying.
  void MainMenu1608(QWidget* owner);

 private:
  void open(QWidget* owner, bool forStemGame, const std::function<void()>& takeWords);
  FinderHost& host_;
  FinderState state_;
  bool open_ = false;
};

}  // namespace kv
