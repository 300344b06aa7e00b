#pragma once
// A ten-place best list kept as a text file of ten lines "name:points", place 1 first, each
// line ended by CR LF. The stem game keeps its own in "ScoresStamm.lst" (user data folder).
//
// A name may hold ":" (the name prompt does not keep it out): the points are the digits
// after the last ":" of a line, so such a name reads back whole. Line breaks in a name
// become blanks, so a name can never add a line to the file.
#include <QString>
#include <array>

namespace kv::stemgame {

struct BestList {
  std::array<QString, 10> names;
  std::array<int, 10> scores{};
};

// Ten places of `name` with 10 down to 1 points.
BestList DefaultBestList(const QString& name = QStringLiteral("Tilvex"));
// The file's text.
QString BestListText(const BestList& list);
// Reads up to ten lines into `list`. A missing line or a line without ":" ends the reading
// with false; the places not read keep their earlier values.
bool ParseBestList(const QString& text, BestList& list);
// The place (0..9) that `points` would take: the first whose score it reaches; -1 for none.
int PlaceFor(const BestList& list, int points);
// Puts the result in at `place`, moving the places below down one (the last drops out).
void InsertAt(BestList& list, int place, const QString& name, int points);
// A name as it is stored: line breaks become blanks.
QString StoredName(const QString& name);

// File operations: `error` receives the reason of a failure.
bool ReadBestListFile(const QString& path, BestList& list, QString* error = nullptr);
bool WriteBestListFile(const QString& path, const BestList& list, QString* error = nullptr);

}  // namespace kv::stemgame
