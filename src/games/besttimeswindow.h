#pragma once
// The memory game's best-list window: places "1" to "10", names and clicks, the message line
// and "OK". "OK" (Return), Esc and the close box close it.
#include "games/gamewidgets.h"
#include "games/memorybestlist.h"

class QPushButton;

namespace kv::games {

class BestTimesWindow : public GradientDialog {  // frmBestTimes
  Q_OBJECT
 public:
  explicit BestTimesWindow(QWidget* parent = nullptr);
  void fill(const MemoryBestList& list, const QString& caption, const QString& message);

  QLabel* placeLabel(int index) const { return numbers_[index]; }  // Label1(index)
  QLabel* lblName(int place) const { return names_[place - 1]; }
  QLabel* lblScore(int place) const { return scores_[place - 1]; }
  QLabel* lblEncourage() const { return encourage_; }
  QPushButton* cmdOK() const { return ok_; }

 private:
  QLabel* numbers_[MemoryBestList::Places];
  QLabel* names_[MemoryBestList::Places];
  QLabel* scores_[MemoryBestList::Places];
  QLabel* encourage_;
  QPushButton* ok_;
};

}  // namespace kv::games
