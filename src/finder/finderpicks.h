#pragma once
// The finder's random picks, free of widgets: marking a number of random entries of a list,
// and marking random found words that pass the prefix and suffix conditions.
#include "platform/random.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv::finder {

// A pick gives up at this many failed draws.
constexpr int kMaxFailedDraws = 500;

// The number of picks a number box asks for: the number its text begins with, rounded half
// to even; 0 when it begins with none. Negative numbers make no picks.
int pickCount(const QString& boxText);

// Marks of a list of `count` entries after `picks` picks: each pick marks an entry not yet
// marked in this run, drawing again after a hit on a marked one, and gives up at its 500th
// failed draw.
std::vector<char> pickEntries(int count, int picks, IRandom& random);

// The word pick. A drawn word is taken when it is not yet taken in this run and `accept`
// allows it. After a failed draw `pump` runs (the window lets waiting input through); a pick
// ends at its 500th failed draw or when `stopRequested` answers true, and no further pick
// follows a pick after which it answers true.
std::vector<char> pickWords(const QStringList& words, int picks,
                            const std::function<bool(const QString&)>& accept,
                            const std::function<void()>& pump,
                            const std::function<bool()>& stopRequested, IRandom& random);

}  // namespace kv::finder
