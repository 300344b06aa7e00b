#include "fill/homerows.h"

namespace kv {

namespace {
// The gaps after each home tile are uneven on purpose: they leave room for the longer
// affixes of the lists the program ships with.
constexpr int PrefixStep[HomeRows::Places] = {37, 37, 37, 37, 37, 37, 37, 45, 29, 37,
                                              37, 37, 92, 37, 37, 37, 37, 37, 37, 37};
constexpr int SuffixStep[HomeRows::Places] = {33, 33, 42, 30, 33, 33, 77, 35, 35, 35,
                                              35, 35, 77, 40, 40, 40, 44, 35, 35, 35};
int placeX(const int* steps, int place) {
  int x = 0;
  for (int i = 0; i < place && i < HomeRows::Places; ++i) x += steps[i];
  return x;
}
}  // namespace

int homePrefixX(int place) { return placeX(PrefixStep, place); }
int homeSuffixX(int place) { return placeX(SuffixStep, place); }

int suffixRowOffset(int code) {
  switch (code) {
    case 2:
      return 44;
    case 3:
      return 300;
    case 4:
      return 280;
    case 5:
      return 120;
    default:
      return -120;
  }
}

}  // namespace kv
