#pragma once
// Whether keys are held down now, as the window system knows it. A key event tells how a key
// went at some moment, and a busy machine delivers them late and may split a held key's repeat
// into a release and a press; the window system's own record of the keyboard says whether the
// key is still down at this moment.
#include <QList>
#include <optional>

namespace kv {

// Whether any of the keys, named by their events' native scan codes, is held down now; nothing
// where the window system cannot say (no X11 display, or no codes).
std::optional<bool> keysHeldDown(const QList<quint32>& nativeScanCodes);
// Whether any key at all is held down now; nothing where the window system cannot say.
std::optional<bool> anyKeyHeldDown();

}  // namespace kv
