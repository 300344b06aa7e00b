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

  // GameRunning, KurzVokalGame, LangVokalGame.
  virtual bool running() const = 0;
  virtual bool kurzVokalGame() const = 0;
  virtual bool langVokalGame() const = 0;

  // The game button's press (button 1 left, 2 right).
  virtual void Check3_MouseDown(int button, int shift) = 0;

  // Shared values the settings push: minutes of a game and of its level-1 preparation, and
  // the level 1..3 (which also presses its level button).
  virtual void setGameMinutes(int minutes) = 0;
  virtual void setPreparationMinutes(int minutes) = 0;
  virtual void setGameLevel(int level) = 0;
  virtual int gameLevel() const = 0;

  // A right word during a game (added once to the collected words, counter shown).
  virtual void wordCollected(const QString& word) = 0;

  // Best lists of the word game and the vowel game (the main window's loading reads the word
  // game's; the options dialog resets both and the memory lists with "ALL").
  virtual void ReadScores() {}
  virtual void ReadScoresVokal() {}
  virtual void ResetScores() {}
  virtual void ResetScoresVokal() {}
  virtual void DisplayHighScores(const QString& kind, int points, int words) { (void)kind; (void)points; (void)words; }
  virtual void DisplayHiScoresVokal(const QString& kind, int points, int words) { (void)kind; (void)points; (void)words; }

  // The memory game: opens it for "PREFIX", "TILVEX" or "SUFFIX" (returns when the first
  // game has been dealt); shows a kind's best list; resets one kind or "ALL".
  virtual void MemoryDisplay(const QString& kind) { (void)kind; }
  virtual void ShowBestTimes(const QString& message, const QString& kind) { (void)message; (void)kind; }
  virtual void ResetMemoryVelgrin(const QString& kind) { (void)kind; }
  // The memory window is open (MemSarnolOrChooseIsLoaded asks it).
  virtual bool memoryOpen() const { return false; }

  // The main window closes: timers stop, the memory window closes.
  virtual void shutdown() {}
};

// The stand-in used while no game is attached.
GamePort& gamesNone();

}  // namespace kv
