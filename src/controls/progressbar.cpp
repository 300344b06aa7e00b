/*
 * Draws a progress bar from pictures and keeps its Min, Max and Value in bounds. Drawing goes
 * through render(): paintEvent draws that image unchanged. Setters check bounds, store the value
 * and call Refresh, which only schedules a repaint. Signals go out only from setValue, and only
 * when the value differs from lastValue_. ReadProperties skips the checks and the signals, so
 * range_ and lastValue_ have to be set again by hand there. Mouse presses are turned into values
 * through ValueFromPoint.
 */
#include "controls/progressbar.h"

#include "controls/readablecolours.h"
#include "controls/syscolor.h"
#include "controls/vberror.h"
#include "platform/convert.h"
#include "platform/fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantMap>

namespace kv {

namespace {
// Every out-of-bounds Value, Min or Max ends here. The throw comes before any field is assigned,
// so the control keeps its old state.
[[noreturn]] void invalidValue() {
  throw VbError(convert::ErrInvalidProperty, convert::errorDescription(convert::ErrInvalidProperty),
                errorSource(QStringLiteral(".qlProgressBar")));
}

// Scales a fraction to a percentage with the given number of decimals. For example, 0.256 with 1
// decimal gives "25.6%".
QString percent(double v, int decimals) { return QString::number(v * 100.0, 'f', decimals) + u'%'; }
}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent), fontColor_(sysColorValue(SysBtnText)) {
  setObjectName(QStringLiteral("qlProgressBar"));
  // Converting to RGB32 lets render() copy the picture and read plain pixels from it.
  // sizeToPicture then gives the control the picture's size.
  background_ = QImage(QStringLiteral(":/boxes/progressdefault.png")).convertToFormat(QImage::Format_RGB32);
  sizeToPicture();
}

void ProgressBar::applyProgramLook() {
  setVisible(false);
  setEnabled(false);
  captionFormat_ = 99;
  max_ = 10;
  // Max is assigned directly rather than through setMax, so range_ has to be recomputed here.
  range_ = max_ - min_;
  setCaptionFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
  fontColor_ = 0xFFFFFF;
  bar_ = QImage(QStringLiteral(":/boxes/progressbar.png")).convertToFormat(QImage::Format_RGB32);
  back_ = QImage(QStringLiteral(":/boxes/progressback.png")).convertToFormat(QImage::Format_RGB32);
  sizeToPicture();
}

void ProgressBar::sizeToPicture() {
  // A back picture replaces the default background. When both pictures are null, the size is left
  // free.
  if (!back_.isNull()) background_ = back_;
  if (!background_.isNull()) setFixedSize(background_.size());
  Refresh();
}

void ProgressBar::resizeEvent(QResizeEvent*) {
  // This undoes any resize from a layout or a caller, so the control keeps the size of its
  // picture.
  if (!background_.isNull() && size() != background_.size()) setFixedSize(background_.size());
}

void ProgressBar::Refresh() { update(); }

void ProgressBar::setCaptionCustom(const QString& t) {
  captionCustom_ = t;
  Refresh();
}
void ProgressBar::setCaptionFormat(qint32 f) {
  captionFormat_ = f;
  Refresh();
}
void ProgressBar::setBarPicture(const QImage& p) {
  bar_ = p;
  sizeToPicture();
}
void ProgressBar::setBarPictureBack(const QImage& p) {
  back_ = p;
  sizeToPicture();
}
void ProgressBar::setFontColor(qint32 c) {
  fontColor_ = c;
  Refresh();
}
void ProgressBar::setCaptionFont(const QFont& f) {
  setFont(f);
  Refresh();
}

void ProgressBar::setMax(qint32 v) {
  // Max must stay strictly above Min. This keeps range_ above zero for every value the setters
  // allow.
  if (v <= min_) invalidValue();
  max_ = v;
  range_ = max_ - min_;
  Refresh();
}

void ProgressBar::setMin(qint32 v) {
  if (v >= max_) invalidValue();
  min_ = v;
  range_ = max_ - min_;
  // The value is moved to the new Min. That can emit ValueChanged and ArrivedFirst.
  setValue(v);
}

void ProgressBar::setValue(qint32 v) {
  if (v < min_ || v > max_) invalidValue();
  value_ = v;
  Refresh();
  // Signals compare with the last value that was reported. Setting the same value again repaints
  // but emits nothing.
  if (v != lastValue_) {
    lastValue_ = v;
    emit ValueChanged();
    if (value_ == max_) emit ArrivedLast();
    if (value_ == min_) emit ArrivedFirst();
  }
}

void ProgressBar::setMousePointer(int p) {
  // An empty result means p does not fit in 16 bits, and an overflow error is raised. Pointer 0
  // shows the arrow; any other value shows the pointing hand.
  const auto v = convert::toInt16(p);
  if (!v)
    throw VbError(convert::ErrOverflow, convert::errorDescription(convert::ErrOverflow),
                  errorSource(QStringLiteral(".qlProgressBar")));
  mousePointer_ = *v;
  setCursor(mousePointer_ == 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

QString ProgressBar::captionText() const {
  // Formats 2 to 4 divide the raw value by the range, while formats 5 to 7 first subtract Min.
  // With Min 50, Max 150 and Value 100, p is 1.0 ("100%") and q is 0.5 ("50%"). A zero range gives
  // 0%.
  const double p = range_ == 0 ? 0.0 : double(value_) / range_;
  const double q = range_ == 0 ? 0.0 : double(value_ - min_) / range_;
  switch (captionFormat_) {
    case 1:
      return QString::number(value_);
    case 2:
      return percent(p, 0);
    case 3:
      return percent(p, 1);
    case 4:
      return percent(p, 2);
    case 5:
      return percent(q, 0);
    case 6:
      return percent(q, 1);
    case 7:
      return percent(q, 2);
    case 99:
      return captionCustom_;
    default:
      return QString();
  }
}

QImage ProgressBar::render() const {
  // Without a background picture, the control's own size is filled with the window colour.
  QImage img = background_.isNull() ? QImage(size(), QImage::Format_RGB32) : background_.copy();
  if (background_.isNull()) img.fill(palette().color(QPalette::Window));
  const int W = img.width(), H = img.height();
  QPainter p(&img);
  const double d = value_ - min_;
  if (range_ > 0 && !bar_.isNull()) {
    if (orientation_ == 0) {
      // The bar grows from the left. Source and target rectangles match, so the bar picture is
      // revealed in place rather than stretched. For example, width 200, value 3 and range 10 give
      // 60 pixels.
      const int w = convert::cint(d / range_ * W);
      if (w > 0) p.drawImage(QRect(0, 0, w, H), bar_, QRect(0, 0, w, H));
    } else if (orientation_ == 1) {
      // The bar grows upward from the bottom edge. An orientation other than 0 or 1 draws no bar.
      const int y = convert::cint(H - d / range_ * H);
      if (H - y > 0) p.drawImage(QRect(0, y, W, H - y), bar_, QRect(0, y, W, H - y));
    }
  }
  // The first painter must finish before backgroundsIn reads the image's pixels and a second
  // painter opens on it.
  p.end();
  const QString caption = captionText();
  if (!caption.isEmpty()) {
    const QFontMetrics fm(font());
    // This centres the caption's advance width and line height in the picture.
    const int x = (W - fm.horizontalAdvance(caption)) / 2;
    const int y = (H - fm.height()) / 2;
    // The font colour as far as it reads on the pictures under the letters: the program's
    // white caption does not read on the light trough nor on the tube's bright middle.
    const QRect ink = fm.tightBoundingRect(caption).translated(x, y + fm.ascent());
    const QColor text = readableOn(paintColor(fontColor_), backgroundsIn(img, ink));
    QPainter t(&img);
    t.setFont(font());
    t.setPen(text);
    t.drawText(QRect(x, y, W, fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
  }
  return img;
}

void ProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, render());
}

qint32 ProgressBar::ValueFromPoint(double x, double y) const {
  const double W = width(), H = height();
  double v;
  if (orientation_ == 0)
    v = min_ + (W > 0 ? x / W : 0) * range_;
  else if (orientation_ == 1)
    v = min_ + (H > 0 ? (H - y) / H : 0) * range_;
  else
    return 0;
  // The result is clamped to Min and Max, so a press exactly on an edge cannot give an
  // out-of-range value.
  return std::clamp(convert::cint(v), min_, max_);
}

void ProgressBar::press(Qt::MouseButton button, QPointF pt) {
  const double W = width(), H = height();
  // Presses outside the control are ignored. The button and point are kept so that a double click
  // can repeat them.
  if (!(pt.x() >= 0 && pt.x() < W && pt.y() >= 0 && pt.y() < H)) return;
  lastButton_ = button;
  lastPoint_ = pt;
  if (button == Qt::LeftButton) {
    dragging_ = true;
    setValue(ValueFromPoint(pt.x(), pt.y()));
  } else if (button == Qt::RightButton) {
    // A right press moves the value one step toward the point. A press on the point's own value
    // changes nothing.
    const qint32 v = ValueFromPoint(pt.x(), pt.y());
    if (value_ < v)
      setValue(value_ + 1);
    else if (value_ > v)
      setValue(value_ - 1);
  }
}

void ProgressBar::mousePressEvent(QMouseEvent* e) {
  pressedInside_ = rect().contains(e->position().toPoint());
  press(e->button(), e->position());
}

void ProgressBar::mouseMoveEvent(QMouseEvent* e) {
  // Clamping to the control means dragging past an edge holds Min or Max instead of leaving the
  // range.
  const double x = std::clamp(e->position().x(), 0.0, double(width()));
  const double y = std::clamp(e->position().y(), 0.0, double(height()));
  if (dragging_) setValue(ValueFromPoint(x, y));
}

void ProgressBar::mouseReleaseEvent(QMouseEvent* e) {
  dragging_ = false;
  // Click needs both the press and the release inside the control.
  if (pressedInside_ && rect().contains(e->position().toPoint())) emit Click();
  pressedInside_ = false;
}

void ProgressBar::mouseDoubleClickEvent(QMouseEvent*) {
  // Qt delivers a double click in place of the second press. Repeating the last press makes the
  // second press count too.
  if (lastButton_ != Qt::NoButton) press(lastButton_, lastPoint_);
}

void ProgressBar::ReadProperties(const QVariantMap& bag) {
  captionCustom_ = bag.value(QStringLiteral("CaptionCustom")).toString();
  captionFormat_ = bag.value(QStringLiteral("CaptionFormat"), 0).toInt();
  max_ = bag.value(QStringLiteral("Max"), 100).toInt();
  min_ = bag.value(QStringLiteral("Min"), 0).toInt();
  orientation_ = bag.value(QStringLiteral("Orientation"), 0).toInt();
  value_ = bag.value(QStringLiteral("Value"), 0).toInt();
  QWidget::setEnabled(bag.value(QStringLiteral("Enabled"), true).toBool());
  fontColor_ = bag.value(QStringLiteral("FontColor"), sysColorValue(SysBtnText)).toInt();
  if (bag.contains(QStringLiteral("Font"))) setFont(bag.value(QStringLiteral("Font")).value<QFont>());
  bar_ = bag.value(QStringLiteral("BarPicture")).value<QImage>();
  back_ = bag.value(QStringLiteral("BarPictureBack")).value<QImage>();
  mousePointer_ = qint16(bag.value(QStringLiteral("MousePointer"), 0).toInt());
  range_ = max_ - min_;
  // This makes the first setValue to anything other than Min emit ValueChanged.
  lastValue_ = min_;
  // The size is fixed only when there is a back picture. No repaint is requested here.
  if (!back_.isNull()) {
    background_ = back_;
    setFixedSize(back_.size());
  }
}

QVariantMap ProgressBar::WriteProperties() const {
  return {{QStringLiteral("BarPicture"), bar_},
          {QStringLiteral("BarPictureBack"), back_},
          {QStringLiteral("CaptionCustom"), captionCustom_},
          {QStringLiteral("CaptionFormat"), captionFormat_},
          {QStringLiteral("Enabled"), isEnabled()},
          {QStringLiteral("Font"), font()},
          {QStringLiteral("FontColor"), fontColor_},
          {QStringLiteral("Max"), max_},
          {QStringLiteral("Min"), min_},
          {QStringLiteral("Orientation"), orientation_},
          {QStringLiteral("Value"), value_},
          {QStringLiteral("MousePointer"), mousePointer_}};
}

}  // namespace kv
