#pragma once
// A linear two-colour gradient: parallel one-pixel lines, each in its own colour, stepping
// from Color1 to Color2 in the direction of Angle. The secondary windows paint it as their
// background (RGB(61,149,255) to white at angle -100).
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <vector>

namespace kv {

class Gradient {  // CGradient
 public:
  // Paints the gradient over the whole image (the window's persistent drawing, whose size is
  // the client size). False when nothing was painted (1 pixel wide or high, or a failure).
  bool Draw(QImage& target);
  // The gradient of a client area of `size`, painted once per size and kept.
  QImage Image(const QSize& size);

  // Makes `steps` colours (at least 2) from color1 to color2 into `colours`; returns the count.
  static int BlendColors(qint32 color1, qint32 color2, int steps, std::vector<qint32>& colours);

  qint32 Color1() const { return color1_; }
  void setColor1(qint32 c);
  void setColor2(qint32 c);
  void setAngle(float a);

  // The lines of one painting: end points (pairs) and one colour per line pair.
  struct Sweep {
    std::vector<QPoint> points;
    std::vector<qint32> colours;
  };
  Sweep Lines(int width, int height) const;
  // Paints the lines; returns twice the number of lines painted.
  int PaintGradientLines(QImage& target) const;

  // The gradient every secondary window uses.
  static Gradient windowBackground();

 private:
  qint32 color1_ = 0xFFFFD0;
  qint32 color2_ = 0x400000;
  float angle_ = 315.0f;
  QHash<quint64, QImage> cache_;
  quint64 cacheKeyState_ = 0;
};

}  // namespace kv
