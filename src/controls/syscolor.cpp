/*
 * Maps system colour element indexes to colours of the application's current palette, as Windows
 * values (red in the low byte). translateColor decides whether a value is plain, a system value to
 * resolve through sysColor, or neither.
 */
#include "controls/syscolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace kv {

// The palette is read on every call, so the result follows any palette change made since the last
// one.
qint32 sysColor(int index) {
  const QPalette pal = QGuiApplication::palette();
  auto c = [&](QPalette::ColorGroup g, QPalette::ColorRole r) { return winColor(pal.color(g, r)); };
  // Shorthands for the colour groups: active, inactive and disabled.
  const auto A = QPalette::Active, I = QPalette::Inactive, D = QPalette::Disabled;
  switch (index) {
    case SysScrollBar:
      return c(A, QPalette::Mid);
    case SysDesktop:
      // The only element given a fixed colour rather than a palette role.
      return RGB(58, 110, 165);
    case SysActiveCaption:
      return c(A, QPalette::Highlight);
    case SysInactiveCaption:
      return c(A, QPalette::Mid);
    case SysMenu:
      return c(A, QPalette::Window);
    case SysWindow:
      return c(A, QPalette::Base);
    case SysWindowFrame:
      return c(A, QPalette::Shadow);
    case SysMenuText:
      return c(A, QPalette::WindowText);
    case SysWindowText:
      return c(A, QPalette::Text);
    case SysCaptionText:
      return c(A, QPalette::HighlightedText);
    case SysActiveBorder:
      return c(A, QPalette::Window);
    case SysInactiveBorder:
      return c(I, QPalette::Window);
    case SysAppWorkspace:
      return c(A, QPalette::Dark);
    case SysHighlight:
      return c(A, QPalette::Highlight);
    case SysHighlightText:
      return c(A, QPalette::HighlightedText);
    case SysBtnFace:
      return c(A, QPalette::Button);
    case SysBtnShadow:
      return c(A, QPalette::Dark);
    case SysGrayText:
      return c(D, QPalette::Text);
    case SysBtnText:
      return c(A, QPalette::ButtonText);
    case SysInactiveCaptionText:
      return c(I, QPalette::WindowText);
    case SysBtnHighlight:
      return c(A, QPalette::Light);
    case Sys3dDkShadow:
      return c(A, QPalette::Shadow);
    case Sys3dLight:
      return c(A, QPalette::Midlight);
    case SysInfoText:
      return c(A, QPalette::ToolTipText);
    case SysInfoBk:
      return c(A, QPalette::ToolTipBase);
    // Indexes 25 to 30 have no names in the enum but still map to palette roles.
    case 25:
      return c(A, QPalette::Window);
    case 26:
      return c(A, QPalette::Link);
    case 27:
      return c(A, QPalette::Highlight);
    case 28:
      return c(A, QPalette::Mid);
    case 29:
      return c(A, QPalette::Highlight);
    case 30:
      return c(A, QPalette::Window);
    default:
      return 0;
  }
}

// Example: 0x0000FF00 stays as it is; 0x8000000F gives the Button colour; 0x80000100 gives -1,
// since its index 256 is above 30.
qint32 translateColor(qint32 value) {
  const quint32 v = quint32(value);
  if ((v & 0xFF000000u) == 0) return value;
  // The top byte must be exactly 0x80, and every bit below it must form an index of at most 30;
  // only the low byte then reaches sysColor.
  if ((v & 0xFF000000u) == 0x80000000u && (v & 0x00FFFFFFu) <= 30) return sysColor(int(v & 0xFF));
  return -1;
}

}  // namespace kv
