/*
 * Places and runs the tile input box, a borderless window with a title that drags it, a prompt, a
 * picture, an input field and two picture buttons. tileInputPlacement works out a position in
 * twips from the given point. place turns that position into pixels and keeps it on a screen,
 * prepare colours the box by kind and fills in its texts, and run blocks in exec until answer
 * stores the field's text or nothing.
 */
#include "boxes/ibox.h"

#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "controls/syscolor.h"
#include "platform/fonts.h"
#include "platform/vb.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <cmath>

namespace kv::boxes {

namespace {
constexpr int BoxWidthTwips = 3090;
constexpr int BoxHeightTwips = 2175;
}  // namespace

QPoint tileInputPlacement(double x, double y, int clientWidth, int clientHeight) {
  double left = x * vb::TwipsPerPixel;
  double top = y * vb::TwipsPerPixel;
  // Each axis is first pushed in and then pulled back. A left below 3090 becomes 0, and a top
  // below 2175 becomes 2175. A left above clientWidth − 30 moves back by 3090 + 10, and a top
  // above clientHeight − 90 moves back by 2175 + 10. With clientWidth 4000, a left of 5000 becomes
  // 5000 − 3100 = 1900.
  if (left < BoxWidthTwips) left = 0;
  if (top < BoxHeightTwips) top = BoxHeightTwips;
  if (left > clientWidth - 30) left -= BoxWidthTwips + 10;
  if (top > clientHeight - 90) top -= BoxHeightTwips + 10;
  return QPoint(int(std::nearbyint(left)), int(std::nearbyint(top)));
}

IBox::IBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("IBox"));
  setWindowTitle(QStringLiteral("Tilvex"));
  setFixedSize(206, 145);
  fixColours(this, toQColor(0xFF0000), true);

  shape1_ = new QWidget(this);
  shape1_->setObjectName(QStringLiteral("Shape1"));
  shape1_->setAutoFillBackground(true);
  QPalette sp = shape1_->palette();
  sp.setColor(QPalette::Window, paintColor(sysColorValue(SysActiveCaption)));
  shape1_->setPalette(sp);
  shape1_->setGeometry(0, 0, 327, 25);
  label6_ = new TitleLabel(this);
  label6_->setObjectName(QStringLiteral("Label6"));
  label6_->setFont(mappedFont(QStringLiteral("Arial"), 9.75, true));
  label6_->setGeometry(12, 5, 192, 16);
  QPalette tp = label6_->palette();
  tp.setColor(QPalette::WindowText, paintColor(sysColorValue(SysCaptionText)));
  label6_->setPalette(tp);

  label2_ = boxLabel(this, "Label2(0)", mappedFont(QStringLiteral("Arial"), 8.25, true), QRect(8, 33, 153, 48));
  label2_->setWordWrap(true);
  label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextColour(label2_, readableOn(toQColor(0xFFFF), {toQColor(0xFF0000)}));

  image4_ = new QLabel(this);
  image4_->setObjectName(QStringLiteral("Image4"));
  image4_->setPixmap(QPixmap(QStringLiteral(":/boxes/tiles.png")));
  image4_->setGeometry(160, 36, 32, 32);
  image4_->setAttribute(Qt::WA_TranslucentBackground);

  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(8, 106, 97, 32);
  text1_->setFont(mappedFont(QStringLiteral("Arial"), 15.75));
  QPalette ip = text1_->palette();
  ip.setColor(QPalette::Base, Qt::white);
  ip.setColor(QPalette::Text, toQColor(0x404040));
  text1_->setPalette(ip);
  text1_->installEventFilter(this);
  keepOneLine(text1_);

  buttons_[0] = new PictureButton(this, 0, QPoint(120, 90));
  buttons_[1] = new PictureButton(this, 1, QPoint(120, 116));
  buttons_[0]->setCaption(QStringLiteral("OK"));
  buttons_[1]->setCaption(QStringLiteral("Abbrechen"));
  for (int i = 0; i < 2; ++i) {
    // Tab reaches the buttons, but a click gives them no focus.
    buttons_[i]->setFocusPolicy(Qt::TabFocus);
    connect(buttons_[i], &PictureButton::released, this, [this, i] { answer(i == 0); });
  }
  setTabOrder(text1_, buttons_[0]);
  setTabOrder(buttons_[0], buttons_[1]);
}

void IBox::prepare(const QString& prompt, int kind, const QString& defaultText, const QString& title) {
  // Kinds 1 to 3 pick a ground colour and a text colour; any other kind leaves the colours as they
  // stand.
  qint32 back = -1, text = -1;
  switch (kind) {
    case 1:
      back = 0xFFFF;
      text = 0xFF0000;
      break;
    case 2:
      back = 0xFF;
      text = 0xFFFFFF;
      break;
    case 3:
      back = 0xFF0000;
      text = 0xFFFF;
      break;
    default:
      break;
  }
  if (back >= 0) {
    // The kind's colours, its text as dark as the kind's ground needs (white on red is not).
    fixColours(this, toQColor(back), true);
    setTextColour(label2_, readableOn(toQColor(text), {toQColor(back)}));
  }
  label6_->setText(title);
  setBoxTitle(this, title);
  // The title goes back to its design place on every call.
  label6_->move(12, 5);
  label2_->setText(labelText(prompt));
  // The field is named by the question it answers.
  text1_->setAccessibleName(label2_->text().simplified());
  text1_->setText(defaultText);
  // The text is selected so that the first key typed replaces the default.
  text1_->selectAll();
  for (PictureButton* b : buttons_) {
    // Both buttons start raised in the standard colours, which the next activation reads back from
    // their pixels.
    b->setColors(OutlineColor, EdgeColor);
    b->drawRaised();
  }
}

void IBox::place(double x, double y, int clientWidth, int clientHeight) {
  const QPoint twips = tileInputPlacement(x, y, clientWidth, clientHeight);
  QPoint px(vb::twipsToPixelsRounded(twips.x()), vb::twipsToPixelsRounded(twips.y()));
  // Kept on the screen that holds the click.
  QScreen* s = QGuiApplication::screenAt(QPoint(int(x), int(y)));
  if (!s) s = QGuiApplication::primaryScreen();
  if (s) {
    const QRect area = s->availableGeometry();
    // The upper bound is never below the lower one, so std::clamp stays defined when the box is
    // wider or taller than the area. On an area from 0 to 1919, the box's 206 pixels allow x up to
    // 1714.
    px.setX(std::clamp(px.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    px.setY(std::clamp(px.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
  }
  move(px);
}

std::optional<QString> IBox::run() {
  result_.reset();
  keepAboveOwner(this);
  text1_->setFocus();
  exec();
  return result_;
}

void IBox::answer(bool withText) {
  if (withText)
    result_ = text1_->text();
  else
    result_.reset();
  accept();
}

bool IBox::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // On each activation the colours are read back from the first button's top-left and
    // bottom-right pixels and given to both buttons for the looks they draw later.
    const qint32 outline = buttons_[0]->pixel(0, 0);
    const qint32 edge = buttons_[0]->pixel(buttons_[0]->width() - 1, buttons_[0]->height() - 1);
    for (PictureButton* b : buttons_) b->setColors(outline, edge);
  }
  return QDialog::event(e);
}

bool IBox::eventFilter(QObject* o, QEvent* e) {
  if (o == text1_ && isEnterPress(e)) {
    answer(true);
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void IBox::keyPressEvent(QKeyEvent* e) {
  // Esc cancels wherever the focus is; Enter answers only from the input field.
  if (e->key() == Qt::Key_Escape) answer(false);
  // Every key is accepted here without calling QDialog, so QDialog's own Esc and default-button
  // handling never run.
  e->accept();
}

void IBox::closeEvent(QCloseEvent* e) {
  // The event is ignored so that it does not close the window itself; answer ends exec as a
  // cancel.
  e->ignore();
  answer(false);
}

}  // namespace kv::boxes
