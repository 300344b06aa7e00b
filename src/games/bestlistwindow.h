#pragma once
// The best-list window of the timed games: ten rows of name and score, the title label, the
// encouragement line and "OK"; Return and Esc close it as "OK" does. It has no close box and
// stays loaded between showings.
#include "games/bestlistfile.h"
#include "games/gamewidgets.h"

class QPushButton;

namespace kv::games {

class BestListWindow : public GradientDialog {  // frmHighScore
  Q_OBJECT
 public:
  explicit BestListWindow(QWidget* parent = nullptr);
  // The one window of the run (created at its first use).
  static BestListWindow* instance();

  // Fills every row, the encouragement line, the title and the caption.
  void fill(const HighScoreView& view);

  QLabel* placeNumber(int place) const { return numbers_[place - 1]; }  // "1." ... "10."
  QLabel* lblName(int place) const { return names_[place - 1]; }
  QLabel* lblScore(int place) const { return scores_[place - 1]; }
  QLabel* lblEncourage() const { return encourage_; }
  QLabel* titleLabel() const { return title_; }  // Label2
  QPushButton* cmdOK() const { return ok_; }

 protected:
  // Esc (and a close the window manager asks for) ends it as "OK" does: it only shows a list.
  void reject() override { done(0); }

 private:
  QLabel* numbers_[ScoreList::Places];
  QLabel* names_[ScoreList::Places];
  QLabel* scores_[ScoreList::Places];
  QLabel* encourage_;
  QLabel* title_;
  QPushButton* ok_;
};

}  // namespace kv::games
