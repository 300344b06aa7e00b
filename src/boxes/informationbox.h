#pragma once
// The information box: a borderless window on the gradient background with the box frame,
// the message in blue and one picture (smiley, writing hand or info bubble) on an "OK" button
// that answers when clicked. One window serves every call and keeps its picture and place between calls.
#include "boxes/boxparts.h"
#include "controls/gradient.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QPushButton;

namespace kv::boxes {

class InformationBox : public QDialog {  // frmMboxRetype
  Q_OBJECT
 public:
  explicit InformationBox(QWidget* parent = nullptr);
  void prepare(const QString& prompt, const QString& title, const QString& picture);
  // `answered` runs as the box is answered, whichever way, before it goes.
  int run(std::function<void()> answered = {});

  QLabel* message() const { return message_; }
  QLabel* title() const { return title_; }
  // 0 smiley, 1 writing hand, 2 info bubble: the one that is visible.
  int visiblePicture() const;
  QLabel* picture(int i) const { return images_[i]; }
  QPushButton* okButton() const { return ok_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int result) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void paintBackground();
  QImage image_;
  Gradient gradient_;
  QWidget* titleStrip_;  // Pic1
  QLabel* title_;        // Label3
  QLabel* message_;      // Label2
  QLabel* images_[3];
  QPushButton* ok_;
  bool shownOnce_ = false;
  std::function<void()> answered_;
};

}  // namespace kv::boxes
