#pragma once
// The word box: a one-line field in the tool bar into which the learner types a word or
// builds one from tiles dropped on it. Its caption is the word.
#include <QColor>
#include <QLineEdit>
#include <QWidget>

namespace kv {

class Dropper : public QWidget {
  Q_OBJECT
 public:
  explicit Dropper(QWidget* parent = nullptr);

  // The two-pixel bar along the top edge while a tile is dragged over the box.
  void Highlight();
  void UnHighlight();
  bool isHighlighted() const { return highlighted_; }

  QString Caption() const;
  void setCaption(const QString& text);
  int SelStart() const;
  void setSelStart(int start);
  int SelLength() const;
  void setSelLength(int length);
  QColor ForeColor() const;
  void setForeColor(const QColor& c);

  // The text field itself (objectName "lblprefix").
  QLineEdit* field() const { return field_; }

 signals:
  // Enter typed in the field; the key never reaches the field.
  void EnterPress();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* field_;
  bool highlighted_ = false;
};

}  // namespace kv
