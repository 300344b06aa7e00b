/*
 * Builds the word input box and the field that limits what is typed into it. LimitedLineEdit
 * remembers the last text it accepted and trims each of the learner's edits that would grow past
 * the larger of its limit and that text. CorrectWordsDialog paints its gradient once into an image
 * and is filled in by prepare. run then centres it, blocks in exec and returns what answer stored:
 * the field's text, or nothing.
 */
#include "boxes/correctwordsdialog.h"

#include "boxes/boxparts.h"
#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "controls/syscolor.h"
#include "platform/fonts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace kv::boxes {

LimitedLineEdit::LimitedLineEdit(QWidget* parent, int maxTyped) : QLineEdit(parent), max_(maxTyped) {
  // What the learner types or pastes beyond the limit is dropped; a longer text of the
  // program's may still be shortened.
  keepOneLine(this);
  connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
    const QString t = text();
    // textEdited fires only for the learner's edits, not for setText, so the setText below does
    // not re-enter this lambda. The ceiling is the limit or the last accepted text, whichever is
    // longer: with a limit of 20 and a 25-character default, deleting one character leaves 24, and
    // from then on 24 is the most, lowering with each deletion down to 20.
    const qsizetype allowed = std::max<qsizetype>(max_, last_.size());
    if (t.size() > allowed) {
      const qsizetype excess = t.size() - allowed;
      // The excess is cut just before the cursor, where the insertion ended. Pasting 5 characters
      // at position 10 into a full 20 gives 25 characters with the cursor at 15; from is 10, and
      // removing 5 there gives back the text as it was.
      const qsizetype from = std::max<qsizetype>(0, cursorPosition() - excess);
      QString fixed = t;
      fixed.remove(from, excess);
      setText(fixed);
      setCursorPosition(int(from));
    }
    last_ = text();
  });
}

void LimitedLineEdit::setProgramText(const QString& t) {
  // last_ is set first so that the next edit is measured against this text, not the old one.
  last_ = t;
  setText(t);
}

CorrectWordsDialog::CorrectWordsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("frmChgCorrectWords"));
  setWindowTitle(QStringLiteral("Wörterliste"));
  setFixedSize(350, 146);
  image_ = QImage(size(), QImage::Format_RGB32);
  image_.fill(Qt::white);
  Gradient g = Gradient::windowBackground();
  g.Draw(image_);
  fixColours(this, toQColor(g.Color1()));

  captionLabel_ = new QLabel(this);
  captionLabel_->setObjectName(QStringLiteral("LblCaption"));
  captionLabel_->setTextFormat(Qt::PlainText);
  captionLabel_->setWordWrap(true);
  captionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  captionLabel_->setFont(mappedFont(QStringLiteral("Arial"), 12, true));
  captionLabel_->setGeometry(8, 4, 335, 91);
  captionLabel_->setAttribute(Qt::WA_TranslucentBackground);
  wantTextColour(captionLabel_, toQColor(0xFF0000));
  captionLabel_->setText(QStringLiteral("Add a word"));

  input_ = new LimitedLineEdit(this, 20);
  input_->setObjectName(QStringLiteral("Text1"));
  input_->setGeometry(6, 108, 266, 32);
  input_->setFont(mappedFont(QStringLiteral("Arial"), 18));
  input_->installEventFilter(this);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("Check1"));
  ok_->setGeometry(279, 108, 65, 33);
  ok_->setFont(mappedFont(QStringLiteral("Arial"), 8.25));
  // With neither default nor auto-default set, Return is left to eventFilter rather than to
  // QDialog's default-button handling.
  ok_->setAutoDefault(false);
  ok_->setDefault(false);
  setTextColour(ok_, readableOn(toQColor(0xFF0000), {ok_->palette().color(QPalette::Button)}));
  readOnPicture(this, image_);
  // A left press answers, and Enter; Space lets the button spring back and nothing more.
  ok_->installEventFilter(this);
  setTabOrder(input_, ok_);
}

void CorrectWordsDialog::prepare(const QString& caption, int mode, const QString& defaultText, const QString& title) {
  if (mode == 1) captionLabel_->setText(labelText(caption));
  // The field is named by the question it answers.
  input_->setAccessibleName(captionLabel_->text().simplified());
  setWindowTitle(title);
  input_->setProgramText(defaultText);
  input_->selectAll();
}

std::optional<QString> CorrectWordsDialog::run() {
  // A box ended by its close box goes through QDialog's reject, which leaves result_ empty, so it
  // reads as cancelled.
  result_.reset();
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  keepAboveOwner(this);
  input_->setFocus();
  exec();
  return result_;
}

void CorrectWordsDialog::answer(bool withText) {
  if (withText)
    result_ = input_->text();
  else
    result_.reset();
  accept();
}

bool CorrectWordsDialog::eventFilter(QObject* o, QEvent* e) {
  if (o == ok_ && e->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) answer(true);
    // Every press on OK is swallowed, so the button never goes down under the mouse; only a left
    // press answers.
    return true;
  }
  // Enter answers in the field and on OK alike: a learner who tabbed on to OK is not stuck.
  if ((o == input_ || o == ok_) && isEnterPress(e)) {
    answer(true);
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void CorrectWordsDialog::keyPressEvent(QKeyEvent* e) {
  // Esc cancels as the close box does: a learner without a mouse can leave the box.
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    answer(false);
    return;
  }
  QDialog::keyPressEvent(e);
}

void CorrectWordsDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

}  // namespace kv::boxes
