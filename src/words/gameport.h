#pragma once
// What the rest of the program may ask of the word game, the memory game and their best
// lists. The games implement it (games/games.h); the main window's wiring hands it to the
// callers. Until the games are attached the callers use gamesNone(): no game runs and every
// command does nothing.
#include <QString>

namespace kv {

class GamePort {
 public:
  virtual ~GamePort() = default;

  // GameRunning.
  virtual bool running() const = 0;

  // The game button's left press: starts a game at the chosen level, or stops the running one.
  virtual void startOrStopGame() = 0;
  // Sets the learner's word list aside for the game about to start, before the start's own
  // steps (a vowel mode entered) change it; the game's end gives it back. Nothing while a
  // game runs.
  virtual void keepLearnersWordList() {}
  // A right word checked during the game: the game files it once among its collected words
  // and shows their count. Nothing while no game runs.
  virtual void wordCollected(const QString& word) { (void)word; }

  // Best lists of the word game and the vowel game (the main window's loading reads the word
  // game's; the options dialog resets both and the memory lists with "ALL").
  virtual void ReadScores() {}
  virtual void ReadScoresVokal() {}
  virtual void ResetScores() {}
  virtual void ResetScoresVokal() {}
  virtual void ResetMemoryVelgrin(const QString& kind) { (void)kind; }
};

// The stand-in used while no game is attached.
GamePort& gamesNone();

}  // namespace kv
