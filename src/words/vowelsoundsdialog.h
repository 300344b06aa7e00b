#pragma once
// The window "Vokale anhören": the short and long vowels with an example word each; a click
// on a vowel or a word plays its recording.
#include <QDialog>
#include <QRect>
#include <vector>

class QLabel;
class QPushButton;

namespace kv {

class VowelSoundsDialog : public QDialog {  // FrmPlayVokal
  Q_OBJECT
 public:
  explicit VowelSoundsDialog(QWidget* owner = nullptr);

  // Opens the window modal over its owner and returns at once; the window deletes itself
  // when closed.
  static VowelSoundsDialog* showFor(QWidget* owner);

  void playVowelSound(int index);  // LblPlaySound_Click
  // The click area of label `index` (0 to 37) in window pixels.
  QRect labelRect(int index) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* picture_ = nullptr;
  std::vector<QLabel*> labels_;
  QPushButton* cancelButton_ = nullptr;  // Command1
};

}  // namespace kv
