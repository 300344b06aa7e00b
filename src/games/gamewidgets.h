#pragma once
// Pieces the games' windows share: the gradient background of the secondary windows and
// labels placed in twips with the designed font and colour.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace kv::games {

// A dialog that paints the secondary windows' gradient over its whole client area.
class GradientDialog : public QDialog {
 public:
  explicit GradientDialog(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent* e) override;
};

// A transparent plain-text label at (left, top) twips; width and height 0 size it to its text.
QLabel* gameLabel(QWidget* parent, const QString& name, int left, int top, int width, int height, const QString& family,
                  double points, bool bold, quint32 winColour, const QString& text = QString());
// One row of a best-list window: the place number, the name (left-aligned) and the score
// (right-aligned), the name starting at `nameLeft` twips; "Label1(index)", "lblName(index+1)",
// "lblScore(index+1)".
struct BestListRow {
  QLabel* number;
  QLabel* name;
  QLabel* score;
};
BestListRow bestListRow(QWidget* parent, int index, int nameLeft, int top, const QString& numberText = QString());
// A best-list window's "OK" ("cmdOK"), centred at `top` twips: it closes the window, Return
// presses it, and it wears the focus ring from the moment the window opens.
QPushButton* bestListOk(QDialog* window, int top);

}  // namespace kv::games
