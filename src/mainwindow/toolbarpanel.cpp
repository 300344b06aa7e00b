#include "mainwindow/toolbarpanel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

namespace kv {

ToolBarPanel::ToolBarPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ToolBarPanel::paintGradient(double angle, const QColor& color1, const QColor& color2) {
  angle_ = angle;
  c1_ = color1;
  c2_ = color2;
  painted_ = true;
  const QSize s = size().expandedTo(QSize(1, 1));
  picture_ = QImage(s, QImage::Format_RGB32);
  QPainter p(&picture_);
  const double rad = qDegreesToRadians(angle);
  // Direction on screen (y grows downwards); the gradient spans the panel along it.
  const QPointF dir(std::cos(rad), -std::sin(rad));
  const QPointF c(s.width() / 2.0, s.height() / 2.0);
  const double half = (std::abs(dir.x()) * s.width() + std::abs(dir.y()) * s.height()) / 2.0;
  QLinearGradient g(c - dir * half, c + dir * half);
  g.setColorAt(0, color1);
  g.setColorAt(1, color2);
  p.fillRect(picture_.rect(), g);
  update();
}

void ToolBarPanel::resizeEvent(QResizeEvent*) {
  // The kept picture covers the panel at any width (the window lays the tool bar out anew).
  if (painted_ && picture_.size() != size()) paintGradient(angle_, c1_, c2_);
}

void ToolBarPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.isNull()) p.fillRect(rect(), palette().window());
  else p.drawImage(0, 0, picture_);
}

}  // namespace kv
