#include "boxes/install.h"

namespace kv::boxes {
void install() {}
}  // namespace kv::boxes
