#pragma once
// The tile input box: a borderless window coloured by the kind of tile, with a title strip,
// the prompt, an input field and the picture buttons "OK" and "Abbrechen". It is made afresh
// for every call and placed with its bottom-right corner just above and left of the click.
#include "boxes/boxparts.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

namespace kv::boxes {

// Where the box goes for a click at (x, y) screen pixels, in twips, for a main window whose
// client area is clientWidth x clientHeight pixels. The comparisons of twips with pixel
// counts are the box's own rule: with any usual client area the box's bottom-right corner
// lands 10 twips above and left of the point.
QPoint tileInputPlacement(double x, double y, int clientWidth, int clientHeight);

class TileInputBox : public QDialog {  // IBox
  Q_OBJECT
 public:
  explicit TileInputBox(QWidget* parent = nullptr);
  void prepare(const QString& prompt, int kind, const QString& defaultText, const QString& title);
  // Places the box for a click at (x, y), kept on the screen.
  void place(double x, double y, int clientWidth, int clientHeight);
  // Shows the box; returns the text, or nothing when cancelled.
  std::optional<QString> run();

  QLineEdit* input() const { return input_; }
  QLabel* prompt() const { return prompt_; }
  QLabel* title() const { return title_; }
  PictureButton* button(int i) const { return buttons_[i]; }
  QColor backColor() const { return palette().color(QPalette::Window); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void answer(bool withText);
  QWidget* frame_;    // Shape1
  QLabel* title_;     // Label6
  QLabel* prompt_;    // Label2
  QLabel* picture_;   // Image4
  QLineEdit* input_;  // Text1
  PictureButton* buttons_[2];
  std::optional<QString> result_;
};

}  // namespace kv::boxes
