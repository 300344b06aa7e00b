#pragma once
// The drawing the canvas keeps: tiles are drawn into an image that stays until it is cleared,
// and the canvas widget paints from it. Kept apart from the widget so the tile logic can draw
// (and be tested) without a window.
#include "canvas/tilekind.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

namespace kv {

class TileSurface {
 public:
  TileSurface();
  ~TileSurface();

  // The finished drawing (any open painter is closed first).
  const QImage& image();
  // One painter stays open across many tile draws; it is closed when the image is read.
  QPainter& painter();
  // Grows or shrinks the drawing; what was drawn stays where it was. Sizes are in the
  // window's (device-independent) pixels.
  void resize(const QSize& size);
  QSize size() const { return image_.deviceIndependentSize().toSize(); }
  // The screen's device pixel ratio the drawing is made at (1 at first). A new ratio clears
  // the drawing down to its background: the owner draws the tiles again.
  void setDevicePixelRatio(qreal dpr);
  qreal devicePixelRatio() const { return image_.devicePixelRatio(); }
  // Erases everything drawn, leaving the back colour and the background picture.
  void clear();
  // The canvas's background picture, drawn unscaled from the top left corner under the tiles;
  // a null image removes it. The drawing is cleared down to the new background.
  void setBackground(const QImage& picture);
  const QImage& background() const { return background_; }
  // Someone drew: the widget showing the surface repaints.
  void changed();

  WinColor backColor() const { return CanvasBack; }
  const QFont& font() const { return font_; }

  std::function<void()> onChanged;

 private:
  void endPainting();
  void paintBackground(QPainter& p) const;
  QImage image_;
  QImage background_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
};

// Tile texts print in the canvas font (bold); widths are measured in the main window's
// regular font. Both stand for "MS Sans Serif" 8.25 pt, here Liberation Sans at the pixel
// size that point size has on a 96-dpi screen, so widths do not change with the screen.
QFont canvasFont();
QFont measureFont();
// A tile's width: the text width in the regular font plus 10, rounded.
int TileExtent(const QString& text);
// Text width in the main window's font, in pixels (unrounded).
double TextWidth(const QString& text);

}  // namespace kv
