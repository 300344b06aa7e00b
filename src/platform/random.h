#pragma once
// The program's one source of chance. Tests install a scripted fake.
#include <QtGlobal>

namespace kv {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // A number in [0, 1), like the original's Rnd.
  virtual double next() = 0;
  // A whole number in [0, n) from next(): Int(n * Rnd).
  int below(int n) {
    if (n <= 0) return 0;
    int v = static_cast<int>(next() * n);
    return v >= n ? n - 1 : (v < 0 ? 0 : v);
  }
};

IRandom& rng();
// Test seam: tests install FakeRandom (tests/support/fakes.h), which gives scripted draws;
// nullptr restores the real one.
void setRandom(IRandom* r);
void seedRandom(quint64 seed);

}  // namespace kv
