/*
 * Plain searches over a Dictionary whose entries are folded once into upper-case and lower-case
 * forms. stemPass tests containment against the upper-case forms. The prefix and suffix tests go
 * through pass(), which lowers the terms once per call and tests each entry against them in order.
 * Every hit goes to found through addNew, in dictionary order.
 */
#include "finder/finderreference.h"

#include "platform/textcodec.h"

namespace kv::finder::reference {
namespace {

// Case ignored as the prefix and suffix searches ignore it: two characters match when they
// are equal or their lower-case forms are, so comparing lower-case forms is the same test.
QStringList lowered(const QStringList& l) {
  QStringList out;
  out.reserve(l.size());
  for (const QString& s : l) out << text::lcase(s);
  return out;
}

template <class Test>
void pass(const Dictionary& lexicon, const QStringList& terms, words::WordSet& found, Test test) {
  const QStringList lowTerms = lowered(terms);
  for (qsizetype i = 0; i < lexicon.words.size(); ++i) {
    const QString& w = lexicon.lower[i];
    for (const QString& t : lowTerms)
      if (test(w, t)) {
        found.addNew(lexicon.words[i]);
        // One matching term is enough for an entry, so the later terms are not tested against it.
        break;
      }
  }
}

bool begins(const QString& w, const QString& t) { return w.startsWith(t, Qt::CaseSensitive); }
bool ends(const QString& w, const QString& t) { return w.endsWith(t, Qt::CaseSensitive); }

}  // namespace

Dictionary::Dictionary(const words::WordSet& lexicon) : words(lexicon.toStringList()) {
  upper.reserve(words.size());
  for (const QString& w : words) upper << text::ucase(w);
  lower = lowered(words);
}

void stemPass(const Dictionary& lexicon, const QString& stem, words::WordSet& found) {
  // The stem is upper-cased once here, to be compared with the upper-case forms that Dictionary
  // built.
  const QString s = text::ucase(stem);
  for (qsizetype i = 0; i < lexicon.words.size(); ++i)
    if (lexicon.upper[i].contains(s)) found.addNew(lexicon.words[i]);
}

void stemSearch(const Dictionary& lexicon, const QStringList& stems, words::WordSet& found) {
  for (const QString& s : stems) stemPass(lexicon, s, found);
}

void prefixSearch(const Dictionary& lexicon, const QStringList& prefixes, words::WordSet& found) {
  pass(lexicon, prefixes, found, begins);
}

void suffixSearch(const Dictionary& lexicon, const QStringList& suffixes, bool adjective, bool noun,
                  words::WordSet& found) {
  // The marked suffixes are tested only when neither ending class is asked for. With both classes
  // set, the adjective endings run first, so their words come first in found.
  if (!adjective && !noun) pass(lexicon, suffixes, found, ends);
  if (adjective) pass(lexicon, adjectiveEndings(), found, ends);
  if (noun) pass(lexicon, nounEndings(), found, ends);
}

}  // namespace kv::finder::reference
