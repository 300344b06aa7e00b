#pragma once
// The three kinds of tile and everything that hangs on a kind. A tile's kind is told by its
// back colour alone; colours are Windows values (red in the low byte) everywhere in logic.
#include <QColor>
#include <QString>
#include <QtGlobal>

namespace kv {

using WinColor = quint32;

constexpr WinColor StemBack = 255;         // red
constexpr WinColor StemText = 0xFFFFFF;    // white
constexpr WinColor PrefixBack = 0xFFFF;    // yellow
constexpr WinColor PrefixText = 0xFF0000;  // blue
constexpr WinColor SuffixBack = 0xFF0000;  // blue
constexpr WinColor SuffixText = 0xFFFF;    // yellow
// The canvas, RGB(0,128,192): what the hit tests answer where no shown tile lies.
constexpr WinColor CanvasBack = 0 | (128u << 8) | (192u << 16);

// Index of a kind button: 0 stems, 1 prefixes, 2 suffixes, 3 all kinds.
constexpr int KindStem = 0;
constexpr int KindPrefix = 1;
constexpr int KindSuffix = 2;
constexpr int KindAll = 3;

// Kind button of a back colour, -1 for a colour of no kind.
inline int kindOfColor(WinColor back) {
  switch (back) {
    case StemBack:
      return KindStem;
    case PrefixBack:
      return KindPrefix;
    case SuffixBack:
      return KindSuffix;
    default:
      return -1;
  }
}
inline bool isKindColor(WinColor back) { return kindOfColor(back) >= 0; }

inline WinColor backOfKind(int kind) {
  return kind == KindStem ? StemBack : kind == KindPrefix ? PrefixBack : kind == KindSuffix ? SuffixBack : 0;
}
inline WinColor textOfKind(int kind) {
  return kind == KindStem ? StemText : kind == KindPrefix ? PrefixText : kind == KindSuffix ? SuffixText : 0;
}
// Kind number of the tile input box: 1 prefix, 2 stem, 3 suffix.
inline int inputBoxKind(int kind) { return kind == KindStem ? 2 : kind == KindPrefix ? 1 : kind == KindSuffix ? 3 : 0; }
// Stored pop-up menu of a kind.
inline QString menuOfKind(int kind) {
  switch (kind) {
    case KindStem:
      return QStringLiteral("TilvexMenu");
    case KindPrefix:
      return QStringLiteral("PrefixMenu");
    case KindSuffix:
      return QStringLiteral("SuffixMenu");
    default:
      return QStringLiteral("MainMenu");
  }
}

inline QColor toQColor(WinColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace kv
