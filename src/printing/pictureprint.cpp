/*
 * Takes pictures of widgets as RGB32 images and lays a picture onto a printer page at the largest
 * size that keeps its proportions. preparePrinterFor must run before the painter begins.
 * PrintPictureToFit then passes the page's paint rectangle in device pixels to fitToPage.
 */
#include "printing/pictureprint.h"

#include "platform/convert.h"

#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace kv {

QImage CaptureWindowArea(QWidget* window, bool client, int left, int top, int width, int height) {
  if (!window || width <= 0 || height <= 0) return {};
  QWidget* source = window;
  if (client) {
    // Only a QMainWindow with a central widget narrows to a client area; any other window is
    // grabbed whole.
    if (auto* mw = qobject_cast<QMainWindow*>(window); mw && mw->centralWidget()) source = mw->centralWidget();
  }
  QImage img = source->grab(QRect(left, top, width, height)).toImage();
  // A grab can come back at another size, for an area past the widget's edge or on a high-DPI
  // screen, so it is scaled to the size asked for.
  if (img.size() != QSize(width, height)) img = img.scaled(width, height);
  return img.convertToFormat(QImage::Format_RGB32);
}

QImage CaptureCanvas(QWidget* form, QWidget* canvas, QWidget* toolBar) {
  if (!form || !canvas) return {};
  const int toolBarHeight = toolBar ? toolBar->height() : 0;
  const int width = convert::cint(canvas->width());
  // A canvas 500 high under a 40-high tool bar gives a picture 470 high.
  const int height = convert::cint(canvas->height() - (toolBarHeight - 10));
  if (width <= 0 || height <= 0) return {};
  // The canvas alone, without the widgets inside it or lying over it: the welcome note, the
  // tip panel and the lists belong to the screen, not to the printed sheet.
  QImage img(width, height, QImage::Format_RGB32);
  // The fill gives the background colour to any part that render leaves undrawn.
  img.fill(canvas->palette().color(canvas->backgroundRole()));
  // Without the DrawChildren flag, child widgets are not painted into the picture.
  canvas->render(&img, QPoint(), QRegion(0, 0, width, height), QWidget::DrawWindowBackground);
  return img;
}

QRectF fitToPage(const QSizeF& printable, const QSize& picture) {
  if (picture.isEmpty() || printable.isEmpty()) return {};
  const double r = double(picture.width()) / double(picture.height());
  // A picture of 800×600 (ratio 1.33) on an area of 500×700 (ratio 0.71) is width-bound and lands
  // as 500×375; a narrower picture fills the height instead.
  if (r >= printable.width() / printable.height()) return QRectF(0, 0, printable.width(), printable.width() / r);
  return QRectF(0, 0, printable.height() * r, printable.height());
}

void preparePrinterFor(QPrinter& printer, const QSize& picture, bool colour, bool highQuality) {
  // A square picture prints in portrait.
  printer.setPageOrientation(picture.height() >= picture.width() ? QPageLayout::Portrait : QPageLayout::Landscape);
  printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
  // Draft prints at a lower resolution; printers that cannot change it keep their own.
  printer.setResolution(highQuality ? 600 : 150);
}

void PrintPictureToFit(QPainter& painter, QPrinter& printer, const QImage& picture, bool colour) {
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRectF target = fitToPage(page.size(), picture.size());
  // An empty picture or page yields an empty target, and nothing is drawn.
  if (target.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, colour ? picture : picture.convertToFormat(QImage::Format_Grayscale8));
}

}  // namespace kv
