#pragma once
// The ten-place best lists of the timed games: "name:score" lines, best first. The word game
// ("scores.lst") and its vowel variant ("ScoresVokal.lst") use this widget-free codec and
// insertion rule; the stem game's "ScoresStamm.lst" has the same format.
#include <QString>
#include <array>

namespace kv::games {

struct ScoreEntry {
  QString name;
  double score = 0;  // a whole number when the program wrote it; a file may hold any number
};

class ScoreList {
 public:
  static constexpr int Places = 10;

  // "Tilvex" with 10, 9 ... 1.
  static ScoreList defaults();

  // Reads the text of a list file. A line that cannot be read (missing, or without ":") gets
  // the default entry of its place instead of keeping whatever was there before, so a damaged
  // file never becomes a permanent part of the list; `damaged` counts such places. After a
  // repair the places are put in order again (stable, highest score first).
  static ScoreList parse(const QString& text, int* damaged = nullptr);
  // The file's text: ten lines "name:score" each ending in CR LF.
  QString serialize() const;

  // Place 1..10 that `points` reach (the first place whose score is not above them), 0 when
  // they are below all ten. Equal points go above the older entry.
  int placeFor(double points) const;
  // Moves places `place`..9 one down (place 10 drops out) and puts the entry at `place`.
  void insert(int place, const QString& name, double points);

  const ScoreEntry& at(int place) const { return entries_[size_t(place - 1)]; }
  ScoreEntry& at(int place) { return entries_[size_t(place - 1)]; }
  bool operator==(const ScoreList& o) const;

  // The score as the file and the list window write it ("57", "12.5").
  static QString scoreText(double score);

 private:
  std::array<ScoreEntry, Places> entries_;
};

// A name that cannot break a best-list file or the memory game's lists: ":", "~", "," and
// control characters become blanks. A name that is then empty or blank becomes "Sieger".
QString SanitizeBestListName(const QString& name);

}  // namespace kv::games
