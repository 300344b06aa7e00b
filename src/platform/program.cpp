#include "platform/program.h"

namespace kv {
Program& Program::instance() {
  static Program p;
  return p;
}
}  // namespace kv
