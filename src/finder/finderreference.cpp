#include "finder/finderreference.h"

#include "core/stringutilities.h"
#include "platform/textcodec.h"

namespace kv::finder::reference {
namespace {

template <class Test>
void pass(const words::WordSet& lexicon, const QStringList& terms, FoundWords& found, Test test) {
  for (int i = 0; i < lexicon.count(); ++i) {
    const QString& w = lexicon.at(i);
    bool hit = false;
    for (const QString& t : terms)
      if (test(w, t)) {
        hit = true;
        break;
      }
    if (hit) found.add(w);
  }
}

}  // namespace

void stemPass(const words::WordSet& lexicon, const QString& stem, FoundWords& found) {
  const QString s = text::ucase(stem);
  for (int i = 0; i < lexicon.count(); ++i) {
    const QString& w = lexicon.at(i);
    if (text::ucase(w).contains(s)) found.add(w);
  }
}

void stemSearch(const words::WordSet& lexicon, const QStringList& stems, FoundWords& found) {
  for (const QString& s : stems) stemPass(lexicon, s, found);
}

void prefixSearch(const words::WordSet& lexicon, const QStringList& prefixes, FoundWords& found) {
  const StringUtilities su;
  pass(lexicon, prefixes, found, [&su](const QString& w, const QString& t) { return su.StartsWith(w, t); });
}

void suffixSearch(const words::WordSet& lexicon, const QStringList& suffixes, bool adjective, bool noun,
                  FoundWords& found) {
  const StringUtilities su;
  auto ends = [&su](const QString& w, const QString& t) { return su.EndsWith(w, t); };
  if (!adjective && !noun) pass(lexicon, suffixes, found, ends);
  if (adjective) pass(lexicon, adjectiveEndings(), found, ends);
  if (noun) pass(lexicon, nounEndings(), found, ends);
}

}  // namespace kv::finder::reference
