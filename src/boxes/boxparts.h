#pragma once
// What the borderless boxes share: the two frame colours, picture buttons with a raised and
// a pressed look, the title that drags its window, and the box frame.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QWidget>

namespace kv::boxes {

// Outline and edge colour of the box frames and picture buttons: the outline at a button's
// top-left pixel, the edge at its bottom-right one; a press exchanges them.
constexpr qint32 OutlineColor = 0x000000;
constexpr qint32 EdgeColor = 0x808080;

// The box's window title is the title drawn in its strip, so that task switchers and screen
// readers announce what the learner sees ("Kalvento" when the strip is empty).
void setBoxTitle(QWidget* box, const QString& title);

// A picture button: a borderless picture with a centred caption label covering it. Pressing
// any mouse button shows the pressed look and shifts it one pixel right and down; releasing
// it, wherever the pointer is, shows the raised look, puts it back and emits released().
class PictureButton : public QWidget {
  Q_OBJECT
 public:
  PictureButton(QWidget* parent, int index, const QPoint& rest);
  QLabel* caption() const { return caption_; }
  void setCaption(const QString& text);
  void setColors(qint32 outline, qint32 edge) {
    outline_ = outline;
    edge_ = edge;
  }
  void drawRaised();
  void drawPressed();
  // The colour of a pixel of the button's drawing (the boxes read their colours back).
  qint32 pixel(int x, int y) const;
  QPoint rest() const { return rest_; }
  // The answer by keys or by a screen reader: the button comes up and emits released().
  void click();
  // The ring shows wherever the focus is, from the moment the box opens: the answer Return
  // presses is the one that looks chosen. (A click answers at once and takes no focus.)
  bool ringShown() const { return hasFocus(); }

 signals:
  void released();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void drawLook(qint32 around, qint32 bottomRight);
  QImage image_;
  QLabel* caption_;
  QPoint rest_;
  qint32 outline_ = OutlineColor, edge_ = EdgeColor;
  bool down_ = false;
};

// Gives `w` the focus with its focus frame drawn from the moment its window shows, as after a
// Tab: the button Return presses as the box opens looks focused from the start.
void focusShown(QWidget* w);

// A title label that drags its window while the left mouse button alone is held on it.
class TitleLabel : public QLabel {
 public:
  explicit TitleLabel(QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  QPoint grab_;
  bool systemMove_ = false;
};

// Keeps a box above the window it asks for (the active one, else the main window), so it
// never opens behind a full-screen main window.
void keepAboveOwner(QWidget* box);

// What an input box takes is one line: line breaks and other control characters that the
// learner pastes are dropped as they arrive.
void keepOneLine(QLineEdit* edit);
// The box frame: outer rectangle in the outline colour, inner one in the edge colour.
void drawBoxFrame(QImage& image, qint32 outline, qint32 edge);
// A text as a label shows it: a carriage return alone breaks the line as CR LF does.
QString labelText(QString text);
// A transparent label for the boxes' texts (always plain text).
QLabel* boxLabel(QWidget* parent, const char* name, const QFont& font, const QRect& geometry);
// Enter or Return pressed: the input boxes answer with their text.
bool isEnterPress(QEvent* e);

// The title strip of the message and information boxes: Pic1 in the active title colour
// along the top, holding the title text Label3 (dragging it moves the box).
struct BoxTitleBar {
  QWidget* strip;
  QLabel* title;
};
BoxTitleBar makeBoxTitleBar(QWidget* box, int titleLeft);

}  // namespace kv::boxes
