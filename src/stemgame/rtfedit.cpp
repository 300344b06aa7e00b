#include "stemgame/rtfedit.h"

#include "platform/textcodec.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/stemmarking.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace kv::stemgame {

class RtfEdit::UserInput {
 public:
  explicit UserInput(RtfEdit* box) : box_(box) { ++box_->userInput_; }
  ~UserInput() { --box_->userInput_; }
  UserInput(const UserInput&) = delete;
  UserInput& operator=(const UserInput&) = delete;

 private:
  RtfEdit* box_;
};

RtfEdit::RtfEdit(QWidget* parent) : QTextEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptRichText(false);
}

void RtfEdit::showPlainText(const QString& text) {
  setCurrentCharFormat(QTextCharFormat());
  setPlainText(text);
}

void RtfEdit::setPlainTextInPieces(const std::function<bool(QString& piece)>& next) {
  QString piece;
  bool more = next(piece);
  if (!more) {
    showPlainText(piece);
    return;
  }
  QTextDocument* doc = document();
  // Laid out once the whole text is in, from the top and as far as the box shows it (as
  // after setPlainText), not piece by piece to the end.
  DeferredLayout deferred(doc);
  showPlainText(piece);
  // The rest goes in as one change no one can undo piece by piece: as with setPlainText,
  // the whole text is where the history starts.
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  QTextCursor end(doc);
  end.movePosition(QTextCursor::End);
  end.beginEditBlock();
  while (more) {
    piece.truncate(0);  // keeps its room: every piece is written into the same memory
    more = next(piece);
    end.insertText(piece, QTextCharFormat());
  }
  end.endEditBlock();
  doc->setUndoRedoEnabled(undo);
  doc->setModified(false);
}

void RtfEdit::mousePressEvent(QMouseEvent* e) {
  emit mouseDown(e->button(), e->globalPosition().toPoint());
  if (e->button() == Qt::RightButton) return;  // the window's menu; the selection stays
  UserInput user(this);                        // a middle click pastes
  QTextEdit::mousePressEvent(e);
}

void RtfEdit::mouseMoveEvent(QMouseEvent* e) {
  UserInput user(this);  // dragging the selection elsewhere moves it away
  QTextEdit::mouseMoveEvent(e);
}

void RtfEdit::mouseReleaseEvent(QMouseEvent* e) {
  {
    UserInput user(this);
    QTextEdit::mouseReleaseEvent(e);
  }
  emit mouseUp(e->button());
}

void RtfEdit::keyPressEvent(QKeyEvent* e) {
  UserInput user(this);
  QTextEdit::keyPressEvent(e);
  composeTyped(e->text());
}

void RtfEdit::inputMethodEvent(QInputMethodEvent* e) {
  UserInput user(this);
  QTextEdit::inputMethodEvent(e);
  composeTyped(e->commitString());
}

void RtfEdit::composeTyped(const QString& typed) {
  // Only a character from U+0300 on can change by composing (a combining mark typed after its
  // letter): what else is typed needs no look at the paragraph.
  if (std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x300; })) return;
  const QTextCursor caret = textCursor();
  const QTextBlock paragraph = caret.block();
  const QString before = paragraph.text().left(caret.position() - paragraph.position());
  const int at = paragraph.position() + int(text::composed(before).size());
  if (!ComposeParagraph(paragraph)) return;
  QTextCursor moved = textCursor();
  moved.setPosition(at);
  setTextCursor(moved);
}

void RtfEdit::dropEvent(QDropEvent* e) {
  UserInput user(this);
  QTextEdit::dropEvent(e);
}

void RtfEdit::insertFromMimeData(const QMimeData* source) {
  UserInput user(this);
  // The box takes plain text only: what is pasted or dropped goes in as its text, composed
  // as every text from outside is.
  if (source && source->hasText()) {
    QMimeData composed;
    composed.setText(text::composed(source->text()));
    QTextEdit::insertFromMimeData(&composed);
    return;
  }
  QTextEdit::insertFromMimeData(source);
}

void RtfEdit::paintEvent(QPaintEvent* e) {
  QTextEdit::paintEvent(e);
  if (!paintOver_) return;
  const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
  QPainter p(viewport());
  p.translate(-scrolled);
  paintOver_(p, QRectF(e->rect().translated(scrolled)));
}

}  // namespace kv::stemgame
