#pragma once
// The splash window shown while the main window loads, and the drop shadow it lies on: a
// darkened copy of the screen under it, moved 90 twips (6 pixels) right and down.
#include <QImage>
#include <QPointer>
#include <QWidget>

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
  // The load handler: version, busy pointer, centred on the screen, the shadow built.
  void Form_Load();
  frmShadow* shadow() const { return shadow_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPointer<frmShadow> shadow_;
};

// Places the shadow at the splash's rectangle moved 90 twips right and down, fills it with the
// darkened screen under it and shows it. Positions and sizes in twips.
void Init(frmShadow* shadow, QWidget* owner, int left, int top, int width, int height);
// Copies the screen under `form`, darkened (each colour component keeps its low seven bits,
// as source AND NOT grey), into the shadow's picture; grey where the screen cannot be read.
void GrabScreenToPicture(frmShadow* form);

}  // namespace kv
