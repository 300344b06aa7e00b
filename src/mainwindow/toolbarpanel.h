#pragma once
// The tool bar: a panel that keeps its picture (a gradient painted once) and shows it behind
// the tool-bar controls.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace kv {

class ToolBarPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ToolBarPanel(QWidget* parent = nullptr);
  // Paints the gradient from color1 to color2 (Windows colour values) along `angle` degrees
  // into the kept picture, with the gradient painter the windows share.
  void paintGradient(float angle, qint32 color1, qint32 color2);
  const QImage& picture() const { return picture_; }
  // Lays the controls out for a tool bar `width` pixels wide and answers its height. Where the
  // controls of the design do not fit, the ones from `wrapFrom`'s place on go to a second row
  // below the first, so that every control stays on the screen (a small screen, a large
  // scale); where they fit, each stands at its place of the design.
  int fitWidth(int width, const QWidget* wrapFrom);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QImage picture_;
  float angle_ = 0;
  qint32 c1_ = 0, c2_ = 0;
  bool painted_ = false;
  // The controls' places in the design, taken at the first fit.
  std::vector<std::pair<QPointer<QWidget>, QPoint>> designed_;
  int designedHeight_ = 0;
};

}  // namespace kv
