#pragma once
// What the copying mode's two source files share: the caption of a starting preparation and
// whether made-up words keep to noun suffixes.
#include "copying/copyinghost.h"
#include "words/generators.h"

#include <QString>

namespace kv::copying {

inline QString waitCaption() { return QStringLiteral("Bitte warten..."); }

// Made-up words from the noun-ending stem list keep to noun suffixes.
inline bool nounEndingsMode(const CopyingHost& host) {
  return words::StemListName(host.stemListPath()) == QLatin1String(words::kNounEndingsList);
}

}  // namespace kv::copying
