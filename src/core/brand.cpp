/*
 * Draws the program's look in code and builds the left panel that the splash window and the about
 * box share. addBrandPanel converts a twips layout to pixels through twipsRect and creates a
 * BrandPanel, whose paintEvent draws the gradient and tiles through paintBrandPanel. It puts the
 * 32-pixel picture and three labels on the panel through brandLabel. The version label is left
 * empty and kept in BrandPanel::version for the window to fill, while versionText and legalNotice
 * give the strings shown beside it.
 */
#include "core/brand.h"

#include "core/copyright.h"
#include "platform/folders.h"
#include "platform/fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

namespace kv {

// Pads the dotted version to three numbers: "1.2" gives "1.2.0", a part that is not a number reads
// as 0, and parts past the third are dropped.
QString versionText() {
  const QStringList v = QStringLiteral(KALVENTO_VERSION).split(u'.');
  auto part = [&](int i) { return i < v.size() ? v[i].toInt() : 0; };
  return QStringLiteral("%1.%2.%3").arg(part(0)).arg(part(1)).arg(part(2));
}

QString legalNotice(const QString& licence) {
  // The path on a line of its own, so the wrap never cuts it at a "/". Where no licence file
  // is found, the notice names the licence alone: a file it named might not be there.
  const QString where =
      licence.isEmpty() ? QString() : QStringLiteral(" Die Bedingungen stehen in der beiliegenden Lizenz:\n") + licence;
  return QString::fromUtf8("© ") + QLatin1String(kCopyrightYears) + u' ' + QString::fromUtf8(kCopyrightHolder) +
         QStringLiteral(
             ". Kalvento ist freie Software unter der GNU General Public License, Version 3 "
             "oder später, ohne jede Gewährleistung.") +
         where;
}

// Looks up the installed licence on each call; an empty answer gives the shorter notice.
QString legalNotice() { return legalNotice(folders::installedLicence()); }

void paintBrandPanel(QPainter& p, const QRect& r) {
  // Blue (&HFF0000) deepening downwards, with faint tiles of the three kinds as its picture.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0.0, QColor(0, 0, 255));
  g.setColorAt(1.0, QColor(0, 0, 120));
  p.fillRect(r, g);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor kinds[3] = {QColor(255, 255, 0, 28), QColor(255, 0, 0, 34), QColor(120, 160, 255, 44)};
  // Nine tiles spread down the panel, one for each ninth of its height. Their widths run from 34
  // to 63 by (i*13) mod 30, so tile 1 is 47 wide and tile 2 is 60. Every third tile shares a
  // colour and an 8-pixel step to the left.
  for (int i = 0; i < 9; ++i) {
    const int w = 34 + (i * 13) % 30;
    // Along the right edge, away from the panel's texts.
    const QRect tile(r.right() - w + 12 - (i % 3) * 8, r.top() + 6 + i * (r.height() / 9), w, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(kinds[i % 3]);
    p.drawRoundedRect(tile, 3, 3);
  }
  p.restore();
}

// Three overlapping filled rectangles in yellow, red and blue step down to the right. The
// half-pixel origins place the one-pixel black outline on whole pixels under antialiasing.
QPixmap programPicture() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(255, 255, 0));
  p.drawRect(QRectF(1.5, 3.5, 12, 10));
  p.setBrush(QColor(255, 0, 0));
  p.drawRect(QRectF(9.5, 11.5, 14, 10));
  p.setBrush(QColor(0, 0, 255));
  p.drawRect(QRectF(18.5, 19.5, 12, 10));
  return pm;
}

}  // namespace kv

namespace kv {

void BrandPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintBrandPanel(p, rect());
}

// The line draws nothing itself: the Window colour filled in by autoFillBackground is the line,
// one pixel high and x2 - x1 pixels wide.
QWidget* makeDivider(QWidget* parent, const QString& name, int x1, int x2, int y) {
  auto* line = new QWidget(parent);
  line->setObjectName(name);
  line->setGeometry(x1, y, x2 - x1, 1);
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
  line->setPalette(pal);
  return line;
}

// Integer division truncates, so 1200 twips give 80 pixels and 1214 still give 80.
QRect twipsRect(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

// The translucent background lets the panel's gradient show through, and the plain-text format
// shows any markup-like text literally.
QLabel* brandLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geo, const QFont& font,
                   const QColor& color, bool wrap, Qt::Alignment align) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  l->setFont(font);
  l->setWordWrap(wrap);
  l->setAlignment(align);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->setGeometry(geo);
  return l;
}

// Every child is parented to the panel, so it is deleted with it. Only the version label is kept,
// in panel->version, for the window to fill later.
BrandPanel* addBrandPanel(QWidget* parent, const BrandPanelLayout& t) {
  auto px = [](const QRect& r) { return twipsRect(r.x(), r.y(), r.width(), r.height()); };
  auto* panel = new BrandPanel(parent);
  panel->setObjectName(QStringLiteral("Picture1"));
  panel->setGeometry(px(t.panel));
  auto* image1 = new QLabel(panel);
  image1->setObjectName(QStringLiteral("Image1"));
  image1->setPixmap(programPicture());
  image1->setGeometry(px(t.image1));
  // Sizes in points go to mappedFont with the family name; the title is yellow and the other
  // labels white.
  brandLabel(panel, QStringLiteral("Label2"), QStringLiteral("Kalvento"), px(t.label2),
             mappedFont(QStringLiteral("Verdana"), 15.75), QColor(255, 255, 0), true);
  brandLabel(panel, QStringLiteral("Label3"), QStringLiteral("Spiel mit Wortbausteinen"), px(t.label3),
             mappedFont(QStringLiteral("Verdana"), 8.25), Qt::white, true);
  panel->version = brandLabel(panel, QStringLiteral("lblversion"), QString(), px(t.version),
                              mappedFont(QStringLiteral("Verdana"), 8.25, true), Qt::white, false);
  return panel;
}

}  // namespace kv
