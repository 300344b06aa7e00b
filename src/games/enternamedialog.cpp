#include "games/enternamedialog.h"

#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/fonts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace kv::games {

using convert::twipsToPixels;

namespace {
// No child reads the prompt and answers it faster than this.
constexpr qint64 kSettleMs = 400;
// A key's repeat: its release and the next press come within this many milliseconds.
constexpr quint64 kRepeatPairMs = 5;
}  // namespace

EnterNameDialog::EnterNameDialog(QWidget* parent) : GradientDialog(parent) {
  setObjectName(QStringLiteral("frmEnterName"));
  setWindowTitle(QStringLiteral("Bestenliste"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(twipsToPixels(5250), twipsToPixels(2190));
  caption_ =
      gameLabel(this, QStringLiteral("LblCaption"), 120, 60, 5025, 1365, QStringLiteral("Arial"), 12, true, 0xFF0000,
                QStringLiteral("Herzlichen Glückwunsch!\r\nDein Name wird in die Bestenliste aufgenommen!\r\n\r\n"
                               "Gib bitte deinen Namen ein:"));
  caption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  caption_->setWordWrap(true);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setAccessibleName(QStringLiteral("Name"));
  text_->setFont(mappedFont(QStringLiteral("Arial"), 18));
  text_->setMaxLength(20);
  text_->setGeometry(twipsToPixels(90), twipsToPixels(1620), twipsToPixels(3990), twipsToPixels(480));
  text_->setText(QStringLiteral("Sieger"));
  text_->selectAll();
  text_->installEventFilter(this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("Check1"));
  ok_->setAccessibleName(QStringLiteral("OK"));
  ok_->setFont(mappedFont(QStringLiteral("Arial"), 8.25));
  // Blue through the palette, as dark as the box's light button face needs: a style sheet would
  // take the face from the desktop's scheme again.
  setTextColour(ok_, readableOn(QColor(0, 0, 255), {ok_->palette().color(QPalette::Button)}));
  ok_->setGeometry(twipsToPixels(4185), twipsToPixels(1620), twipsToPixels(975), twipsToPixels(495));
  ok_->setAutoDefault(false);
  ok_->installEventFilter(this);
  text_->setFocus();
}

bool EnterNameDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ok_) {
    // Only the left button's press acts; Space on the focused button does nothing.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      answer();
      return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
  }
  if (watched == text_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    const int key = k->key();
    // A key that was down before the prompt showed (the Enter of the last word in a game
    // whose time ran out) must neither answer nor type, however long it is held. Its
    // repeats come as a release and a press at the same moment, not always marked as
    // repeats; a press after a release at another moment is a new one.
    if (auto held = heldFromBefore_.find(key); held != heldFromBefore_.end()) {
      if (!press) {
        *held = k->timestamp();
        return true;
      }
      if (k->isAutoRepeat() || k->timestamp() - *held <= kRepeatPairMs) return true;
      heldFromBefore_.erase(held);
    } else if (!keysDownHere_.contains(key)) {
      // Its release, or a press before a child could have read the prompt.
      if (!press || k->isAutoRepeat() || clock().msecs() - shownAt_ < kSettleMs) {
        heldFromBefore_.insert(key, k->timestamp());
        return true;
      }
    }
    if (!k->isAutoRepeat()) {
      if (press)
        keysDownHere_.insert(key);
      else
        keysDownHere_.remove(key);
    }
  }
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      answer();
      return true;
    }
  }
  return GradientDialog::eventFilter(watched, event);
}

bool EnterNameDialog::event(QEvent* e) {
  // The keyboard reaches the prompt from here on: the moment a child begins to read it.
  if (e->type() == QEvent::WindowActivate) shownAt_ = clock().msecs();
  return GradientDialog::event(e);
}

void EnterNameDialog::answer() {
  answer_ = text_->text();
  closing_ = true;
  done(0);
}

void EnterNameDialog::reject() {
  // Esc does nothing; the close box arrives here through closeEvent.
  if (closing_) GradientDialog::reject();
}

void EnterNameDialog::closeEvent(QCloseEvent* e) {
  closing_ = true;
  GradientDialog::closeEvent(e);
}

std::optional<QString> EnterNameDialog::run(const QString& caption) {
  setWindowTitle(caption);
  setAccessibleName(caption);
  answer_.reset();
  closing_ = false;
  keysDownHere_.clear();
  heldFromBefore_.clear();
  shownAt_ = clock().msecs();
  text_->setText(QStringLiteral("Sieger"));
  text_->selectAll();
  text_->setFocus();
  exec();
  return answer_;
}

}  // namespace kv::games
