#pragma once
// The tile canvas widget "picCanvas". It keeps no drawing of its own: it paints the canvas's
// surface, which holds everything drawn until it is cleared, and follows its own size.
// Mouse presses, moves and releases go to the canvas handlers. Tab and a press give it the
// keyboard focus, which a ring along its edge shows; with it, the keys reach and carry the
// tiles (canvas/tilekeys.h) and a ring round the focused tile shows which one they reach.
#include <QTimer>
#include <QWidget>

namespace kv {

class TileSurface;
struct CanvasState;

class CanvasView : public QWidget {
  Q_OBJECT
 public:
  // The view shows the tiles of the board it is made with and registers itself there.
  explicit CanvasView(CanvasState& board, QWidget* parent = nullptr);
  ~CanvasView() override;

  CanvasState& board() const { return board_; }

  TileSurface& surface() const;

 signals:
  // Button and modifier masks: buttons 1 left, 2 right, 4 middle; keys 1 Shift, 2 Ctrl, 4 Alt.
  void canvasMouseDown(int button, int shift, double x, double y);
  void canvasMouseMove(int button, int shift, double x, double y);
  void canvasMouseUp(int button, int shift, double x, double y);

 public:
  // Grows the drawing to the view's size (never shrinks it), drawing the tiles that lay
  // beyond it. The start-up calls it while the splash shows, so showing the window later
  // finds the drawing at its size.
  void growToFit();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  // Tells a reader where the carried tile is now.
  void tellCarriedPlace();

  CanvasState& board_;
  // A held arrow key carried the tile on: where to is told as the key is let go.
  bool placeUntold_ = false;
  // The X server repeats a held key as a release and a press of one time stamp, which Qt tells
  // apart from a real release only when the press has already arrived: a busy machine gets the
  // release alone first. So a held key's release is told a moment later, and a press of the
  // release's time stamp in between is its repeat.
  QTimer letGo_;
  int releasedKey_ = 0;
  quint64 releasedAt_ = 0;
};

// Mouse masks of a Qt event.
int buttonMask(Qt::MouseButtons b);
int buttonOf(Qt::MouseButton b);
int shiftMask(Qt::KeyboardModifiers m);

}  // namespace kv
