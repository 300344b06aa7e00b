#pragma once
// The stem game's state, kept by the StemGame object: whether its timed game runs, the
// learner's request to stop a word generation, and its best list as read last.
#include "stemgame/bestlist.h"

namespace kv::stemgame {

struct StemGameState {
  bool StemGameRunning = false;
  bool StemGameAbortRequested = false;
  BestList Stamm = DefaultBestList();  // StammNames, StammScores
};

}  // namespace kv::stemgame
