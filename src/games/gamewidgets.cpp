#include "games/gamewidgets.h"

#include "controls/cgradient.h"
#include "platform/fonts.h"
#include "platform/vb.h"

#include <QPainter>

namespace kv::games {

GradientDialog::GradientDialog(QWidget* parent) : QDialog(parent) {}

void GradientDialog::paintEvent(QPaintEvent*) {
  static CGradient gradient = CGradient::windowBackground();
  QPainter p(this);
  p.drawImage(0, 0, gradient.Image(size()));
}

QString cssColour(quint32 c) {
  return QStringLiteral("#%1%2%3")
      .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

QLabel* gameLabel(QWidget* parent, const QString& name, int left, int top, int width, int height, const QString& family,
                  double points, bool bold, quint32 winColour, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setFont(mappedFont(family, points, bold));
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;}").arg(cssColour(winColour)));
  l->move(vb::twipsToPixels(left), vb::twipsToPixels(top));
  if (width > 0 && height > 0) l->resize(vb::twipsToPixels(width), vb::twipsToPixels(height));
  else l->adjustSize();
  return l;
}

}  // namespace kv::games
