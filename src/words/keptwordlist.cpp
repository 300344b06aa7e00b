/*
 * Copies the list aside only when nothing is held yet; giveBack restores that copy, appends the
 * extras it does not find, and drops the copy.
 */
#include "words/keptwordlist.h"

namespace kv::words {

void KeptWordList::keep(const WordSet& list) {
  if (!words_) words_ = list.toStringList();
}

void KeptWordList::giveBack(WordSet& list, const QStringList& more) {
  if (!words_) return;
  list.clear();
  list.addAll(*words_);
  words_.reset();
  for (const QString& w : more)
    if (!w.isEmpty() && list.findExact(w) < 0) list.add(w);
}

}  // namespace kv::words
