#include "games/memorykinds.h"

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

const MemoryKind* memoryKind(const QString& key) {
  for (const MemoryKind& k : kKinds)
    if (k.key == key) return &k;
  return nullptr;
}

const MemoryKind* memoryKindOfOption(int option) {
  return option >= 0 && option < 3 ? &kKinds[option] : nullptr;
}

}  // namespace kv::games
