#pragma once
#include <QTextEdit>

#include <functional>

namespace kv::stemgame {

// The document box: reports mouse presses and releases to the window (its own context menu
// is off; the window opens its menu), and tells apart what the user does to the text (typing,
// pasting, dropping, dragging away) from what the program does to it. What the user types,
// pastes or drops goes in composed (`text::composed`), as every text from outside.
class RtfEdit : public QTextEdit {
  Q_OBJECT
 public:
  explicit RtfEdit(QWidget* parent = nullptr);
  // True while the box handles the user's input: a change of the text now is the user's.
  bool handlingUserInput() const { return userInput_ > 0; }
  // Shows a plain text as setPlainText does, in the box's own default format: setPlainText
  // alone writes it in the format the caret last stood in (a rich text's heading).
  void showPlainText(const QString& text);
  // Shows the text `next` writes piece by piece (true while more follows), as showPlainText
  // shows the whole: a long text need not be built whole before the box copies it.
  void setPlainTextInPieces(const std::function<bool(QString& piece)>& next);
  // Paints over what the box painted: `paint` gets a painter and the area it paints, both in
  // the document's coordinates.
  void setPaintOver(std::function<void(QPainter& painter, const QRectF& area)> paint) { paintOver_ = std::move(paint); }
 signals:
  void mouseDown(Qt::MouseButton button, const QPoint& globalPos);
  void mouseUp(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  // Composes the caret's paragraph after `typed` went in, where it holds a character that
  // composing may change; the caret stays after what it stood after.
  void composeTyped(const QString& typed);
  class UserInput;
  int userInput_ = 0;
  std::function<void(QPainter&, const QRectF&)> paintOver_;
};

}  // namespace kv::stemgame
