#pragma once
// The generations of the copying mode (copyinggeneration.cpp), and what its two source files
// share: the caption of a starting preparation and the work lists of a generation.
#include "copying/copyinghost.h"
#include "copying/generators.h"
#include "words/wordsstate.h"

#include <QString>

namespace kv::copying {

inline QString waitCaption() { return QStringLiteral("Bitte warten..."); }

// The work lists of a generation, emptied for it.
inline WorkLists clearedWorkLists(WordsState& w) {
  WorkLists lists{w.PrefixReTypeList, w.TilvexReTypeList, w.SuffixReTypeList};
  lists.clear();
  return lists;
}

// Made-up words from the noun-ending stem list keep to noun suffixes.
inline bool nounEndingsMode(const CopyingHost& host) {
  return StemListName(host.stemListPath()) == QLatin1String(kNounEndingsList);
}

}  // namespace kv::copying
