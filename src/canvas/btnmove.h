#pragma once
// The drag proxy control: one caption label on a coloured face, as wide as its caption plus a
// small margin whatever width it is given. Its one instance BtnMove1 lies on the canvas and is
// laid over a grabbed tile.
#include <QColor>
#include <QLabel>
#include <QWidget>

namespace kv {

class BtnMove : public QWidget {
  Q_OBJECT
 public:
  explicit BtnMove(QWidget* parent = nullptr);

  QString Caption() const { return captionLabel_->text(); }
  void setCaption(const QString& text);
  QString defCaption() const { return Caption(); }
  void setDefCaption(const QString& text) { setCaption(text); }
  QColor BackColor() const { return back_; }
  void setBackColor(const QColor& c);
  QColor ForeColor() const { return fore_; }
  void setForeColor(const QColor& c);
  QLabel* label() const { return captionLabel_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void fitToCaption();
  QLabel* captionLabel_;  // lblCaption
  QColor back_, fore_;
};

}  // namespace kv
