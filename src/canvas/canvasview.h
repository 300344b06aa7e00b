#pragma once
// The tile canvas widget "picCanvas". It keeps no drawing of its own: it paints the canvas's
// surface, which holds everything drawn until it is cleared, and follows its own size.
// Mouse presses, moves and releases go to the canvas handlers. Tab and a press give it the
// keyboard focus, which a ring along its edge shows; with it, the keys reach and carry the
// tiles (canvas/tilekeys.h) and a ring round the focused tile shows which one they reach.
#include <QSet>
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
  // The arrows carrying a tile were quiet for a moment: where it got to is told, unless a key
  // is still held down.
  void arrowsQuiet();

  CanvasState& board_;
  // Where a carried tile got to is told at the first arrow press, and after that only once the
  // arrows have been quiet for a moment, whatever the presses were: the X server repeats a held
  // key as a release and a press, which a busy machine delivers late, apart, or in bursts, so
  // the time between events tells nothing of whether the key is still held.
  static constexpr int kQuietMs = 300;
  QTimer quiet_;
  // Arrows pressed since the place was last told; the words told once they were quiet, where
  // nothing was told since.
  bool placeUntold_ = false;
  QString toldWhenQuiet_;
  // The last arrow let go and its time stamp: the press of its repeat bears the same.
  int releasedKey_ = 0;
  quint64 releasedAt_ = 0;
  // The arrow keys pressed and not let go, as Qt delivered them, and their native scan codes,
  // by which the window system is asked whether they are still down.
  QSet<int> heldArrows_;
  QSet<quint32> arrowCodes_;
  // Quiet moments waited for a release that the window system already saw.
  static constexpr int kMostQuietWaits = 10;
  int quietWaits_ = 0;
};

// Mouse masks of a Qt event.
int buttonMask(Qt::MouseButtons b);
int buttonOf(Qt::MouseButton b);
int shiftMask(Qt::KeyboardModifiers m);

}  // namespace kv
