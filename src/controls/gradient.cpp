/*
 * Paints a two-colour linear gradient. Lines turns a segment through the image centre to the
 * gradient's angle and shifts it off one edge. It then steps that segment one pixel at a time
 * across the image until it lies past the far edge, and BlendColors gives one colour for each line
 * pair. PaintGradientLines writes those lines pixel by pixel. Image paints them over white and
 * caches the result for each size, dropping the cache when the colours or angle change. Draw
 * copies that image onto a target.
 */
#include "controls/gradient.h"

#include "controls/syscolor.h"
#include "platform/convert.h"

#include <QPainter>
#include <cmath>

namespace kv {

namespace {
constexpr double Pi = 3.14159265358979;

double divideOrZero(double a, double b) { return b == 0 ? 0.0 : a / b; }

struct PointF {
  float x, y;
};

// Turns p about c by theta degrees: counter-clockwise on the screen (y downwards).
void rotatePoint(const PointF& c, PointF& p, float theta) {
  // Example: with c at (0,0), p at (1,0) and theta 90, p becomes (0,-1), which is above c on
  // screen.
  const float dx = p.x - c.x;
  const float dy = p.y - c.y;
  const float t = float(double(theta) * Pi / 180.0);
  const double ct = std::cos(double(t)), st = std::sin(double(t));
  p.x = float(double(c.x) + double(dx) * ct + double(dy) * st);
  p.y = float(double(c.y) + double(dy) * ct - double(dx) * st);
}

// A negative value whose low 31 bits are 0 to 24 is taken as a system colour index and resolved
// when it is set. Any other value, including other negatives, is stored as it is.
qint32 storedColor(qint32 c) {
  if (c < 0 && (quint32(c) & 0x7FFFFFFFu) <= 24) return sysColor(int(quint32(c) & 0x7FFFFFFFu));
  return c;
}
}  // namespace

void Gradient::setColor1(qint32 c) { color1_ = storedColor(c); }
void Gradient::setColor2(qint32 c) { color2_ = storedColor(c); }

void Gradient::setAngle(float a) {
  const double d = a;
  // Normalises to [0,360): -100 gives -100 - 360*floor(-0.28) = 260.
  angle_ = float(d - 360.0 * std::floor(d / 360.0));
}

Gradient Gradient::windowBackground() {
  Gradient g;
  g.setAngle(-100);
  g.setColor1(RGB(61, 149, 255));
  g.setColor2(RGB(255, 255, 255));
  return g;
}

int Gradient::BlendColors(qint32 color1, qint32 color2, int steps, std::vector<qint32>& colours) {
  if (steps < 2) steps = 2;
  // Colours are packed with red in the low byte, then green, then blue.
  const int r1 = color1 & 0xFF, g1 = (color1 & 0xFF00) / 256, b1 = (color1 & 0xFF0000) / 65536;
  const int r2 = color2 & 0xFF, g2 = (color2 & 0xFF00) / 256, b2 = (color2 & 0xFF0000) / 65536;
  // The divisor is steps, not steps - 1: the made-up colours stop short of color2.
  const float ri = float(divideOrZero(r2 - r1, steps));
  const float gi = float(divideOrZero(g2 - g1, steps));
  const float bi = float(divideOrZero(b2 - b1, steps));
  colours.assign(size_t(steps), 0);
  colours[0] = color1;
  colours[size_t(steps - 1)] = color2;
  // Example: 0 to pure red (255) in 4 steps gives ri 63.75, k=1 gives 63.75, rounded to 64, k=2
  // gives 127.5, rounded half-even to 128, so red runs 0, 64, 128, 255.
  for (int k = 1; k <= steps - 2; ++k) {
    const long long r = convert::roundEven(r1 + double(float(k * ri)));
    const long long g = convert::roundEven(g1 + double(float(k * gi)));
    const long long b = convert::roundEven(b1 + double(float(k * bi)));
    colours[size_t(k)] = qint32(r + 256 * g + 65536 * b);
  }
  return steps;
}

Gradient::Sweep Gradient::Lines(int W, int H) const {
  Sweep s;
  // The radius is half the diagonal of an m-by-m square plus one. For 200x100 that is (282.84+2)/2
  // = 142.42, so the turned segment spans the image at any angle.
  const PointF c{float(W / 2), float(H / 2)};
  const int m = W > H ? W : H;
  const float radius = float((std::sqrt(double(m) * m + double(m) * m) + 2.0) / 2.0);
  PointF p0{c.x - radius, c.y};
  PointF p1{c.x + radius, c.y};
  // The horizontal segment is turned by Angle+90, so each line runs across the direction of the
  // gradient.
  const double a90 = double(angle_) + 90.0;
  const float theta = float(a90 - 360.0 * std::floor(a90 / 360.0));
  rotatePoint(c, p0, theta);
  rotatePoint(c, p1, theta);

  // A steep segment is stepped along x and a flat one along y. The case below picks the starting
  // edge and the direction of travel. For the window background (260 degrees, theta 350), the
  // segment is flat: it starts wholly above the top (oy = -max y) and steps down, so Color1 is at
  // the top.
  const bool steep = std::fabs(float(p0.y - p1.y)) >= std::fabs(float(p0.x - p1.x));
  float ox = 0, oy = 0;
  int sx = 0, sy = 0;
  const float a = angle_;
  if (a >= 0 && a <= 90) {
    if (steep) {
      ox = -std::max(p0.x, p1.x);
      sx = 1;
    } else {
      oy = float(H) - std::min(p0.y, p1.y);
      sy = -1;
    }
  } else if (a > 90 && a <= 180) {
    if (steep) {
      ox = float(W) - std::min(p0.x, p1.x);
      sx = -1;
    } else {
      oy = float(H) - std::min(p0.y, p1.y);
      sy = -1;
    }
  } else if (a > 180 && a <= 270) {
    if (steep) {
      ox = float(W) - std::min(p0.x, p1.x);
      sx = -1;
    } else {
      oy = -std::max(p0.y, p1.y);
      sy = 1;
    }
  } else {
    if (steep) {
      ox = -std::max(p0.x, p1.x);
      sx = 1;
    } else {
      oy = -std::max(p0.y, p1.y);
      sy = 1;
    }
  }

  // Points form line pairs. Each new point is the one two places back moved one step, so every
  // line is the first line shifted whole pixels.
  auto& pts = s.points;
  pts.reserve(1000);
  pts.push_back(QPoint(int(convert::roundEven(float(p0.x + ox))), int(convert::roundEven(float(p0.y + oy)))));
  pts.push_back(QPoint(int(convert::roundEven(float(p1.x + ox))), int(convert::roundEven(float(p1.y + oy)))));
  auto beyond = [&](const QPoint& p) {
    if (sx == 1) return p.x() > W;
    if (sx == -1) return p.x() < 0;
    if (sy == 1) return p.y() > H;
    return p.y() < 0;
  };
  for (;;) {
    const QPoint& prev = pts[pts.size() - 2];
    pts.push_back(QPoint(prev.x() + sx, prev.y() + sy));
    if (pts.size() % 1000 == 0) pts.reserve(pts.size() + 1000);
    // The sweep ends once the two most recent points both lie past the far edge in the direction
    // of travel.
    if (beyond(pts[pts.size() - 1]) && beyond(pts[pts.size() - 2])) break;
  }
  const int n = int(pts.size());
  // One colour per line pair: the point count halved, rounded half-to-even.
  BlendColors(color1_, color2_, int(convert::roundEven(n / 2.0)), s.colours);
  return s;
}

int Gradient::PaintGradientLines(QImage& target) const {
  if (target.isNull()) return 0;
  // The lines are set pixel by pixel on a 32-bit copy: a general line drawer clips and rounds
  // each long line on its own, so neighbouring lines need not fit together and the white fill
  // shows through between them on a wide target.
  const QImage::Format original = target.format();
  const bool direct = original == QImage::Format_RGB32 || original == QImage::Format_ARGB32 ||
                      original == QImage::Format_ARGB32_Premultiplied;
  QImage converted;
  if (!direct) {
    converted = target.convertToFormat(QImage::Format_RGB32);
    if (converted.isNull()) return 0;
  }
  // When the format is already 32-bit, img is target itself and writes go straight into it;
  // otherwise they go into the copy that is converted back below.
  QImage& img = direct ? target : converted;
  const Sweep s = Lines(img.width(), img.height());
  const int W = img.width(), H = img.height();
  const int n = int(s.points.size());
  int i = 0;
  // Only whole pairs are painted; a trailing unpaired point is skipped. i ends at twice the number
  // of lines painted.
  for (; i <= n - 2; i += 2) {
    const QColor qc = toQColor(s.colours[size_t(i / 2)]);
    const QRgb pixel = qRgb(qc.red(), qc.green(), qc.blue());
    const QPoint a = s.points[size_t(i)], b = s.points[size_t(i + 1)];
    const long long dx = b.x() - a.x(), dy = b.y() - a.y();
    const long long len = std::max(std::llabs(dx), std::llabs(dy));
    // Step t puts one pixel on the long axis and the rounded share of the short one; the
    // end pixel is left out. The offsets depend on t alone, so every line of the sweep is the
    // first one moved by whole pixels and each line meets the next without a gap.
    auto along = [len](long long t, long long d) {
      // floor(t*d/len + 1/2) with floor division for negatives: len 10, d 3, t 5 gives 40/20 = 2,
      // and d -3 gives -1.
      const long long num = 2 * t * d + len, den = 2 * len;
      return num >= 0 ? num / den : -((-num + den - 1) / den);
    };
    // Only the steps whose long-axis coordinate lies inside the target are walked.
    long long from = 0, to = len;
    const bool acrossX = std::llabs(dx) == len;
    const long long start = acrossX ? a.x() : a.y(), limit = acrossX ? W : H;
    const long long dir = (acrossX ? dx : dy) > 0 ? 1 : -1;
    // Keeps start + dir*t inside [0, limit). For example, start 250, limit 200 and dir -1 give t
    // from 51 to 250. When len is 0, `to` is at most 0, so the range is empty and `along` never
    // divides by zero.
    if (dir > 0) {
      from = std::max(from, -start);
      to = std::min(to, limit - start);
    } else {
      from = std::max(from, start - (limit - 1));
      to = std::min(to, start + 1);
    }
    for (long long t = from; t < to; ++t) {
      const long long x = a.x() + along(t, dx), y = a.y() + along(t, dy);
      // The short-axis coordinate can still fall outside the image, so each pixel is checked as
      // well.
      if (x < 0 || y < 0 || x >= W || y >= H) continue;
      reinterpret_cast<QRgb*>(img.scanLine(int(y)))[x] = pixel;
    }
  }
  if (!direct) target = converted.convertToFormat(original);
  return i;
}

bool Gradient::Draw(QImage& target) {
  // Images 1 pixel wide or high are rejected, since Image returns null for them.
  if (target.isNull() || target.width() <= 1 || target.height() <= 1) return false;
  const QImage img = Image(target.size());
  if (img.isNull()) return false;
  QPainter p(&target);
  if (!p.isActive()) return false;
  p.drawImage(0, 0, img);
  return true;
}

QImage Gradient::Image(const QSize& size) {
  if (size.width() <= 1 || size.height() <= 1) return QImage();
  // Colours and angle folded into one value; any change flushes every cached size.
  const quint64 state =
      (quint64(quint32(color1_)) << 32) ^ quint64(quint32(color2_)) ^ (quint64(std::hash<float>{}(angle_)) << 7);
  if (state != cacheKeyState_) {
    cache_.clear();
    cacheKeyState_ = state;
  }
  // Width in the high 32 bits, height in the low 32.
  const quint64 key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
  auto it = cache_.constFind(key);
  if (it != cache_.constEnd()) return *it;
  QImage img(size, QImage::Format_RGB32);
  // Pixels the lines miss stay white.
  img.fill(Qt::white);
  if (PaintGradientLines(img) <= 0) return QImage();
  // The cache is bounded: once it holds more than 16 sizes it is emptied whole before the new
  // image goes in.
  if (cache_.size() > 16) cache_.clear();
  cache_.insert(key, img);
  return img;
}

}  // namespace kv
