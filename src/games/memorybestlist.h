#pragma once
// The memory game's best lists in section "MemoryGame" of the settings area: one value per
// card kind, ten entries "clicks,name" joined by "~", the clicks right-aligned in three
// characters, fewest clicks first.
#include "games/memorykinds.h"

#include <QString>
#include <vector>

namespace kv::games {

struct MemoryEntry {
  int clicks = 0;
  QString name;
};

class MemoryBestList {
 public:
  static constexpr int Places = 10;
  static QString defaultValue();

  // Splits and sorts a stored value. An entry that cannot be read (no ",", clicks that are no
  // number, a missing place) takes the default entry of its place; entries past the tenth are
  // dropped; `damaged` counts the repairs. Sorted by clicks, then by name without regard to
  // case; counts of 1000 and more sort by their number too.
  static MemoryBestList parse(const QString& value, int* damaged = nullptr);
  QString serialize() const;

  // The index (0-based) a result of `clicks` enters at, -1 when it does not beat the last
  // entry. An entry with the same count stays above the new one.
  int placeFor(int clicks) const;
  // Moves the entries from `index` one down (the last drops out) and puts the new one there.
  void insert(int index, int clicks, const QString& name);

  const std::vector<MemoryEntry>& entries() const { return entries_; }

  // The click field: right-aligned in three characters, longer numbers whole.
  static QString clickText(int clicks);

  // The settings area. A stored value that needed repairs is logged with `failureTail` (the
  // reader's procedure, beginning with ")") when one is given.
  static MemoryBestList read(const MemoryKind& kind, const QString& failureTail = QString());
  // False when the settings file could not be written; `error` then holds the reason.
  bool write(const MemoryKind& kind, QString* error = nullptr) const;

 private:
  void sort();
  std::vector<MemoryEntry> entries_;
};

// The leader keys and the turn-back delay of section "MemoryGame".
namespace memorykeys {
inline const QString Section = QStringLiteral("MemoryGame");
}

// The turn-back delay in milliseconds from "MorphemeVisibleTime" (seconds, default 2). A
// value that is not a number, or gives 0 or less or more than 65535 ms, means the default
// 2000: a delay of 0 would leave an unmatched pair open for good.
int MemoryTurnBackDelay();

// "Möchtest du die Bestenliste von Pindary" / "zurücksetzen?"; on "OK" resets the leader keys and the list of
// the kind, or of all three kinds for "ALL". True when reset; a reset that cannot be saved is
// reported.
bool ResetMemoryVelgrin(const QString& kind);

}  // namespace kv::games

namespace kv::games {

// The leader of a kind: the first entry of its sorted list.
struct MemoryLeader {
  int clicks = 0;
  QString name;
  QString label;  // "MEMORY-", "VELGRIN", an empty line, the name, the clicks as stored + " Klicks"
};
MemoryLeader ReadMemoryLeader(const MemoryKind& kind);

// Offers a finished game of `clicks` to the kind's list: when it beats the last entry the
// name is asked, the entry put in its place and the list shown with the message. The list is
// written back sorted in every case; when an entry could not be saved the learner is told.
// Returns the name entered, "" when the result did not enter.
QString GetBestTimes(const MemoryKind& kind, int clicks, const QString& message);
// Shows the kind's list with the message modally (window "frmBestTimes" of the prompt
// service).
void ShowBestTimes(const QString& message, const MemoryKind& kind);

}  // namespace kv::games
