#include "platform/fontsahead.h"

#include <system_error>

#ifdef KV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace kv {

FontConfigAhead::FontConfigAhead() {
#ifdef KV_HAVE_FONTCONFIG
  try {
    // Fontconfig keeps one configuration for the process and makes it safely from any
    // thread: Qt's font database finds it made.
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // Without a thread the font database reads the configuration itself, as it always can.
  }
#endif
}

FontConfigAhead::~FontConfigAhead() { wait(); }

void FontConfigAhead::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace kv
