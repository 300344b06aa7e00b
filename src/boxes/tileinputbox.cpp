/*
 * Builds, fills, places and runs the modal box that asks for a tile's text. The constructor lays
 * out the fixed controls once. prepare() sets the kind's colours, the title, the prompt and the
 * preset text, and place() turns a click position into a window position. run() blocks in exec()
 * until answer() stores the text or clears it and accepts. OK, Enter in the field, Abbrechen, Esc
 * and closing the window all go through answer(), so result_ is the only outcome run() reports.
 */
#include "boxes/tileinputbox.h"

#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "controls/syscolor.h"
#include "platform/convert.h"
#include "platform/fonts.h"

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

// Works in twips. A click at (6000, 4500) twips in an 800 x 600 client area is past 770 and 510,
// so each coordinate loses the box size plus 10, giving (2900, 2315). A point left of 3090 twips
// snaps to 0, and one above 2175 twips is first set to 2175.
QPoint tileInputPlacement(double x, double y, int clientWidth, int clientHeight) {
  double left = x * convert::TwipsPerPixel;
  double top = y * convert::TwipsPerPixel;
  if (left < BoxWidthTwips) left = 0;
  if (top < BoxHeightTwips) top = BoxHeightTwips;
  if (left > clientWidth - 30) left -= BoxWidthTwips + 10;
  if (top > clientHeight - 90) top -= BoxHeightTwips + 10;
  return QPoint(int(std::nearbyint(left)), int(std::nearbyint(top)));
}

TileInputBox::TileInputBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("IBox"));
  setWindowTitle(QStringLiteral("Tilvex"));
  setFixedSize(206, 145);
  fixColours(this, toQColor(0xFF0000), true);

  frame_ = new QWidget(this);
  frame_->setObjectName(QStringLiteral("Shape1"));
  frame_->setAutoFillBackground(true);
  QPalette sp = frame_->palette();
  sp.setColor(QPalette::Window, paintColor(sysColorValue(SysActiveCaption)));
  frame_->setPalette(sp);
  frame_->setGeometry(0, 0, 327, 25);
  title_ = new TitleLabel(this);
  title_->setObjectName(QStringLiteral("Label6"));
  title_->setFont(mappedFont(QStringLiteral("Arial"), 9.75, true));
  title_->setGeometry(12, 5, 192, 16);
  QPalette tp = title_->palette();
  tp.setColor(QPalette::WindowText, paintColor(sysColorValue(SysCaptionText)));
  title_->setPalette(tp);

  prompt_ = boxLabel(this, "Label2(0)", mappedFont(QStringLiteral("Arial"), 8.25, true), QRect(8, 33, 153, 48));
  prompt_->setWordWrap(true);
  prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextColour(prompt_, readableOn(toQColor(0xFFFF), {toQColor(0xFF0000)}));

  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("Image4"));
  picture_->setPixmap(QPixmap(QStringLiteral(":/boxes/tiles.png")));
  picture_->setGeometry(160, 36, 32, 32);
  picture_->setAttribute(Qt::WA_TranslucentBackground);

  input_ = new QLineEdit(this);
  input_->setObjectName(QStringLiteral("Text1"));
  input_->setGeometry(8, 106, 97, 32);
  input_->setFont(mappedFont(QStringLiteral("Arial"), 15.75));
  QPalette ip = input_->palette();
  ip.setColor(QPalette::Base, Qt::white);
  ip.setColor(QPalette::Text, toQColor(0x404040));
  input_->setPalette(ip);
  // Lets eventFilter() see the field's keys, so Enter answers with the text before the field
  // handles it.
  input_->installEventFilter(this);
  keepOneLine(input_);

  buttons_[0] = new PictureButton(this, 0, QPoint(120, 90));
  buttons_[1] = new PictureButton(this, 1, QPoint(120, 116));
  buttons_[0]->setCaption(QStringLiteral("OK"));
  buttons_[1]->setCaption(QStringLiteral("Abbrechen"));
  // Button 0 answers with the text; button 1 cancels.
  for (int i = 0; i < 2; ++i) connect(buttons_[i], &PictureButton::released, this, [this, i] { answer(i == 0); });
  setTabOrder(input_, buttons_[0]);
  setTabOrder(buttons_[0], buttons_[1]);
}

void TileInputBox::prepare(const QString& prompt, int kind, const QString& defaultText, const QString& title) {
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
  // Any other kind leaves the colours as they were.
  if (back >= 0) {
    // The kind's colours, its text as dark as the kind's ground needs (white on red is not).
    fixColours(this, toQColor(back), true);
    setTextColour(prompt_, readableOn(toQColor(text), {toQColor(back)}));
  }
  title_->setText(title);
  setBoxTitle(this, title);
  title_->move(12, 5);
  prompt_->setText(labelText(prompt));
  // The field is named by the question it answers.
  input_->setAccessibleName(prompt_->text().simplified());
  input_->setText(defaultText);
  // Selected so that typing replaces the preset text.
  input_->selectAll();
  // The buttons start from the standard colours and raised on each call; event() later copies
  // colours from the first button.
  for (PictureButton* b : buttons_) {
    b->setColors(OutlineColor, EdgeColor);
    b->drawRaised();
  }
}

void TileInputBox::place(double x, double y, int clientWidth, int clientHeight) {
  const QPoint twips = tileInputPlacement(x, y, clientWidth, clientHeight);
  QPoint px(convert::twipsToPixelsRounded(twips.x()), convert::twipsToPixelsRounded(twips.y()));
  // Kept on the screen that holds the click.
  QScreen* s = QGuiApplication::screenAt(QPoint(int(x), int(y)));
  if (!s) s = QGuiApplication::primaryScreen();
  if (s) {
    const QRect area = s->availableGeometry();
    // The upper bound is the last position at which the whole box fits. std::max keeps that bound
    // no lower than the area's edge, so a box bigger than the area sits at the left or top edge
    // and clamp's bounds stay ordered.
    px.setX(std::clamp(px.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    px.setY(std::clamp(px.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
  }
  move(px);
}

std::optional<QString> TileInputBox::run() {
  // Cleared first so that an answer from an earlier run cannot be returned.
  result_.reset();
  keepAboveOwner(this);
  input_->setFocus();
  exec();
  return result_;
}

void TileInputBox::answer(bool withText) {
  if (withText)
    result_ = input_->text();
  else
    result_.reset();
  accept();
}

bool TileInputBox::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // The colours pixel() gives at the first button's top-left and bottom-right corners become the
    // outline and edge colours of both buttons.
    const qint32 outline = buttons_[0]->pixel(0, 0);
    const qint32 edge = buttons_[0]->pixel(buttons_[0]->width() - 1, buttons_[0]->height() - 1);
    for (PictureButton* b : buttons_) b->setColors(outline, edge);
  }
  return QDialog::event(e);
}

bool TileInputBox::eventFilter(QObject* o, QEvent* e) {
  if (o == input_ && isEnterPress(e)) {
    answer(true);
    // Consumed so the field does not also act on the key.
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TileInputBox::keyPressEvent(QKeyEvent* e) {
  // Esc cancels wherever the focus is; Enter answers only from the input field.
  if (e->key() == Qt::Key_Escape) answer(false);
  // Every key is accepted and QDialog's own handling is not called, so Enter triggers no default
  // button and Esc rejects only through answer().
  e->accept();
}

void TileInputBox::closeEvent(QCloseEvent* e) {
  // The close itself is ignored; answer(false) ends exec() through accept(), so closing the window
  // counts as a cancel with no text.
  e->ignore();
  answer(false);
}

}  // namespace kv::boxes
