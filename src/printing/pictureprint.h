#pragma once
// Capturing the canvas from the screen and fitting a picture to a printed page.
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;
class QPrinter;
class QWidget;

namespace kv {

// The rectangle (left, top, width, height) of a window as it shows now; `client` true: of its
// client area (the central widget of a main window), else of the whole window.
QImage CaptureWindowArea(QWidget* window, bool client, int left, int top, int width, int height);
// The canvas of the main window and its tiles, nothing that lies over it: its width, its
// height less the tool bar's height less 10, so the picture ends near the tool bar's upper
// edge.
QImage CaptureCanvas(QWidget* form, QWidget* canvas, QWidget* toolBar);

// Where a picture of `picture` size lands on a printable area of `printable` size: one side
// fills the area, the other keeps the picture's proportions, from the upper left corner.
QRectF fitToPage(const QSizeF& printable, const QSize& picture);

// Sets the printer's orientation (landscape when the picture is wider than high), its colour
// mode and its resolution; call before the painter begins.
void preparePrinterFor(QPrinter& printer, const QSize& picture, bool colour, bool highQuality);
// Paints the picture as large as it fits on the current page (PrintPictureToFit).
void PrintPictureToFit(QPainter& painter, QPrinter& printer, const QImage& picture, bool colour);

}  // namespace kv
