#pragma once
// The finder's random picks, free of widgets: marking a number of random entries of a list,
// and marking random found words that pass the prefix and suffix conditions.
#include "platform/random.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv::finder {

// A pick gives up at this many failed draws.
constexpr int kMaxFailedDraws = 500;

// The number of picks a number box asks for: the number its text begins with, rounded half
// to even; 0 when it begins with none. Negative numbers make no picks.
int pickCount(const QString& boxText);

// Marks of a list of `count` entries after `picks` picks: each pick marks an entry not yet
// marked in this run, drawing again after a hit on a marked one, and gives up at its 500th
// failed draw.
std::vector<char> pickEntries(int count, int picks, IRandom& random);

// The word pick, one draw at a time so that its owner can let the learner stop it between
// two draws. A drawn word is taken when it is not yet taken in this run and `accept` allows
// it; a pick ends with the word taken or at its 500th failed draw. A stop ends the whole run
// before its next draw, keeping the words taken so far.
class WordPick {
 public:
  WordPick(QStringList words, int picks, std::function<bool(const QString&)> accept, IRandom& random);
  // One draw; true when the run is over (every pick made, or stopped).
  bool draw();
  void stop() { stopped_ = true; }
  // The words taken so far, one mark for each word.
  const std::vector<char>& taken() const { return taken_; }

 private:
  QStringList words_;
  int picksLeft_;
  std::function<bool(const QString&)> accept_;
  IRandom& random_;
  std::vector<char> taken_;
  int failed_ = 0;
  bool stopped_ = false;
};

}  // namespace kv::finder
