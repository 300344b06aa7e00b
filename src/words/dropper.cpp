#include "words/dropper.h"

#include "controls/announce.h"
#include "controls/fixedcolours.h"
#include "controls/inputfields.h"
#include "core/settingsstore.h"
#include "platform/log.h"
#include "platform/sound.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>

namespace kv {
namespace {
// The field keeps its designed width whatever the box's width; only its height follows.
constexpr int kFieldLeft = 5;
constexpr int kFieldTop = 6;
constexpr int kFieldWidth = 172;
}  // namespace

Dropper::Dropper(QWidget* parent) : QWidget(parent), field_(new QLineEdit(this)) {
  // White whatever the desktop's scheme, and so with dark text: the word typed stays readable.
  fixColours(this, Qt::white, true);

  field_->setObjectName(QStringLiteral("lblprefix"));
  KeepComposed(field_);
  // The box has no caption a screen reader could take its name from.
  field_->setAccessibleName(QStringLiteral("Wort eingeben"));
  field_->setFrame(false);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(13.5);
  field_->setFont(f);
  field_->setCursor(Qt::IBeamCursor);
  field_->installEventFilter(this);
  field_->setGeometry(kFieldLeft, kFieldTop, kFieldWidth, height());
  setFocusProxy(field_);
  // For a reader the frame is a plain part of the tool bar: the focus it hands on is the field's.
  setAccessibleRole(this, QAccessible::Client);
}

void Dropper::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // As tall as the box, so the field reaches past its bottom edge; the strip above it is
  // where the highlight goes.
  field_->setGeometry(kFieldLeft, kFieldTop, kFieldWidth, height());
}

void Dropper::Highlight() {
  log::Scope("Highlight", "Control Dropper1").enter();
  highlighted_ = true;
  update();
}

void Dropper::UnHighlight() {
  log::Scope("UnHighlight", "Control Dropper1").enter();
  highlighted_ = false;
  update();
}

void Dropper::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!highlighted_) return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawRect(QRect(QPoint(1, 0), QPoint(width() - 1, 1)));
  p.drawLine(1, 1, width() - 1, 1);
}

QString Dropper::Caption() const { return field_->text(); }
void Dropper::setCaption(const QString& text) {
  // The same word again (a check trims and capitalises the word that stays) would be told to a
  // reader as the word deleted and typed anew, and would move the cursor the learner left.
  if (field_->text() != text) field_->setText(text);
}

int Dropper::SelStart() const {
  return field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition();
}

void Dropper::setSelStart(int start) {
  field_->deselect();
  field_->setCursorPosition(qBound(0, start, int(field_->text().size())));
}

int Dropper::SelLength() const { return field_->hasSelectedText() ? int(field_->selectedText().size()) : 0; }

void Dropper::setSelLength(int length) {
  const int start = SelStart();
  if (length <= 0) {
    field_->setCursorPosition(start);
    return;
  }
  field_->setSelection(start, qMin(length, int(field_->text().size()) - start));
}

QColor Dropper::ForeColor() const { return field_->palette().color(QPalette::Text); }

void Dropper::setForeColor(const QColor& c) {
  QPalette fp = field_->palette();
  fp.setColor(QPalette::Text, c);
  field_->setPalette(fp);
}

bool Dropper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      emit EnterPress();
      return true;
    }
    // Character keys (Backspace included) click when key sounds are on.
    if (!ke->text().isEmpty() || ke->key() == Qt::Key_Backspace) {
      // A key sound that fails is noted; the key still reaches the field.
      try {
        if (settings().useSounds()) PlayResSound(106);
      } catch (const std::exception&) {
        log::Scope("lblprefix_KeyPress", "Control Dropper1").enter(QStringLiteral(". Key: Other (Not Enter)"));
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kv
