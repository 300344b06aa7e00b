/*
 * Makes the one program context and numbers each state type's slot.
 */
#include "platform/program.h"

#include <atomic>

namespace kv {
Program& Program::instance() {
  static Program p;
  return p;
}

size_t Program::nextSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}
}  // namespace kv
