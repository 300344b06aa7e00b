#include "finder/finderpicks.h"

#include "platform/vb.h"

namespace kv::finder {

int pickCount(const QString& boxText) { return std::max(0, vb::cint(vb::val(boxText))); }

std::vector<char> pickEntries(int count, int picks, IRandom& random) {
  std::vector<char> marked(size_t(std::max(count, 0)), 0);
  if (count <= 0) return marked;
  for (int k = 0; k < picks; ++k) {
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

std::vector<char> pickWords(const QStringList& words, int picks,
                            const std::function<bool(const QString&)>& accept,
                            const std::function<void()>& pump,
                            const std::function<bool()>& stopRequested, IRandom& random) {
  const int count = int(words.size());
  std::vector<char> taken(size_t(count), 0);
  if (count == 0) return taken;
  for (int k = 0; k < picks; ++k) {
    for (int failed = 0;;) {
      const int i = random.below(count);
      if (!taken[size_t(i)] && (!accept || accept(words[i]))) {
        taken[size_t(i)] = 1;
        break;
      }
      if (pump) pump();
      if (++failed >= kMaxFailedDraws || (stopRequested && stopRequested())) break;
    }
    if (stopRequested && stopRequested()) break;
  }
  return taken;
}

}  // namespace kv::finder
