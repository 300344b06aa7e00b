/*
 * Draws and runs the message box, one window reused for every call. prepare picks the colours by
 * style, repaints the frame image, sets the two buttons' captions from a buttons code, and sizes
 * and centres the message. run centres the window on its first use only and blocks in exec. The
 * first button and Enter end it with 2, while the second button, Esc and closing end it with 1;
 * run returns 1 for 1 and 0 for anything else.
 */
#include "boxes/messagebox.h"

#include "controls/syscolor.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <cmath>

namespace kv::boxes {

MessageBox::MessageBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("MBox"));
  setWindowTitle(QStringLiteral("Kalvento"));
  setFixedSize(212, 145);
  const BoxTitleBar bar = makeBoxTitleBar(this, 8);
  titleStrip_ = bar.strip;
  title_ = bar.title;
  message_ = boxLabel(this, "Label2", mappedFont(QStringLiteral("Arial"), 9.75), QRect(4, 24, 193, 16));
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QPalette mp = message_->palette();
  mp.setColor(QPalette::WindowText, toQColor(0x404040));
  message_->setPalette(mp);
  buttons_[0] = new PictureButton(this, 0, QPoint(15, 117));
  buttons_[1] = new PictureButton(this, 1, QPoint(110, 117));
  for (int i = 0; i < 2; ++i) {
    connect(buttons_[i], &PictureButton::released, this, [this, i] { answer(i); });
  }
  image_ = QImage(size(), QImage::Format_RGB32);
  image_.fill(back_);
}

void MessageBox::prepare(const QString& prompt, int buttons, const QString& title, const QString& style) {
  static const struct {
    const char* key;
    qint32 back, text;
  } styles[] = {{"PREFIX", 0xFFFF, 0xFF0000},    {"TILVEX", 0xFF, 0xFFFFFF},     {"SUFFIX", 0xFF0000, 0xFFFF},
                {"HISCORE", 0xFFFFFF, 0x000000}, {"RETYPE", 0xFFFFFF, 0xFF0000}, {"CONFIRM", 0xFFFFFF, 0xFF0000}};
  // An empty style means PREFIX; a key not in the table matches nothing and keeps the colours of
  // the call before.
  const QString key = style.isEmpty() ? QStringLiteral("PREFIX") : style;
  for (const auto& s : styles) {
    if (key == QLatin1String(s.key)) {
      back_ = toQColor(s.back);
      QPalette mp = message_->palette();
      mp.setColor(QPalette::WindowText, toQColor(s.text));
      message_->setPalette(mp);
      break;
    }
  }
  // Any style but CONFIRM sets the height to 146; CONFIRM keeps whatever size the box already has.
  if (key != QLatin1String("CONFIRM")) setFixedSize(212, 146);
  const int W = width(), H = height();
  title_->move(8, 2);
  titleStrip_->setGeometry(3, 3, W - 6, 18);
  message_->clear();

  image_ = QImage(size(), QImage::Format_RGB32);
  image_.fill(back_);
  drawBoxFrame(image_, OutlineColor, EdgeColor);
  for (PictureButton* b : buttons_) {
    b->setColors(OutlineColor, EdgeColor);
    b->drawRaised();
    b->setCaption(QString());
  }
  QString first, second;
  switch (buttons) {
    case 0:
      first = QStringLiteral("OK");
      break;
    case 3:
      first = QStringLiteral("OK");
      second = QStringLiteral("Abbrechen");
      break;
    case 4:
      first = QStringLiteral("Ja");
      second = QStringLiteral("Nein");
      break;
    case 6:
      first = QStringLiteral("Beenden");
      second = QStringLiteral("Auf keinen Fall!");
      break;
    case 8:
      first = QStringLiteral("Speichern");
      second = QStringLiteral("Nicht speichern");
      break;
    case 9:
      first = QStringLiteral("Laden");
      second = QStringLiteral("Nicht laden");
      break;
    // An unlisted code leaves both captions empty; the second button shows only when it has a
    // caption.
    default:
      break;
  }
  buttons_[0]->setCaption(first);
  buttons_[1]->setCaption(second);
  buttons_[1]->setVisible(!second.isEmpty());

  // The message wraps at the label's width and grows downwards; it is cut off at 78 pixels.
  const QString text = labelText(prompt);
  message_->setText(text);
  const QFontMetrics fm(message_->font());
  int w = 193;
  // The label is at least 193 wide, wider for a longer single word and at most 249; its height is
  // at least one line and at most 78. A 230-pixel word gives w 230.
  for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    w = std::max(w, fm.horizontalAdvance(word));
  w = std::min(w, 249);
  int h = fm.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap | Qt::AlignHCenter, text).height();
  h = std::min(std::max(h, fm.height()), 78);
  message_->resize(w, h);
  // With W 212, H 146 and a one-line h of 16, left is 9.5, which rounds to 10, and top is 73 − 8 −
  // 2 = 63.
  const double top = H / 2.0 - h / 2.0 - 2;
  title_->setText(title);
  setBoxTitle(this, title);
  const double left = (W - w) / 2.0;
  message_->move(int(std::nearbyint(left)), int(std::nearbyint(top)));
  update();
}

int MessageBox::run() {
  // Only the first run centres the box; after that it opens wherever it was left.
  if (!shownOnce_) {
    shownOnce_ = true;
    if (QScreen* s = QGuiApplication::primaryScreen())
      move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  keepAboveOwner(this);
  // The result is cleared so that a result from the previous call cannot remain.
  setResult(-1);
  // A reader lands on the first answer; Tab goes on to the second.
  buttons_[0]->setFocus(Qt::OtherFocusReason);
  const int r = exec();
  return r == 1 ? 1 : 0;
}

// A value of 1 ends the box with 1, and every other value ends it with 2.
void MessageBox::answer(int value) { done(value == 1 ? 1 : 2); }

bool MessageBox::event(QEvent* e) {
  // Each activation reads the two colours back from the first button's corners.
  if (e->type() == QEvent::WindowActivate) {
    outline_ = buttons_[0]->pixel(0, 0);
    edge_ = buttons_[0]->pixel(buttons_[0]->width() - 1, buttons_[0]->height() - 1);
    for (PictureButton* b : buttons_) b->setColors(outline_, edge_);
  }
  return QDialog::event(e);
}

void MessageBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void MessageBox::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      answer(0);
      break;
    case Qt::Key_Escape:
      answer(1);
      break;
    default:
      break;
  }
  // Every key is accepted without calling QDialog, so QDialog's own Esc handling never runs.
  e->accept();
}

void MessageBox::closeEvent(QCloseEvent* e) {
  // Closed by the window manager: taken as the second button, the way out.
  e->ignore();
  answer(1);
}

}  // namespace kv::boxes
