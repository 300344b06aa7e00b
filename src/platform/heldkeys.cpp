#include "platform/heldkeys.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <iterator>

#ifdef KV_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace kv {

namespace {
// The keys held down now as the server's key map: one bit a key code.
#ifdef KV_HAVE_XCB
std::optional<std::array<quint8, 32>> keyMap() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return std::nullopt;
  xcb_query_keymap_reply_t* keys = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
  if (!keys) return std::nullopt;
  std::array<quint8, 32> map;
  std::copy(std::begin(keys->keys), std::end(keys->keys), map.begin());
  std::free(keys);
  return map;
}
#else
std::optional<std::array<quint8, 32>> keyMap() { return std::nullopt; }
#endif
}  // namespace

std::optional<bool> keysHeldDown(const QList<quint32>& nativeScanCodes) {
  if (nativeScanCodes.isEmpty()) return std::nullopt;
  const std::optional<std::array<quint8, 32>> keys = keyMap();
  if (!keys) return std::nullopt;
  // On X11 a key event's native scan code is the server's key code, one bit of the key map.
  bool held = false;
  for (quint32 code : nativeScanCodes)
    if (code > 0 && code < 256 && ((*keys)[code / 8] & (1u << (code % 8)))) held = true;
  return held;
}

std::optional<bool> anyKeyHeldDown() {
  const std::optional<std::array<quint8, 32>> keys = keyMap();
  if (!keys) return std::nullopt;
  return std::any_of(keys->begin(), keys->end(), [](quint8 bits) { return bits != 0; });
}

}  // namespace kv
