#pragma once
// A captioned group-box frame made at run time on a window, placed in pixels and moved in
// twips. Each Create makes a further frame; the other operations act on the newest one.
#include <QFont>
#include <QGroupBox>
#include <QPointer>
#include <optional>

namespace kv {

class RuntimeFrame {  // cFrame
 public:
  void Create(QWidget* parent, int x, int y, int width, int height, const QString& caption);
  // Only the face name and the size (rounded to whole points) are carried over.
  void setFont(const QFont& font);
  bool Visible() const { return visible_; }
  void setVisible(bool v);
  bool Enabled() const { return box_ && box_->isEnabled(); }
  void setEnabled(bool v);
  // Twips; the values left out keep the frame's current ones.
  void Move(float left, std::optional<float> top = std::nullopt, std::optional<float> width = std::nullopt,
            std::optional<float> height = std::nullopt);
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void setLeft(float v);
  void setTop(float v);
  void setWidth(float v);
  void setHeight(float v);
  QGroupBox* box() const { return box_; }

 private:
  QPointer<QGroupBox> box_;
  bool visible_ = false;
  int tppX_ = 15, tppY_ = 15;
};

// Cuts a control down to the pixels that differ from its back colour, so that the window's
// background shows through everywhere else.
namespace ModTransParentFrame {
// The region of the control's pixels that differ from `backColor` (a Windows colour value;
// a system colour value never equals a pixel).
QRegion GetTransparentRegion(QWidget* control, qint32 backColor);
void MakeTransparent(QWidget* control, qint32 backColor);
// The same, with the control's own background colour.
void MakeTransparent(QWidget* control);
}  // namespace ModTransParentFrame

}  // namespace kv
