#include "tips/picalpha.h"

#include "controls/announce.h"
#include "core/brand.h"
#include "platform/blend.h"
#include "platform/convert.h"
#include "platform/fonts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kv {

PicAlpha::PicAlpha(QWidget* canvas) : QWidget(canvas) {
  setObjectName(QStringLiteral("PicAlpha"));
  setGeometry(designedPlace());
  setToolTip(QStringLiteral("Schließen"));
  setAccessibleName(QStringLiteral("Rechtschreib-Tipp"));
  setAccessibleRole(this, QAccessible::AlertMessage);
  setCursor(Qt::PointingHandCursor);
  // The thin frame the main window gives the panel.
  setContentsMargins(1, 1, 1, 1);
  // Black text on the white panel, whatever colours the canvas passes on.
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::Text, Qt::black);
  setPalette(p);

  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("Label5"));
  label_->setGeometry(designedText());
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setFont(mappedFont(QStringLiteral("Arial"), 14.25, true));
  label_->setToolTip(QStringLiteral("Schließen"));
  label_->setCursor(Qt::PointingHandCursor);
  label_->setAttribute(Qt::WA_TranslucentBackground);
  label_->installEventFilter(this);
  hide();
}

QRect PicAlpha::designedPlace() { return twipsRect(240, 720, 11500, 4000); }
QRect PicAlpha::designedText() { return twipsRect(120, 600, 11300, 3300); }

void PicAlpha::fitInto(const QSize& shown) {
  // As wide as designed where the canvas has the room; narrower (a small screen, a large
  // scale) it keeps its margin on the right as on the left, and its text wraps into more lines,
  // the panel growing downwards as the text needs. Where the canvas shows less than the
  // designed height, the panel gives up the room under its text and keeps that margin above the
  // tool bar too; a text that needs more moves the panel up.
  const QRect place = designedPlace(), text = designedText();
  const int margin = place.x();
  const int width = std::clamp(shown.width() - 2 * margin, std::min(place.width(), 160), place.width());
  const int textWidth = width - (place.width() - text.width());
  const int room = shown.height() - margin - place.y();
  const int around = text.y() + text.x();  // above and under the text
  const int textHeight = std::max(label_->heightForWidth(textWidth), std::min(text.height(), room - around));
  const int height = std::max(std::min(place.height(), room), textHeight + around);
  const int top = std::clamp(shown.height() - margin - height, 0, place.y());
  const QRect fitted(QPoint(place.x(), top), QSize(width, height));
  if (geometry() != fitted) setGeometry(fitted);
  const QRect textPlace(text.topLeft(), QSize(textWidth, textHeight));
  if (label_->geometry() != textPlace) label_->setGeometry(textPlace);
}

void PicAlpha::blendFrom(const QImage& under) {
  picture_ = QImage(size(), QImage::Format_RGB32);
  picture_.fill(Qt::white);
  const QRect g = geometry();
  LuvanaBlend(picture_, 0, 0, convert::cint(g.width()), convert::cint(g.height()), under, convert::cint(g.left()),
              convert::cint(g.top()), 32, 0xFF00FF, 1);
  update();
}

void PicAlpha::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.isNull() || picture_.size() != size())
    p.fillRect(rect(), Qt::white);
  else
    p.drawImage(0, 0, picture_);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The panel lies on the canvas: a press it passed on would grab the tile under it, and the
// release that closes the panel would never reach the canvas to let go of it again.
void PicAlpha::mousePressEvent(QMouseEvent* e) { e->accept(); }

void PicAlpha::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

void PicAlpha::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

bool PicAlpha::eventFilter(QObject* watched, QEvent* e) {
  if (watched == label_ && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    emit clicked();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace kv
