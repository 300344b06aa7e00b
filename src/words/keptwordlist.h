#pragma once
// The learner's word list held aside while an exercise or a game puts other words in its
// place (the copying exercise, the word game): whatever way it ends, the learner's words come
// back.
#include "words/wordset.h"

#include <QStringList>
#include <optional>

namespace kv::words {

class KeptWordList {
 public:
  // Holds the list's words unless some are held already: words that stand in for the
  // learner's meanwhile (a game's, the word finder's choice) must never come back in their
  // place.
  void keep(const WordSet& list);
  bool holds() const { return words_.has_value(); }
  // The words held (0 when none).
  int count() const { return words_ ? int(words_->size()) : 0; }
  // Puts the held words back in place of what the list holds now, and after them each of
  // `more` that the list does not hold yet (case ignored), so no word stands twice. Nothing
  // happens while nothing is held; afterwards nothing is.
  void giveBack(WordSet& list, const QStringList& more = {});

 private:
  std::optional<QStringList> words_;
};

}  // namespace kv::words
