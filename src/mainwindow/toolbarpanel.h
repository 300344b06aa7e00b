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
  // Paints the gradient from color1 to color2 (Windows colour values) along `angle` degrees
  // into the kept picture, with the gradient painter the windows share.
  void paintGradient(float angle, qint32 color1, qint32 color2);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QImage picture_;
  float angle_ = 0;
  qint32 c1_ = 0, c2_ = 0;
  bool painted_ = false;
};

}  // namespace kv
