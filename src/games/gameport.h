#pragma once
// What the rest of the program may ask of the word game and the memory game. The games
// implement it; the main window's wiring hands it to the callers. Until the games are
// attached the callers use gamesNone(): no game runs and every command does nothing.
#include <QString>

namespace kv {

class GamePort {
 public:
  virtual ~GamePort() = default;

  // GameRunning, KurzVokalGame, LangVokalGame.
  virtual bool running() const = 0;
  virtual bool kurzVokalGame() const = 0;
  virtual bool langVokalGame() const = 0;

  // The game button's press (button 1 left, 2 right).
  virtual void Check3_MouseDown(int button, int shift) = 0;

  // Shared values the settings push: minutes of a game and of its level-1 preparation, and
  // the level 1..3.
  virtual void setGameMinutes(int minutes) = 0;
  virtual void setPreparationMinutes(int minutes) = 0;
  virtual void setGameLevel(int level) = 0;
  virtual int gameLevel() const = 0;

  // A right word during a game (added once to the collected words, counter shown).
  virtual void wordCollected(const QString& word) = 0;
};

// The stand-in used while no game is attached.
GamePort& gamesNone();

}  // namespace kv
