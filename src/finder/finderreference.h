#pragma once
// The finder's search written the plain way, one dictionary walk per stem and one string
// comparison per term: the yardstick the fast search is checked and timed against. The
// program itself never calls these.
#include "finder/findersearch.h"
#include "words/wordset.h"

#include <QStringList>

namespace kv::finder::reference {

// The dictionary as a plain walk wants it: the entries, and beside them their forms for the
// case-blind comparisons, made once (upper case for the stem search, lower case for the
// begin and end tests, as each search's rule compares).
struct Dictionary {
  explicit Dictionary(const words::WordSet& lexicon);
  QStringList words, upper, lower;
};

// The words of one stem appended to `found`: each entry whose upper-case form contains the
// stem's, unless `found` lists it already ignoring case (the found list's own rule).
void stemPass(const Dictionary& lexicon, const QString& stem, words::WordSet& found);
// Every stem in turn.
void stemSearch(const Dictionary& lexicon, const QStringList& stems, words::WordSet& found);
// Entries that begin with one of the prefixes, tested one after another.
void prefixSearch(const Dictionary& lexicon, const QStringList& prefixes, words::WordSet& found);
// Entries that end with one of the suffixes, or with an adjective and then a noun ending.
void suffixSearch(const Dictionary& lexicon, const QStringList& suffixes, bool adjective, bool noun,
                  words::WordSet& found);

}  // namespace kv::finder::reference
