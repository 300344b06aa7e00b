#pragma once
// The pictures the splash window and the about box share: the blue left panel and the
// program's 32 by 32 picture, both drawn rather than loaded.
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace kv {

// Version text with two-digit minor and revision: 1.1.8 shows "1.01.08".
QString versionText();
// The legal notice shown on the splash window and in the about box.
QString legalNotice();
void paintBrandPanel(QPainter& p, const QRect& r);
QPixmap programPicture();

}  // namespace kv

#include <QWidget>

namespace kv {

// The blue left panel (`Picture1`) of the splash window and the about box.
class BrandPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A one-pixel divider line in dark grey (&H404040).
QWidget* makeDivider(QWidget* parent, const QString& name, int x1, int x2, int y);

}  // namespace kv
