#pragma once
// One word-part tile on the canvas. A tile is shared: the collection, the undo snapshots and
// the grabbed-tile reference may all hold the same object, and a change shows in all of them.
#include "canvas/tilekind.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

class QPainter;

namespace kv {

class TileSurface;
class MorphemeColl;

// Goes up with every change that can move a tile a collection already holds: a held tile's
// corner set to another place or its width changed, a tile removed, the tiles replaced or
// reordered, a collection gone. Appending a tile leaves it. While it stays the same, the corners
// and widths learnt of the tiles of a collection are still theirs, in the same order (the
// placers keep a grid of them).
quint64 tileLayoutVersion();
void bumpTileLayoutVersion();

class MorphemeTile {  // cTilvex
 public:
  static constexpr int Height = 25;

  MorphemeTile();

  int xLeft() const { return xLeft_; }
  int yTop() const { return yTop_; }
  int Extent() const { return extent_; }
  const QString& txt() const { return txt_; }
  WinColor TxtColor() const { return textColor_; }
  WinColor BGColor() const { return bgColor_; }
  bool Selected() const { return selected_; }
  TileSurface* Canvas() const { return canvas_; }
  int right() const { return right_; }
  int bottom() const { return bottom_; }

  // Position and width setters keep the right and bottom edges; they throw
  // std::overflow_error when an edge leaves the 32-bit range (the caller logs it).
  void setXLeft(int v);
  void setYTop(int v);
  void setExtent(int v);
  // The width is not touched: whoever changes the text sets the width again if it should fit.
  void setTxt(const QString& t);
  void setTxtColor(WinColor c) { textColor_ = c; }
  void setBGColor(WinColor c) { bgColor_ = c; }
  void setSelected(bool s) { selected_ = s; }
  void setCanvas(TileSurface* c) { canvas_ = c; }

  // Kind button of the tile (0 stem, 1 prefix, 2 suffix), -1 when its colour is no kind.
  int kind() const { return kindOfColor(bgColor_); }

  // Draws on the tile's canvas; throws std::logic_error when it has none.
  void Draw();
  void DrawBAndW();
  // Same, into a painter that is already open on the surface (whole redraws use one painter).
  void Draw(QPainter& p) const;
  void DrawBAndW(QPainter& p) const;

  // Drawn unscaled on a picture of this size, the tile would show nothing: it lies wholly
  // beside it. Whole redraws ask this before they draw, so the many tiles beyond the picture
  // cost no call into the painter.
  bool besidePicture(int width, int height) const {
    return extent_ > 0 && (xLeft_ >= width || yTop_ >= height || right_ < 0 || bottom_ < 0);
  }

  // A point on the border belongs to no tile: all four comparisons are strict.
  bool Inside(int x, int y) const { return xLeft_ < x && x < right_ && yTop_ < y && y < bottom_; }

  // What a tile's picture depends on: its text, colours, width and grab mark, and the device
  // pixel ratio of the drawing (the key of the pictures the tiles share).
  struct SpriteKey {
    // Compared in this order: the numbers first, the text last.
    int extent = -1;
    WinColor back = 0, frame = 0, fore = 0;
    bool framed = false;
    QString text;
    qreal dpr = 1;  // the device pixel ratio it is drawn at
    bool operator==(const SpriteKey&) const = default;
    friend size_t qHash(const SpriteKey& k, size_t seed = 0) {
      return ::qHash(k.text, seed) ^ (size_t(k.back) * 31u + size_t(k.fore) * 7u + size_t(k.extent) * 131u +
                                      (k.framed ? 1u : 0u) + size_t(k.frame) + size_t(k.dpr * 64));
    }
  };

 private:
  void UpdateBounds();
  void paint(QPainter& p, WinColor back, WinColor frame, WinColor text) const;

  int xLeft_ = 0, yTop_ = 0, extent_ = 0;
  TileSurface* canvas_ = nullptr;
  QString txt_;
  WinColor textColor_ = 0, bgColor_ = 0;
  bool selected_ = false;
  int right_ = 0, bottom_ = Height;
  // How many collections hold the tile: only then does a move count as a layout change. A
  // copy of a tile is held by none.
  struct Holders {
    int n = 0;
    Holders() = default;
    Holders(const Holders&) {}
    Holders& operator=(const Holders&) { return *this; }
  } holders_;
  friend class MorphemeColl;
  // The picture last drawn and what it shows, so a redraw of an unchanged tile only copies it.
  // A copy of a tile starts without one and fetches it from the shared pictures when it is
  // first drawn: most copies (a spread of tiles the undo ring holds) are never drawn before
  // they move again, and taking the picture along cost as much as the rest of the copy.
  struct Picture {
    QImage sprite;
    SpriteKey key;
    Picture() = default;
    Picture(const Picture&) {}
    // A tile given another's data keeps its own picture: it is checked against the data
    // before every use.
    Picture& operator=(const Picture&) { return *this; }
  };
  mutable Picture picture_;
};

using TileRef = std::shared_ptr<MorphemeTile>;

}  // namespace kv
