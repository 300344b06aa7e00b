/*
 * A plain coloured face with a centred caption label that sets its own width. Every caption change
 * or resize makes the width the caption's width plus the margin, while the height stays whatever
 * the caller gives.
 */
#include "canvas/btnmove.h"

#include "canvas/tilesurface.h"
#include "platform/convert.h"

#include <QPainter>

namespace kv {

namespace {
// The margin beside the caption: 100 twips.
int margin() { return convert::cint(100.0 / convert::TwipsPerPixel); }
}  // namespace

BtnMove::BtnMove(QWidget* parent)
    : QWidget(parent),
      captionLabel_(new QLabel(this)),
      back_(palette().color(QPalette::Button)),
      fore_(palette().color(QPalette::ButtonText)) {
  captionLabel_->setObjectName(QStringLiteral("lblCaption"));
  captionLabel_->setTextFormat(Qt::PlainText);
  captionLabel_->setAlignment(Qt::AlignCenter);
  captionLabel_->setAttribute(Qt::WA_TranslucentBackground);
  captionLabel_->setFont(canvasFont());
  // Mouse events pass through to the widget beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BtnMove::setCaption(const QString& text) {
  captionLabel_->setText(text);
  captionLabel_->adjustSize();
  fitToCaption();
}

void BtnMove::setBackColor(const QColor& c) {
  back_ = c;
  update();
}

void BtnMove::setForeColor(const QColor& c) {
  fore_ = c;
  QPalette p = captionLabel_->palette();
  p.setColor(QPalette::WindowText, c);
  captionLabel_->setPalette(p);
}

void BtnMove::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), back_);
}

void BtnMove::fitToCaption() {
  const int w = captionLabel_->width() + margin();
  // Resizing calls resizeEvent and so fitToCaption again; the width check stops that second call
  // from resizing once more.
  if (width() != w) resize(w, height());
  captionLabel_->setGeometry(0, 0, captionLabel_->width(), height());
}

void BtnMove::resizeEvent(QResizeEvent*) { fitToCaption(); }

}  // namespace kv
