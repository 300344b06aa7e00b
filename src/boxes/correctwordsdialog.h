#pragma once
// The word input box: a small window with the gradient background, a caption, an input
// field taking at most 20 typed characters and an "OK" button. It is made afresh for every
// call and always opens centred on the screen.
#include "controls/gradient.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <optional>

class QLabel;
class QPushButton;

namespace kv::boxes {

// An input field that limits what is typed or pasted, not what the program puts in: a
// longer default stays whole and can still be shortened.
class LimitedLineEdit : public QLineEdit {
 public:
  LimitedLineEdit(QWidget* parent, int maxTyped);
  // Puts in a text of the program's, which may be longer than the limit.
  void setProgramText(const QString& t);

 private:
  int max_;
  QString last_;
};

class CorrectWordsDialog : public QDialog {  // frmChgCorrectWords
  Q_OBJECT
 public:
  explicit CorrectWordsDialog(QWidget* parent = nullptr);
  void prepare(const QString& caption, int mode, const QString& defaultText, const QString& title);
  std::optional<QString> run();

  QLineEdit* input() const { return input_; }
  QLabel* caption() const { return captionLabel_; }
  QPushButton* okButton() const { return ok_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void answer(bool withText);
  QImage image_;
  QLabel* captionLabel_;    // lblCaption
  LimitedLineEdit* input_;  // Text1
  QPushButton* ok_;         // Check1
  std::optional<QString> result_;
};

}  // namespace kv::boxes
