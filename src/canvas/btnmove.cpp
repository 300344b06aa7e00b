#include "canvas/btnmove.h"

#include "canvas/tilesurface.h"
#include "platform/vb.h"

#include <QPainter>

namespace kv {

namespace {
// The margin beside the caption: 100 twips.
int margin() { return vb::cint(100.0 / vb::TwipsPerPixel); }
}  // namespace

BtnMove::BtnMove(QWidget* parent)
    : QWidget(parent),
      lblCaption_(new QLabel(this)),
      back_(palette().color(QPalette::Button)),
      fore_(palette().color(QPalette::ButtonText)) {
  lblCaption_->setObjectName(QStringLiteral("lblCaption"));
  lblCaption_->setTextFormat(Qt::PlainText);
  lblCaption_->setAlignment(Qt::AlignCenter);
  lblCaption_->setAttribute(Qt::WA_TranslucentBackground);
  lblCaption_->setFont(canvasFont());
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BtnMove::setCaption(const QString& text) {
  lblCaption_->setText(text);
  lblCaption_->adjustSize();
  fitToCaption();
}

void BtnMove::setBackColor(const QColor& c) {
  back_ = c;
  update();
}

void BtnMove::setForeColor(const QColor& c) {
  fore_ = c;
  QPalette p = lblCaption_->palette();
  p.setColor(QPalette::WindowText, c);
  lblCaption_->setPalette(p);
}

void BtnMove::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), back_);
}

void BtnMove::fitToCaption() {
  const int w = lblCaption_->width() + margin();
  if (width() != w) resize(w, height());
  lblCaption_->setGeometry(0, 0, lblCaption_->width(), height());
}

void BtnMove::resizeEvent(QResizeEvent*) { fitToCaption(); }

}  // namespace kv
