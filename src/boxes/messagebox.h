#pragma once
// The colour-coded message box: a borderless window with a title bar, the message and one
// or two picture buttons. One window serves every call; an answer hides it, so it keeps its
// colours (after a style it does not know), its height and its place between calls.
#include "boxes/boxparts.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class QLabel;

namespace kv::boxes {

class MessageBox : public QDialog {  // MBox
  Q_OBJECT
 public:
  explicit MessageBox(QWidget* parent = nullptr);
  // Lays the box out for one question; run() shows it and returns the answer (0 or 1).
  void prepare(const QString& prompt, int buttons, const QString& title, const QString& style);
  int run();

  QLabel* message() const { return message_; }
  QLabel* title() const { return title_; }
  PictureButton* button(int i) const { return buttons_[i]; }
  QColor backColor() const { return back_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void answer(int value);
  QImage image_;
  QColor back_ = Qt::white;
  QWidget* titleStrip_;  // Pic1
  QLabel* title_;        // Label3
  QLabel* message_;      // Label2
  PictureButton* buttons_[2];
  qint32 outline_ = OutlineColor, edge_ = EdgeColor;
  bool shownOnce_ = false;
};

}  // namespace kv::boxes
