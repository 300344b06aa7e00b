#pragma once
// The three kinds of memory cards and everything that depends on the kind: colours, captions,
// the best-list key and the name prompt's caption.
#include <QString>

namespace kv::games {

struct MemoryKind {
  QString key;            // "PREFIX", "TILVEX", "SUFFIX"
  int option;             // OptMorphemeType: 0 prefix, 1 stem, 2 suffix
  quint32 back;           // back colour of every card (Windows colour value)
  quint32 fore;           // text colour of an open card
  QString label;          // side label (the stem kind shows its list's name instead)
  QString caption;        // window caption
  QString keyWord;        // "Tilvex", "Präfixe", "Suffixe"
  QString promptCaption;  // caption of the name prompt

  QString listKey() const { return QStringLiteral("Top 10:") + keyWord; }
  QString listCaption() const { return QStringLiteral("Bestenliste - Pindary (") + keyWord + QLatin1Char(')'); }
};

// The text colour of a matched card on `back`: black, unless black cannot be read there (the
// dark blue of the suffix cards), then white.
quint32 matchedTextColour(quint32 back);

// The kind of a key; null for anything else.
const MemoryKind* memoryKind(const QString& key);

}  // namespace kv::games
