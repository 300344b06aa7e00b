#pragma once
// The pictures the splash window and the about box share: the blue left panel and the
// program's 32 by 32 picture, both drawn rather than loaded.
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace kv {

// The version as the learner sees it, in one spelling wherever it shows (splash, about box,
// window title): "1.1.8", the same numbers the log header writes.
QString versionText();
// The legal notice shown on the splash window and in the about box: the copyright holder and
// the licence, named where it is installed.
QString legalNotice();
// The same naming the licence file `licence` (empty: the program runs uninstalled).
QString legalNotice(const QString& licence);
void paintBrandPanel(QPainter& p, const QRect& r);
QPixmap programPicture();

}  // namespace kv

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace kv {

// The blue left panel (`Picture1`) of the splash window and the about box.
class BrandPanel : public QWidget {
 public:
  using QWidget::QWidget;
  // The version's label (`lblversion`), which the window's load fills.
  QLabel* version = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A one-pixel divider line in dark grey (&H404040).
QWidget* makeDivider(QWidget* parent, const QString& name, int x1, int x2, int y);

// A rectangle laid out in twips, in pixels (15 twips make one pixel).
QRect twipsRect(int x, int y, int w, int h);

// A transparent plain-text label of the splash window and the about box.
QLabel* brandLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geo, const QFont& font,
                   const QColor& color, bool wrap, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);

// Where the two windows place the left panel and its contents, in twips.
struct BrandPanelLayout {
  QRect panel, image1, label2, label3, version;
};
// The left panel `Picture1` with `Image1`, `Label2`, `Label3` and `lblversion` (empty; the
// window's load handler fills it).
BrandPanel* addBrandPanel(QWidget* parent, const BrandPanelLayout& twips);

}  // namespace kv
