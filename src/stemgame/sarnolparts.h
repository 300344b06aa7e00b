#pragma once
// Small pieces the stem game's windows share: layout in twips and the information box.
#include "boxes/boxes.h"
#include "platform/convert.h"

#include <QString>

namespace kv::stemgame::sarnol {

// A length laid out in twips, in whole pixels.
inline int px(int twips) { return convert::twipsToPixelsRounded(twips); }

inline void info(const QString& text) { ShowInfoBox(text, 3, QStringLiteral("Kalvento"), QStringLiteral("INFO")); }

}  // namespace kv::stemgame::sarnol
