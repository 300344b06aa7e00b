#include "boxes/informationbox.h"

#include "controls/fixedcolours.h"
#include "controls/syscolor.h"
#include "platform/fonts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <utility>

namespace kv::boxes {

namespace {
const QSize kDesignSize(206, 167);
constexpr int kMessageHeight = 100;
constexpr int kMessageTop = 31;  // where the label stands, whatever the box's height
const QPoint kOkAt(58, 124);
}  // namespace

InformationBox::InformationBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmMboxRetype"));
  setWindowTitle(QStringLiteral("Kalvento"));
  setFixedSize(kDesignSize);
  // The gradient is painted when the window is made, and again only when a message changes its
  // height; the frame goes over it per call.
  gradient_ = Gradient::windowBackground();
  paintBackground();
  fixColours(this, toQColor(gradient_.Color1()));

  const BoxTitleBar bar = makeBoxTitleBar(this, 6);
  titleStrip_ = bar.strip;
  title_ = bar.title;
  message_ =
      boxLabel(this, "Label2", mappedFont(QStringLiteral("Arial"), 9.75, true), QRect(-1, 24, 201, kMessageHeight));
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  wantTextColour(message_, toQColor(0x404040));
  // The picture alone does not tell a child that it is to be clicked: it sits on a button
  // that says "OK".
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setAccessibleName(QStringLiteral("OK"));
  ok_->setToolTip(QStringLiteral("Bestätigen"));
  ok_->setFont(mappedFont(QStringLiteral("Arial"), 9.75, true));
  ok_->setStyleSheet(QStringLiteral("QPushButton{padding-left:34px;padding-right:8px;}"));
  ok_->setGeometry(kOkAt.x(), kOkAt.y(), 90, 40);
  ok_->setAutoDefault(false);
  ok_->setFocusPolicy(Qt::TabFocus);
  connect(ok_, &QPushButton::clicked, this, [this] { done(2); });
  const char* files[3] = {":/boxes/smiley.png", ":/boxes/write.png", ":/boxes/info.png"};
  for (int i = 0; i < 3; ++i) {
    auto* img = new QLabel(ok_);
    img->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    img->setPixmap(QPixmap(QString::fromLatin1(files[i])));
    img->setGeometry(6, 4, 32, 32);
    img->setToolTip(QStringLiteral("Bestätigen"));
    img->setAttribute(Qt::WA_TranslucentBackground);
    img->setVisible(i == 2);
    img->installEventFilter(this);
    images_[i] = img;
  }
}

int InformationBox::visiblePicture() const {
  for (int i = 0; i < 3; ++i)
    if (!images_[i]->isHidden()) return i;
  return -1;
}

void InformationBox::paintBackground() {
  image_ = QImage(size(), QImage::Format_RGB32);
  image_.fill(Qt::white);
  gradient_.Draw(image_);
}

void InformationBox::prepare(const QString& prompt, const QString& title, const QString& picture) {
  wantTextColour(message_, toQColor(0xFF0000));
  message_->clear();
  // A message fits the label's 100 pixels at the design size, the label's last pixels behind
  // the button's top. A longer one, a long file name in it for instance, makes the box as much
  // taller as its lines need to end above the button, the button going down with it: none of
  // its lines is cut off or hidden.
  message_->setText(labelText(prompt));
  const int needed = message_->heightForWidth(message_->width());
  const int extra = needed > kMessageHeight ? needed + 2 - (kOkAt.y() - kMessageTop) : 0;
  if (height() != kDesignSize.height() + extra) {
    setFixedSize(kDesignSize.width(), kDesignSize.height() + extra);
    message_->resize(message_->width(), kMessageHeight + extra);
    ok_->move(kOkAt.x(), kOkAt.y() + extra);
    paintBackground();
  }
  const int W = width(), H = height();
  title_->move(6, 2);
  titleStrip_->setGeometry(3, 3, W - 6, 18);
  drawBoxFrame(image_, OutlineColor, EdgeColor);
  const double top = H / 2.0 - message_->height() / 2.0 - 2;
  title_->setText(title);
  setBoxTitle(this, title);
  const double left = (W - message_->width()) / 2.0;
  message_->move(int(std::floor(left)), int(std::floor(top)));
  const QString key = picture.isEmpty() ? QStringLiteral("SMILEY") : picture;
  int show = -1;
  if (key == QLatin1String("SMILEY"))
    show = 0;
  else if (key == QLatin1String("WRITE"))
    show = 1;
  else if (key == QLatin1String("INFO"))
    show = 2;
  if (show >= 0)
    for (int i = 0; i < 3; ++i) images_[i]->setVisible(i == show);
  message_->lower();
  readOnPicture(this, image_);
  update();
}

int InformationBox::run(std::function<void()> answered) {
  answered_ = std::move(answered);
  if (!shownOnce_) {
    shownOnce_ = true;
    if (QScreen* s = QGuiApplication::primaryScreen())
      move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  keepAboveOwner(this);
  focusShown(ok_);
  return exec() == 1 ? 1 : 0;
}

void InformationBox::done(int result) {
  if (std::function<void()> answered = std::exchange(answered_, {})) answered();
  QDialog::done(result);
}

bool InformationBox::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    for (QLabel* img : images_) {
      if (o == img && img->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        done(2);
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void InformationBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void InformationBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    done(2);
  else if (e->key() == Qt::Key_Escape)
    done(1);
  e->accept();
}

void InformationBox::closeEvent(QCloseEvent* e) {
  e->ignore();
  done(1);
}

}  // namespace kv::boxes
