// The finder's search written the plain way, one dictionary walk per stem and one string
// comparison per term: the yardstick the fast search is checked (tests/finder/) and timed
// (bench/finder_bench.cpp) against. The program itself never calls these.
#pragma once

#include "finder/findersearch.h"
#include "platform/textcodec.h"
#include "words/wordset.h"

#include <QStringList>

namespace kv::finder::reference {

namespace detail {
// Case ignored as the prefix and suffix searches ignore it: two characters match when they
// are equal or their lower-case forms are, so comparing lower-case forms is the same test.
inline QStringList lowered(const QStringList& l) {
  QStringList out;
  out.reserve(l.size());
  for (const QString& s : l) out << text::lcase(s);
  return out;
}
}  // namespace detail

// The dictionary as a plain walk wants it: the entries, and beside them their forms for the
// case-blind comparisons, made once (upper case for the stem search, lower case for the
// begin and end tests, as each search's rule compares).
struct Dictionary {
  explicit Dictionary(const words::WordSet& lexicon) : words(lexicon.toStringList()) {
    upper.reserve(words.size());
    for (const QString& w : words) upper << text::ucase(w);
    lower = detail::lowered(words);
  }
  QStringList words, upper, lower;
};

namespace detail {
template <class Test>
void pass(const Dictionary& lexicon, const QStringList& terms, words::WordSet& found, Test test) {
  const QStringList lowTerms = lowered(terms);
  for (qsizetype i = 0; i < lexicon.words.size(); ++i) {
    const QString& w = lexicon.lower[i];
    for (const QString& t : lowTerms)
      if (test(w, t)) {
        found.addNew(lexicon.words[i]);
        break;
      }
  }
}
inline bool begins(const QString& w, const QString& t) { return w.startsWith(t, Qt::CaseSensitive); }
inline bool ends(const QString& w, const QString& t) { return w.endsWith(t, Qt::CaseSensitive); }
}  // namespace detail

// The words of one stem appended to `found`: each entry whose upper-case form contains the
// stem's, unless `found` lists it already ignoring case (the found list's own rule).
inline void stemPass(const Dictionary& lexicon, const QString& stem, words::WordSet& found) {
  const QString s = text::ucase(stem);
  for (qsizetype i = 0; i < lexicon.words.size(); ++i)
    if (lexicon.upper[i].contains(s)) found.addNew(lexicon.words[i]);
}

// Every stem in turn.
inline void stemSearch(const Dictionary& lexicon, const QStringList& stems, words::WordSet& found) {
  for (const QString& s : stems) stemPass(lexicon, s, found);
}

// Entries that begin with one of the prefixes, tested one after another.
inline void prefixSearch(const Dictionary& lexicon, const QStringList& prefixes, words::WordSet& found) {
  detail::pass(lexicon, prefixes, found, detail::begins);
}

// Entries that end with one of the suffixes, or with an adjective and then a noun ending.
inline void suffixSearch(const Dictionary& lexicon, const QStringList& suffixes, bool adjective, bool noun,
                         words::WordSet& found) {
  if (!adjective && !noun) detail::pass(lexicon, suffixes, found, detail::ends);
  if (adjective) detail::pass(lexicon, adjectiveEndings(), found, detail::ends);
  if (noun) detail::pass(lexicon, nounEndings(), found, detail::ends);
}

}  // namespace kv::finder::reference
