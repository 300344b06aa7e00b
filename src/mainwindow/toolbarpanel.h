#pragma once
// The tool bar: a panel that keeps its picture (a gradient painted once) and shows it behind
// the tool-bar controls.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace kv {

class ToolBarPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ToolBarPanel(QWidget* parent = nullptr);
  // Paints the gradient from color1 to color2 along `angle` degrees (counter-clockwise from
  // the x axis, so -100 runs from the top down) into the kept picture.
  void paintGradient(double angle, const QColor& color1, const QColor& color2);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QImage picture_;
  double angle_ = 0;
  QColor c1_, c2_;
  bool painted_ = false;
};

}  // namespace kv
