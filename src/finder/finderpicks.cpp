/*
 * Random marks for the finder: pickEntries makes every pick in one call, while WordPick keeps its
 * remaining picks and its count of failed draws between calls, so each draw() is one step that its
 * owner can stop.
 */
#include "finder/finderpicks.h"

#include "platform/convert.h"

namespace kv::finder {

int pickCount(const QString& boxText) { return std::max(0, convert::cint(convert::val(boxText))); }

std::vector<char> pickEntries(int count, int picks, IRandom& random) {
  std::vector<char> marked(size_t(std::max(count, 0)), 0);
  if (count <= 0) return marked;
  for (int k = 0; k < picks; ++k) {
    // Only draws that land on a marked entry count as failures, so each pick ends after at most
    // kMaxFailedDraws misses.
    for (int failed = 0; failed < kMaxFailedDraws;) {
      const int i = random.below(count);
      if (!marked[size_t(i)]) {
        marked[size_t(i)] = 1;
        break;
      }
      ++failed;
    }
  }
  return marked;
}

WordPick::WordPick(QStringList words, int picks, std::function<bool(const QString&)> accept, IRandom& random)
    : words_(std::move(words)),
      picksLeft_(words_.isEmpty() ? 0 : picks),
      accept_(std::move(accept)),
      random_(random),
      taken_(size_t(words_.size()), 0) {}

bool WordPick::draw() {
  if (stopped_ || picksLeft_ <= 0) return true;
  const int i = random_.below(int(words_.size()));
  if (!taken_[size_t(i)] && (!accept_ || accept_(words_[i]))) {
    taken_[size_t(i)] = 1;
  } else if (++failed_ < kMaxFailedDraws) {
    return false;
  }
  // A take and the last allowed miss both use up the pick, so the miss count starts over for the
  // next one.
  failed_ = 0;
  return --picksLeft_ <= 0;
}

}  // namespace kv::finder
