#pragma once
// PicAlpha, the tip overlay: a white panel over the canvas through which the tiles under it
// show faintly, with the tip text (Label5) on it. A click on the panel or the text hides it.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;

namespace kv {

class PicAlpha : public QWidget {
  Q_OBJECT
 public:
  // Built inside the canvas at its designed place, hidden.
  explicit PicAlpha(QWidget* canvas);

  QLabel* label() const { return label_; }
  // Takes the designed place within the part of the canvas that shows (`shown`: the canvas's
  // width and its height above the tool bar that lies over its lower part).
  void fitInto(const QSize& shown);
  // The panel's own picture: white, with the canvas area under it blended in.
  const QImage& picture() const { return picture_; }
  // Clears the panel to white and blends `under` (the canvas's picture) into it from the
  // panel's place.
  void blendFrom(const QImage& under);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The panel's and its text's places in the design, in the canvas's pixels.
  static QRect designedPlace();
  static QRect designedText();

  QLabel* label_ = nullptr;
  QImage picture_;
};

}  // namespace kv
