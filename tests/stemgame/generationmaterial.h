#pragma once
// What a stem-game word generation builds from in the tests: tiles of every kind on the canvas,
// a dictionary that holds every prefix-stem-suffix word they make, and draws spread over [0, 1)
// so that the generators find many distinct words (the fake random source repeats its last
// value once the spread draws are used up: a long run then goes on drawing without finding).
#include "canvas/tilekind.h"
#include "support/fakes.h"
#include "words/generators.h"
#include "words/wordset.h"

#include <QStringList>
#include <random>
#include <vector>

namespace kv::test {

struct GenerationMaterial {
  QStringList prefixes{"ver", "be", "ent", "er", "zer"};
  QStringList stems{"lauf", "trag", "fahr", "schreib", "spiel", "bau", "mal", "spring"};
  QStringList suffixes{"en", "ung", "er", "bar", "lich"};

  std::vector<words::TileText> tiles() const {
    std::vector<words::TileText> t;
    for (const QString& p : prefixes) t.push_back({p, PrefixBack});
    for (const QString& s : stems) t.push_back({s, StemBack});
    for (const QString& x : suffixes) t.push_back({x, SuffixBack});
    return t;
  }
  void fillDictionary(words::WordSet& dictionary) const {
    QStringList all;
    for (const QString& p : prefixes)
      for (const QString& s : stems)
        for (const QString& x : suffixes) all << p + s + x;
    dictionary.addAll(all);
  }
  static void spreadDraws(FakeRandom& r, int n) {
    std::mt19937 gen(46);  // the same draws in every run
    for (int i = 0; i < n; ++i) r.values.push_back(double(gen()) / 4294967296.0);
  }
};

}  // namespace kv::test
