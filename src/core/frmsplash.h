#pragma once
// The splash window shown while the main window loads, and the drop shadow it lies on: a
// darkened copy of the screen under it, moved 90 twips (6 pixels) right and down.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kv {

class frmShadow : public QWidget {
  Q_OBJECT
 public:
  frmShadow();
  ~frmShadow() override;
  QWidget* picShadow() const { return picShadow_; }
  const QImage& picture() const { return picture_; }
  void setPicture(const QImage& img);

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  QWidget* picShadow_ = nullptr;
  QImage picture_;
};

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  frmSplash();
  ~frmSplash() override;
  // What its load does: busy pointer, centred on the screen, the shadow built from the screen
  // under it (shown 20 ms later, then `shadowShown` is called), the controls with the version.
  void prepare(std::function<void()> shadowShown = {});
  frmShadow* shadow() const { return shadow_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void buildControls();
  QPointer<frmShadow> shadow_;
};

// Places the shadow at the splash's rectangle moved 90 twips right and down and fills it with
// the darkened screen under it; 20 ms later (from the event loop) it shows and `shown` is
// called. Positions and sizes in twips.
void Init(frmShadow* shadow, QWidget* owner, int left, int top, int width, int height,
          std::function<void()> shown = {});
// Copies the screen under `form`, darkened (each colour component keeps its low seven bits,
// as source AND NOT grey), into the shadow's picture; grey where the screen cannot be read.
void GrabScreenToPicture(frmShadow* form);

}  // namespace kv
