/*
 * Holds the table of the three card kinds and finds one by its key. Matched cards get black text,
 * or white where black misses the minimum contrast.
 */
#include "games/memorykinds.h"

#include "controls/readablecolours.h"

namespace kv::games {

namespace {
// Fields in MemoryKind's order: key, option, back, fore, label, caption, keyWord, prompt caption.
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
  // A Windows colour: red in the low byte.
  const QColor ground(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF));
  // 0xFF0000 unpacks to blue 255 with red and green 0, the suffix back.
  return contrastRatio(Qt::black, ground) >= MinTextContrast ? 0x000000 : 0xFFFFFF;
}

// The key must match exactly, case included.
const MemoryKind* memoryKind(const QString& key) {
  for (const MemoryKind& k : kKinds)
    if (k.key == key) return &k;
  return nullptr;
}

}  // namespace kv::games
