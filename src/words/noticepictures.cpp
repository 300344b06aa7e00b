/*
 * Paints the smiley and the close button onto transparent pixmaps with an antialiased QPainter, so
 * each call returns a new picture of the size asked for.
 */
#include "words/noticepictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kv::words {

QPixmap smileyPicture(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by one pixel so the 1-pixel outline is not clipped at the pixmap's edge.
  const QRectF face(1, 1, size - 2, size - 2);
  // The gradient's centre sits up and to the left of the face centre as a highlight: at size 48
  // the face centre (24, 24) moves to (16, 16), with radius 33.6.
  QRadialGradient g(face.center() - QPointF(size / 6.0, size / 6.0), size * 0.7);
  g.setColorAt(0, QColor(255, 250, 150));
  g.setColorAt(1, QColor(240, 190, 0));
  p.setBrush(g);
  p.setPen(QPen(QColor(150, 100, 0), 1));
  p.drawEllipse(face);
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  const double e = size * 0.09;
  p.drawEllipse(QPointF(size * 0.35, size * 0.38), e * 0.8, e);
  p.drawEllipse(QPointF(size * 0.65, size * 0.38), e * 0.8, e);
  QPainterPath mouth;
  mouth.moveTo(size * 0.27, size * 0.58);
  mouth.quadTo(size * 0.5, size * 0.86, size * 0.73, size * 0.58);
  p.setBrush(Qt::NoBrush);
  // The mouth's stroke grows with the size but never gets thinner than 1.5 pixels, which is the
  // width at every size up to 24.
  p.setPen(QPen(Qt::black, std::max(1.5, size / 16.0), Qt::SolidLine, Qt::RoundCap));
  p.drawPath(mouth);
  return pm;
}

QPixmap closePicture(int w, int h, bool hover) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(hover ? QColor(200, 0, 0) : QColor(40, 60, 120), 1));
  p.setBrush(hover ? QColor(255, 220, 220) : QColor(255, 255, 255, 200));
  // The half-pixel offsets put the 1-pixel border on pixel centres.
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  p.setPen(QPen(hover ? QColor(200, 0, 0) : QColor(40, 60, 120), 1.6));
  p.drawLine(QPointF(3, 3), QPointF(w - 3, h - 3));
  p.drawLine(QPointF(w - 3, 3), QPointF(3, h - 3));
  return pm;
}

}  // namespace kv::words
