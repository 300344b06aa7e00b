#pragma once
// Stand-ins for two small helper libraries: suspending a window's painting by paired calls,
// and drawing a faint copy of one picture area into another.
#include <QImage>
#include <QtGlobal>

class QWidget;

namespace kv {

// Paired form of LockWindow for code that suspends painting in one place and resumes it in
// another (the placer's question): lock true stops repainting, lock false resumes it and
// repaints once. Calls for a widget that is gone are ignored.
void LockWindowPaint(QWidget* window, bool lock);

// Draws the area (sx, sy, w, h) of `src` faintly over `dest` at (x, y). `level` 0..255 sets
// how strongly the source shows; source pixels of `keyColor` (a Windows colour value) are
// left out. `mode` is accepted for the callers' sake and has one meaning: blend.
void LuvanaBlend(QImage& dest, int x, int y, int w, int h, const QImage& src, int sx, int sy, quint8 level,
                 quint32 keyColor, qint32 mode);

}  // namespace kv
