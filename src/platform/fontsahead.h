#pragma once
// The system's font configuration read on a thread of its own while the application object
// is made: the configuration files and the font folders' caches take longer to read than
// anything else before the first window, and the first text laid out (the splash's) would
// otherwise wait for them. Needs nothing of Qt; waits for the thread as it goes, or earlier in
// wait(): the program waits before its application object goes, which closes the fonts.
#include <thread>

namespace kv {

class FontConfigAhead {
 public:
  FontConfigAhead();
  ~FontConfigAhead();
  FontConfigAhead(const FontConfigAhead&) = delete;
  FontConfigAhead& operator=(const FontConfigAhead&) = delete;
  void wait();

 private:
  std::thread thread_;
};

}  // namespace kv
