#pragma once
// The memory game without its window: the word parts of a kind, the 18 texts of a game, the
// deal of 36 cards and the rules of a turn.
#include "games/memorykinds.h"
#include "platform/random.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kv::games {

constexpr int MemoryCards = 36;
constexpr int MemoryPairs = 18;

// The entries of a kind's list file: trimmed, non-empty lines in file order, duplicates kept.
// A stem list of 18 entries or fewer is filled up with marked copies ("lauf2") of its first
// lines up to 19 entries. `missing` is set when the file cannot be read.
QStringList LoadMorphemeEntries(const MemoryKind& kind, const QString& path, bool* missing = nullptr);

// The fewest stem lines a game can be made of: filling up gives each line at most one copy, so
// 9 lines and their copies are the 18 entries a game draws; 8 lines give only 16.
constexpr int MemoryFewestStems = (MemoryPairs + 1) / 2;

// Why a list cannot give a game ("" when it can): fewer entries than the 18 a game draws, that
// is a prefix or suffix list of fewer than 18 lines or a stem list of fewer than
// MemoryFewestStems lines, which filling up cannot bring to 18.
QString MemoryListRefusal(const MemoryKind& kind, const QStringList& entries, const QString& path);

// 18 different entries drawn with equal chance, returned in list order.
QStringList PickRandomMorphemes(const QStringList& entries, IRandom& random);

// Pair id (1..18) of each card; every id twice. Each card draws Int(r × 18) + 1 until it
// draws an id dealt fewer than two times; after a run of useless draws the rest is dealt in
// order, so a stuck random source cannot hang the deal.
std::array<int, MemoryCards> DealCards(IRandom& random);

// What a card shows: its text and the mark, the last character when it is a digit 1..9
// (every occurrence of that digit leaves the text).
struct CardFace {
  QString text;
  QString mark;
  bool operator==(const CardFace&) const = default;
};
CardFace FaceOf(const QString& pairText);

class MemoryBoard {
 public:
  enum class State { Hidden, Open, Matched };
  enum class Click {
    Ignored,      // nothing happens (disabled, the open card itself, a matched card first)
    FirstOpened,  // the first card of a turn is shown
    Counted,      // counted, nothing else (a matched card as the second card)
    Mismatch,     // two different cards open: every card disabled until the turn-back
    Match,        // a pair found
    GameOver,     // the 18th pair found
  };

  void deal(const QStringList& pairTexts, const std::array<int, MemoryCards>& pairIds);
  Click click(int index);
  // The turn-back after a mismatch: both cards hidden, every hidden card usable again.
  void turnBack();
  void resetTurn();

  State state(int i) const { return cards_[size_t(i)].state; }
  bool enabled(int i) const { return cards_[size_t(i)].enabled; }
  CardFace face(int i) const;
  int clicks() const { return clicks_; }
  int firstCard() const { return first_; }
  bool dealt() const { return dealt_; }
  void resetCounts() {
    clicks_ = 0;
    pairsFound_ = 0;
  }

 private:
  void setAllEnabled(bool on);
  struct Card {
    int pair = 0;
    State state = State::Hidden;
    bool enabled = false;
  };
  std::array<Card, MemoryCards> cards_{};
  QStringList texts_;
  bool cardOpen_ = false;
  int first_ = -1;
  int second_ = -1;
  int clicks_ = 0;
  int pairsFound_ = 0;
  bool dealt_ = false;
};

}  // namespace kv::games
