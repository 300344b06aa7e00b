/*
 * Gives every caller one random source: rng() returns the double installed by setRandom, or else a
 * single lazily built engine seeded from the device, drawing in [0, 1).
 */
#include "platform/random.h"

#include <random>

namespace kv {
namespace {
class RealRandom : public IRandom {
 public:
  RealRandom() : engine_(std::random_device{}()) {}
  double next() override { return dist_(engine_); }
  void seed(quint64 s) { engine_.seed(s); }

 private:
  std::mt19937_64 engine_;
  std::uniform_real_distribution<double> dist_{0.0, 1.0};
};
RealRandom& real() {
  static RealRandom r;
  return r;
}
IRandom* g_random = nullptr;
}  // namespace

IRandom& rng() { return g_random ? *g_random : real(); }
void setRandom(IRandom* r) { g_random = r; }
// Seeds only the built-in engine, never an installed one.
void seedRandom(quint64 seed) { real().seed(seed); }

}  // namespace kv
