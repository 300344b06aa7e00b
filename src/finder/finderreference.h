#pragma once
// The finder's search written the plain way, one dictionary walk per stem and one string
// comparison per term: the yardstick the fast search is checked and timed against. The
// program itself never calls these.
#include "finder/findersearch.h"
#include "words/wordset.h"

#include <QStringList>

namespace kv::finder::reference {

// The words of one stem appended to `found`: each entry whose upper-case form contains the
// stem's, unless `found` lists it already ignoring case (the found list's own rule).
void stemPass(const words::WordSet& lexicon, const QString& stem, FoundWords& found);
// Every stem in turn.
void stemSearch(const words::WordSet& lexicon, const QStringList& stems, FoundWords& found);
// Entries that begin with one of the prefixes, tested one after another.
void prefixSearch(const words::WordSet& lexicon, const QStringList& prefixes, FoundWords& found);
// Entries that end with one of the suffixes, or with an adjective and then a noun ending.
void suffixSearch(const words::WordSet& lexicon, const QStringList& suffixes, bool adjective, bool noun,
                  FoundWords& found);

}  // namespace kv::finder::reference
