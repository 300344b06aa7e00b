#pragma once
// The name prompt of a new best-list entry: a box of at most 20 characters preset to
// "Sieger" and selected, and "OK". Enter in the box or a left press on "OK" answers the text;
// Esc does nothing; the close box closes without an answer.
#include "games/gamewidgets.h"

#include <QHash>
#include <QSet>
#include <optional>

class QLineEdit;
class QPushButton;

namespace kv::games {

class EnterNameDialog : public GradientDialog {  // frmEnterName
  Q_OBJECT
 public:
  explicit EnterNameDialog(QWidget* parent = nullptr);

  // Shows the prompt modally with its caption; the typed text, or nothing when the prompt
  // was closed with its close box.
  std::optional<QString> run(const QString& caption);

  QLabel* LblCaption() const { return caption_; }
  QLineEdit* nameBox() const { return text_; }   // Text1
  QPushButton* okButton() const { return ok_; }  // Check1

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void answer();
  QLabel* caption_;
  QLineEdit* text_;
  QPushButton* ok_;
  std::optional<QString> answer_;
  bool closing_ = false;
  // Keys whose press began while the prompt was up, and keys held since before it showed.
  QSet<int> keysDownHere_;
  // Keys held since before the prompt showed, with the moment of their last release.
  QHash<int, quint64> heldFromBefore_;
  qint64 shownAt_ = 0;
};

}  // namespace kv::games
