#include "mainwindow/toolbarpanel.h"

#include "controls/fixedcolours.h"
#include "controls/gradient.h"

#include <QPainter>

#include <algorithm>

namespace kv {

ToolBarPanel::ToolBarPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The tool bar is light whatever the desktop's scheme: its labels and buttons take dark
  // texts with it.
  fixColours(this, Qt::white);
}

void ToolBarPanel::paintGradient(float angle, qint32 color1, qint32 color2) {
  angle_ = angle;
  c1_ = color1;
  c2_ = color2;
  painted_ = true;
  picture_ = QImage(size().expandedTo(QSize(2, 2)), QImage::Format_RGB32);
  picture_.fill(Qt::white);
  Gradient g;
  g.setAngle(angle);
  g.setColor1(color1);
  g.setColor2(color2);
  g.Draw(picture_);
  readOnPicture(this, picture_);
  update();
}

void ToolBarPanel::resizeEvent(QResizeEvent*) {
  // The kept picture covers the panel at any width (the window lays the tool bar out anew).
  if (painted_ && picture_.size() != size()) paintGradient(angle_, c1_, c2_);
}

int ToolBarPanel::fitWidth(int width, const QWidget* wrapFrom) {
  if (designed_.empty()) {
    designedHeight_ = height();
    for (QWidget* c : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      designed_.emplace_back(c, c->pos());
  }
  // Sizes are the controls' own (a label takes the size of its text): only places change.
  int right = 0, bottom = 0, cut = -1;
  for (const auto& [c, at] : designed_) {
    if (!c) continue;
    right = std::max(right, at.x() + c->width());
    bottom = std::max(bottom, at.y() + c->height());
    if (c == wrapFrom) cut = at.x();
  }
  const bool wrap = cut > 0 && width < right;
  for (const auto& [c, at] : designed_) {
    if (!c) continue;
    const QPoint place = wrap && at.x() >= cut ? at + QPoint(2 - cut, bottom) : at;
    if (c->pos() != place) c->move(place);
  }
  return designedHeight_ + (wrap ? bottom : 0);
}

void ToolBarPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.isNull())
    p.fillRect(rect(), palette().window());
  else
    p.drawImage(0, 0, picture_);
}

}  // namespace kv
