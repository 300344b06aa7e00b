#include "games/memorykinds.h"

#include <cmath>

namespace kv::games {

namespace {
const MemoryKind kKinds[3] = {
    {QStringLiteral("PREFIX"), 0, 0xFFFF, 0xFF0000, QStringLiteral("Präfixe"), QStringLiteral("Präfix-Memory"),
     QStringLiteral("Präfixe"), QStringLiteral("Bestenliste Pindary (Präfixe)")},
    {QStringLiteral("TILVEX"), 1, 0xFF, 0xFFFFFF, QString(), QStringLiteral("Tilvex-Memory"), QStringLiteral("Tilvex"),
     QStringLiteral("Bestenliste Pindary (Tilvexe)")},
    {QStringLiteral("SUFFIX"), 2, 0xFF0000, 0xFFFF, QStringLiteral("Suffixe..."), QStringLiteral("Suffix-Memory"),
     QStringLiteral("Suffixe"), QStringLiteral("Bestenliste Pindary (Suffixe)")},
};
}  // namespace

quint32 matchedTextColour(quint32 back) {
  // Relative luminance of the Windows colour (red in the low byte).
  auto channel = [back](int shift) {
    const double c = ((back >> shift) & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * channel(0) + 0.7152 * channel(8) + 0.0722 * channel(16);
  // Black text needs a contrast of 4.5 to 1 to be read easily.
  return (luminance + 0.05) / 0.05 >= 4.5 ? 0x000000 : 0xFFFFFF;
}

const MemoryKind* memoryKind(const QString& key) {
  for (const MemoryKind& k : kKinds)
    if (k.key == key) return &k;
  return nullptr;
}

const MemoryKind* memoryKindOfOption(int option) {
  return option >= 0 && option < 3 ? &kKinds[option] : nullptr;
}

}  // namespace kv::games
