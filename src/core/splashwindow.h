#pragma once
// The splash window shown while the main window loads, and the drop shadow it lies on: a
// darkened copy of the screen under it, moved 90 twips (6 pixels) right and down.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace kv {
class BrandPanel;

class SplashShadow : public QWidget {  // frmShadow
  Q_OBJECT
 public:
  SplashShadow();
  ~SplashShadow() override;
  QWidget* picShadow() const { return pictureBox_; }
  const QImage& picture() const { return picture_; }
  void setPicture(const QImage& img);
  // The screen under the shadow is copied as it is now. On X the server copies it at once and
  // takeGrab() makes the picture from its answer later, so the work in between (the splash's
  // controls) does not wait for the copy; elsewhere the screen is read when the picture is taken.
  void startGrab();
  // The darkened picture of what the last startGrab() copied; nothing when no copy waits.
  void takeGrab();

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  QWidget* pictureBox_ = nullptr;  // picShadow
  QImage picture_;
  struct PendingGrab;
  std::unique_ptr<PendingGrab> grab_;
};

class SplashWindow : public QWidget {  // frmSplash
  Q_OBJECT
 public:
  SplashWindow();
  ~SplashWindow() override;
  // What its load does: busy pointer, centred on the screen, the shadow built from the screen
  // under it (shown 20 ms later, then `shadowShown` is called), the controls with the version.
  // The controls, the shadow's picture and both windows on the display are made within those
  // 20 ms, so the show that follows has little more to do than map them.
  void prepare(std::function<void()> shadowShown = {});
  SplashShadow* shadow() const { return shadow_; }
  // Made by prepare().
  QLabel* noticeLabel() const { return notice_; }
  QLabel* descriptionLabel() const { return description_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void buildControls();
  QPointer<SplashShadow> shadow_;
  BrandPanel* brand_ = nullptr;
  QLabel* notice_ = nullptr;       // Label6: copyright and licence
  QLabel* description_ = nullptr;  // lblDescription
};

// Places the shadow at the splash's rectangle moved 90 twips right and down and copies the
// screen under it; 20 ms later (from the event loop) it shows with that copy darkened as its
// picture (taken earlier by takeGrab() where the caller has time for it) and `shown` is
// called. Positions and sizes in twips.
void Init(SplashShadow* shadow, QWidget* owner, int left, int top, int width, int height,
          std::function<void()> shown = {});
// Copies the screen under `form`, darkened (each colour component keeps its low seven bits,
// as source AND NOT grey), into the shadow's picture; grey where the screen cannot be read.
void GrabScreenToPicture(SplashShadow* form);

}  // namespace kv
