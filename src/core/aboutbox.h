#pragma once
// The about box: name, version, description, a legal notice and credits that scroll upwards
// one pixel per step, endlessly, until "Ok" (or Enter or Esc). Holding a mouse button on the
// credits makes them run ten times faster.
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QStringList>
#include <QTimer>

class QLabel;
class QPushButton;

namespace kv {

// The scrolling credits area (`iCredits`); it paints from its own image.
class CreditsView : public QWidget {
  Q_OBJECT
 public:
  explicit CreditsView(QWidget* parent = nullptr);
  void setLines(const QStringList& lines) { lines_ = lines; }
  // Starts the credits anew from the first line.
  void start();
  void stop();
  bool running() const { return timer_.isActive(); }
  int stepDelay() const { return delay_; }
  // One step of the scroll: the next line enters when the current one is fully in view,
  // the current line is drawn, and the area moves up by one pixel.
  void step();
  const QImage& image() const { return image_; }
  int nextLine() const { return next_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void clearArea();
  void setDelay(int ms);
  QStringList lines_;
  QImage image_;
  QTimer timer_;
  QRect textRect_;
  QString current_;
  bool bold_ = false;
  int lineHeight_ = 14;
  int next_ = 0;
  int delay_ = 50;
};

class AboutBox : public QDialog {  // fAbout
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);
  // The credit lines, "<b>" marking bold ones.
  static QStringList creditLines();
  CreditsView* credits() const { return credits_; }
  QLabel* noticeLabel() const { return notice_; }
  QLabel* descriptionLabel() const { return description_; }

 protected:
  void showEvent(QShowEvent*) override;
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void stopCreditsAndClose();        // CmdOK_Click
  CreditsView* credits_ = nullptr;   // iCredits
  QLabel* notice_ = nullptr;         // Label6: copyright and licence
  QLabel* description_ = nullptr;    // lblDescription
  QPushButton* okButton_ = nullptr;  // cmdOk
};

// Shows an about box of its own, modally, through the prompt service.
void showAboutBox(QWidget* parent = nullptr);

// Makes the real prompt service show AboutBox for Custom requests naming "fAbout".
void registerAboutBox();

}  // namespace kv
