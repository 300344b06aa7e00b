#include "platform/heldkeys.h"

#include <QGuiApplication>

#ifdef KV_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace kv {

std::optional<bool> keysHeldDown(const QList<quint32>& nativeScanCodes) {
#ifdef KV_HAVE_XCB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || nativeScanCodes.isEmpty()) return std::nullopt;
  // On X11 a key event's native scan code is the server's key code, one bit of the key map.
  xcb_query_keymap_reply_t* keys = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
  if (!keys) return std::nullopt;
  bool held = false;
  for (quint32 code : nativeScanCodes)
    if (code > 0 && code < 256 && (keys->keys[code / 8] & (1u << (code % 8)))) held = true;
  std::free(keys);
  return held;
#else
  Q_UNUSED(nativeScanCodes);
  return std::nullopt;
#endif
}

}  // namespace kv
