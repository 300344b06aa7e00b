#include "words/gameport.h"

namespace kv {
namespace {

class NoGames final : public GamePort {
 public:
  bool running() const override { return false; }
  void startOrStopGame() override {}
  void setGameMinutes(int) override {}
  void setPreparationMinutes(int) override {}
  void setGameLevel(int) override {}
};

}  // namespace

GamePort& gamesNone() {
  static NoGames none;
  return none;
}

}  // namespace kv
