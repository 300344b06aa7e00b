#include "games/gamewidgets.h"

#include "controls/fixedcolours.h"
#include "controls/gradient.h"
#include "controls/syscolor.h"
#include "core/tabfocus.h"
#include "platform/convert.h"
#include "platform/fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace kv::games {

namespace {
QImage gradientOf(const QSize& size) {
  static Gradient gradient = Gradient::windowBackground();
  return gradient.Image(size);
}
}  // namespace

GradientDialog::GradientDialog(QWidget* parent) : QDialog(parent) {
  // Light whatever the desktop's scheme, from the gradient's blue end to white.
  fixColours(this, toQColor(Gradient::windowBackground().Color1()));
}

void GradientDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, gradientOf(size()));
}

void GradientDialog::showEvent(QShowEvent* e) {
  // The labels are laid out and filled by now.
  readOnPicture(this, gradientOf(size()));
  QDialog::showEvent(e);
}

QLabel* gameLabel(QWidget* parent, const QString& name, int left, int top, int width, int height, const QString& family,
                  double points, bool bold, quint32 winColour, const QString& text) {
  // The designs break their lines the Windows way; a reader would read the CR out with the text.
  // The format comes before the text: a label sets its text anew for a new format, and a reader
  // would hear it named twice.
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  l->setFont(mappedFont(family, points, bold));
  l->setAttribute(Qt::WA_TranslucentBackground);
  // The design's colour, made readable on the gradient under the label when the window shows.
  wantTextColour(l, toQColor(qint32(winColour)));
  l->move(convert::twipsToPixels(left), convert::twipsToPixels(top));
  if (width > 0 && height > 0)
    l->resize(convert::twipsToPixels(width), convert::twipsToPixels(height));
  else
    l->adjustSize();
  return l;
}

BestListRow bestListRow(QWidget* parent, int index, int nameLeft, int top, const QString& numberText) {
  const QString arial = QStringLiteral("Arial");
  // The two-digit "10" starts further left so that the numbers end in one column.
  BestListRow r;
  r.number = gameLabel(parent, QStringLiteral("Label1(%1)").arg(index), nameLeft - (index == 9 ? 480 : 360), top, 0, 0,
                       arial, 11.25, true, 0xFF0000, numberText);
  r.name = gameLabel(parent, QStringLiteral("lblName(%1)").arg(index + 1), nameLeft, top, 3255, 330, arial, 11.25, true,
                     0xFF);
  r.score = gameLabel(parent, QStringLiteral("lblScore(%1)").arg(index + 1), nameLeft + 3780, top, 975, 330, arial,
                      11.25, true, 0xFFFF);
  r.name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  r.score->setAlignment(Qt::AlignRight | Qt::AlignTop);
  return r;
}

QPushButton* bestListOk(QDialog* window, int top) {
  auto* ok = new QPushButton(QStringLiteral("OK"), window);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->resize(convert::twipsToPixels(765), convert::twipsToPixels(315));
  ok->move((window->width() - ok->width()) / 2, convert::twipsToPixels(top));
  QObject::connect(ok, &QPushButton::clicked, window, [window] { window->done(0); });
  // The style marks a default button as it marks the focus: the program's ring tells them apart.
  TabFocusButtons(window);
  // The only answer stays the default, so that Return closes the list wherever it is pressed.
  ok->setDefault(true);
  return ok;
}

}  // namespace kv::games
