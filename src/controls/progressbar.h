#pragma once
// A picture-based progress bar: the back picture is the background, the filled part is cut
// out of the bar picture, and a caption is written centred over both. The control always
// takes the size of its back picture. Value, Min and Max outside their bounds throw
// kv::VbError 380 and change nothing.
#include <QCursor>
#include <QImage>
#include <QWidget>

namespace kv {

class ProgressBar : public QWidget {  // qlProgressBar
  Q_OBJECT
 public:
  explicit ProgressBar(QWidget* parent = nullptr);

  // The look the program's three bars are stored with: hidden, disabled, caption format 99,
  // Max 10, "MS Sans Serif" 8.25 bold in white, the green bar in the grey trough. The caption
  // is painted in the font colour as far as that reads on the pictures under it (render).
  void applyProgramLook();

  void Refresh();
  QString CaptionCustom() const { return captionCustom_; }
  void setCaptionCustom(const QString& t);
  qint32 CaptionFormat() const { return captionFormat_; }
  void setCaptionFormat(qint32 f);
  QImage BarPicture() const { return bar_; }
  void setBarPicture(const QImage& p);
  QImage BarPictureBack() const { return back_; }
  void setBarPictureBack(const QImage& p);
  qint32 FontColor() const { return fontColor_; }
  void setFontColor(qint32 c);
  void setCaptionFont(const QFont& f);
  qint32 Max() const { return max_; }
  void setMax(qint32 v);
  qint32 Min() const { return min_; }
  void setMin(qint32 v);
  qint32 Orientation() const { return orientation_; }
  void setOrientation(qint32 o) { orientation_ = o; }
  qint32 Value() const { return value_; }
  void setValue(qint32 v);
  qint16 MousePointer() const { return mousePointer_; }
  void setMousePointer(int p);

  // The caption the format gives for the current value.
  QString captionText() const;
  // The value a point of the control stands for.
  qint32 ValueFromPoint(double x, double y) const;
  // What the control shows.
  QImage render() const;

  // Stored settings (keys as stored); reading takes them without the setters' checks.
  void ReadProperties(const QVariantMap& bag);
  QVariantMap WriteProperties() const;

 signals:
  void Click();
  void ArrivedFirst();
  void ArrivedLast();
  void ValueChanged();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void sizeToPicture();
  void press(Qt::MouseButton button, QPointF p);
  qint32 min_ = 0, max_ = 100, value_ = 0, range_ = 100, lastValue_ = 0;
  qint32 captionFormat_ = 0;
  QString captionCustom_;
  qint32 orientation_ = 0;
  QImage bar_, back_, background_;
  qint32 fontColor_;
  qint16 mousePointer_ = 0;
  bool dragging_ = false;
  Qt::MouseButton lastButton_ = Qt::NoButton;
  QPointF lastPoint_;
  bool pressedInside_ = false;
};

}  // namespace kv
