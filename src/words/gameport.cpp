#include "words/gameport.h"

namespace kv {
namespace {

class NoGames final : public GamePort {
 public:
  bool running() const override { return false; }
  bool kurzVokalGame() const override { return false; }
  bool langVokalGame() const override { return false; }
  void Check3_MouseDown(int, int) override {}
  void setGameMinutes(int) override {}
  void setPreparationMinutes(int) override {}
  void setGameLevel(int level) override { level_ = level; }
  int gameLevel() const override { return level_; }
  void wordCollected(const QString&) override {}

 private:
  int level_ = 3;
};

}  // namespace

GamePort& gamesNone() {
  static NoGames none;
  return none;
}

}  // namespace kv
