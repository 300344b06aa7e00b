/*
 * Stands in for the games: none runs, and every command does nothing.
 */
#include "words/gameport.h"

namespace kv {
namespace {

class NoGames final : public GamePort {
 public:
  bool running() const override { return false; }
  void startOrStopGame() override {}
};

}  // namespace

GamePort& gamesNone() {
  static NoGames none;
  return none;
}

}  // namespace kv
