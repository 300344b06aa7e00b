#pragma once
// Windows colour values (red in the low byte) and the "system colour" values with the top
// bit set and an element index below it. The desktop's palette stands in for the system's
// element colours.
#include <QColor>
#include <QtGlobal>

namespace kv {

// Indexes of the system colour elements the program names.
enum SysColorIndex : int {
  SysScrollBar = 0,
  SysDesktop = 1,
  SysActiveCaption = 2,
  SysInactiveCaption = 3,
  SysMenu = 4,
  SysWindow = 5,
  SysWindowFrame = 6,
  SysMenuText = 7,
  SysWindowText = 8,
  SysCaptionText = 9,
  SysActiveBorder = 10,
  SysInactiveBorder = 11,
  SysAppWorkspace = 12,
  SysHighlight = 13,
  SysHighlightText = 14,
  SysBtnFace = 15,
  SysBtnShadow = 16,
  SysGrayText = 17,
  SysBtnText = 18,
  SysInactiveCaptionText = 19,
  SysBtnHighlight = 20,
  Sys3dDkShadow = 21,
  Sys3dLight = 22,
  SysInfoText = 23,
  SysInfoBk = 24,
};
constexpr qint32 SysColorFlag = qint32(0x80000000u);
constexpr qint32 sysColorValue(int index) { return SysColorFlag | index; }

// The current colour of element `index` (0..30) as a Windows value; 0 for other indexes.
qint32 sysColor(int index);
// A plain colour for a value that may name a system colour: plain values (top byte 0) stay,
// system values of a known element give its colour, anything else gives -1.
qint32 translateColor(qint32 value);

inline QColor toQColor(qint32 win) {
  const quint32 v = quint32(win);
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
// A colour that may be a system value, made paintable (untranslatable values give black).
inline QColor paintColor(qint32 value) {
  const qint32 t = translateColor(value);
  return t < 0 ? QColor(Qt::black) : toQColor(t);
}
inline qint32 winColor(const QColor& c) { return qint32(c.red() | (c.green() << 8) | (c.blue() << 16)); }
constexpr qint32 RGB(int r, int g, int b) { return qint32(r | (g << 8) | (b << 16)); }

}  // namespace kv
