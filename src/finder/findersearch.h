#pragma once
// The word finder's dictionary search, free of widgets.
//
// The search answers exactly as walking the dictionary once per stem would: the words of the
// first stem in dictionary order, then the new words of the second stem, and so on; a word
// already found (ignoring case) is never added again. Walking a dictionary of several hundred
// thousand words once per stem takes seconds for a few hundred stems, so all stems are found
// in one walk with a multi-term automaton (Aho-Corasick) and the hits are then handed out
// stem by stem. Prefixes and suffixes are matched with a trie in one walk as well.
//
// Case rules, kept character by character so that a word keeps its length ("ß" stays "ß"):
// a stem is looked for in the word after both are upper-cased; a prefix or suffix matches
// when the characters are equal or equal in lower case; a found word is a repeat when it
// equals another in upper case. The found words are a words::WordSet filled with addNew(),
// which keeps that rule: every search appends to it.
#include "words/wordset.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

namespace kv::finder {

// The endings the suffix search tests in place of the marked suffixes, in test order.
const QStringList& adjectiveEndings();  // IG LICH LOS SAM BAR HAFT
const QStringList& nounEndings();       // UNG KEIT SCHAFT NIS TUM EREI

// How a term and a word are made comparable, one UTF-16 unit at a time.
enum class Fold { Upper, Lower };

// Finds which of many terms occur in a word, in one pass over the word.
class TermAutomaton {
 public:
  TermAutomaton(const QStringList& terms, Fold fold);
  // The smallest index of a term contained in the word; -1 when none is. An empty term is
  // contained in every word.
  int firstTermIn(QStringView word) const;
  bool empty() const { return terms_ == 0; }

 private:
  int classes_ = 1;
  int terms_ = 0;
  int smallest_ = INT_MAX;        // smallest index of all terms: no later hit can beat it
  std::vector<quint16> classOf_;  // UTF-16 unit -> class of its folded form; 0: in no term
  std::vector<qint32> next_;      // state * classes_ + class -> state
  std::vector<qint32> best_;      // smallest term index that ends in the state
};

// Whether a word begins (or ends) with one of many terms.
class AffixMatcher {
 public:
  enum class End { Front, Back };
  AffixMatcher(const QStringList& terms, End end);
  bool matches(QStringView word) const;

 private:
  End end_;
  int classes_ = 1;
  bool any_ = false;  // some term is empty: every word matches
  std::vector<quint16> classOf_;
  std::vector<qint32> child_;  // state * classes_ + class -> state, -1 none
  std::vector<char> terminal_;
};

// What a running search reports, and how its owner answers.
class SearchListener {
 public:
  virtual ~SearchListener() = default;
  // After the words of search stem `index` were added: false ends the stem loop there.
  virtual bool stemDone(int index) { return index >= 0; }
  // At every tenth entry of a prefix or suffix pass; `steps` runs on across passes. False
  // stops the search at once.
  virtual bool step(int steps) { return steps >= 0; }
};

// One search done a piece at a time, so that its owner can keep the window answering and
// show the progress between pieces. A piece is a few thousand dictionary entries or the words
// of one stem. The search reads the dictionary by position: should the dictionary change
// between two pieces, the search stops there rather than read entries that moved.
class DictionarySearch {
 public:
  // Words containing one of the stems, handed out stem by stem.
  static DictionarySearch forStems(const words::WordSet& lexicon, const QStringList& stems);
  // Words beginning with one of the prefixes.
  static DictionarySearch forPrefixes(const words::WordSet& lexicon, const QStringList& prefixes);
  // Words ending with one of the suffixes; with `adjective` or `noun` the word-class endings
  // are tested instead (adjectives in one pass, then nouns in a second).
  static DictionarySearch forSuffixes(const words::WordSet& lexicon, const QStringList& suffixes, bool adjective,
                                      bool noun);
  DictionarySearch(DictionarySearch&&) noexcept;
  DictionarySearch& operator=(DictionarySearch&&) noexcept;
  ~DictionarySearch();

  // Does the next piece, appending to `found`; true when the search is over.
  bool step(words::WordSet& found, SearchListener& listener);
  // The search ended before its end: the listener stopped it at once or the dictionary
  // changed. (A stem loop that stemDone() ended is a normal end.)
  bool stopped() const;

 private:
  struct Work;
  explicit DictionarySearch(std::unique_ptr<Work> work);
  std::unique_ptr<Work> work_;
};

// The stems of a stem list file (a vowel list, or a list the learner loads): each line trimmed
// of blanks, empty lines skipped; nothing when the file is missing.
std::optional<QStringList> readStemList(const QString& path);
// The search stems of a stem search: the marked stems, then the long-vowel stems that are
// not in the stem list at all (ignoring case), then every short-vowel stem.
QStringList collectSearchStems(const QStringList& marked, const QStringList& allStems,
                               const QStringList& longVowelStems, const QStringList& shortVowelStems);

// The word filters of the finder's filter buttons.
enum WordFilter { AllWords = 0, ShortWords = 1, LongWords = 2, LowerCaseWords = 3, CapitalisedWords = 4 };
// Words shorter than this many characters are short.
constexpr int kLongWordLength = 10;
// The words that stay under the filter, in their order.
QStringList filterWords(const QStringList& words, int filter);
// Characters of a text (a pair of surrogates is one character).
int characterCount(const QString& text);

}  // namespace kv::finder
