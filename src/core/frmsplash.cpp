#include "core/frmsplash.h"

#include "controls/fixedcolours.h"
#include "core/brand.h"
#include "core/windowhelpers.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/vb.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace kv {
namespace {
// The picture box of the shadow: paints its window's picture.
class ShadowPicture : public QWidget {
 public:
  explicit ShadowPicture(frmShadow* owner) : QWidget(owner), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    p.drawImage(0, 0, owner_->picture());
  }

 private:
  frmShadow* owner_;
};
}  // namespace

frmShadow::frmShadow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("frmShadow"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Disabled as it shows (Init): the first change of a control's state brings up the
  // accessibility bridge, which waits for the session bus; done here it would hold up the
  // screen grab and the splash, afterwards it falls within the shadow's 20 ms.
  resize(6660 / 15, 4800 / 15);
  picShadow_ = new ShadowPicture(this);
  picShadow_->setObjectName(QStringLiteral("picShadow"));
  picShadow_->setGeometry(rect());
}

frmShadow::~frmShadow() {
  // Hidden while the picture still exists: some platforms (frame buffer, vnc) paint the
  // window once more from inside its hide, and QWidget's own destructor would hide it only
  // after the picture is gone, so the picture box would draw a destroyed image.
  hide();
}

void frmShadow::setPicture(const QImage& img) {
  picture_ = img;
  picShadow_->update();
}

void frmShadow::resizeEvent(QResizeEvent*) { picShadow_->setGeometry(rect()); }

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QStringLiteral("Kalvento"));
  setFixedSize(6825 / 15, 3450 / 15);
  fixColours(this, Qt::white, true);
}

void frmSplash::buildControls() {
  // Label2 and Label3 are a little wider than laid out, so the mapped font never cuts them.
  addBrandPanel(this, {QRect(0, 0, 2055, 3495), QRect(720, 1920, 480, 480),
                       QRect(330, 300, 1600, 720), QRect(330, 1140, 1650, 375),
                       QRect(480, 2760, 1200, 300)});

  const QFont small = mappedFont(QStringLiteral("Verdana"), 6.75);
  QLabel* credits = brandLabel(this, QStringLiteral("txtCredits"),
                               QString::fromUtf8("Kalvento\nfür Linux\n\nein freies Lernprogramm"),
                               twipsRect(2280, 480, 4035, 855), small, Qt::black, false,
                               Qt::AlignHCenter | Qt::AlignTop);
  credits->setEnabled(false);
  makeDivider(this, QStringLiteral("lineTop"), 2160 / 15, 6360 / 15, 240 / 15);
  makeDivider(this, QStringLiteral("lineBottom"), 2160 / 15, 6360 / 15, 1560 / 15);
  brandLabel(this, QStringLiteral("Label6"), legalNotice(), twipsRect(2280, 1800, 4035, 900), small,
             Qt::black, true, Qt::AlignHCenter | Qt::AlignTop);
  QLabel* desc = brandLabel(this, QStringLiteral("lblDescription"),
                            QStringLiteral("Ein Werkzeug zum Erkennen von Wortstrukturen"),
                            twipsRect(2280, 3030, 4035, 300),
                            mappedFont(QStringLiteral("Verdana"), 6.75, true), Qt::black, false);
  desc->adjustSize();
}

frmSplash::~frmSplash() {
  // Unloading the splash unloads its shadow.
  if (shadow_) delete shadow_.data();
}

void frmSplash::prepare(std::function<void()> shadowShown) {
  setCursor(Qt::WaitCursor);
  CenterForm(this);
  if (!shadow_) shadow_ = new frmShadow;
  const QRect g = frameGeometry();
  auto twips16 = [](int px) { return int(vb::toInt16(px * double(vb::TwipsPerPixel)).value_or(0)); };
  // The screen under the splash is taken first: the splash's controls are built within the
  // shadow's 20 ms, which the learner would otherwise wait for on top of them.
  Init(shadow_, this, twips16(g.x()), twips16(g.y()), twips16(g.width()), twips16(g.height()),
       std::move(shadowShown));
  if (!findChild<QLabel*>(QStringLiteral("lblversion"))) buildControls();
  if (auto* v = findChild<QLabel*>(QStringLiteral("lblversion"))) {
    v->setText(versionText());
    v->adjustSize();
  }
}

void frmSplash::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  QPainter p(this);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Init(frmShadow* shadow, QWidget*, int left, int top, int width, int height, std::function<void()> shown) {
  if (!shadow) {
    log::Scope("Init", "modMain").error(91, QStringLiteral("Object variable or With block variable not set"), 1);
    return;
  }
  shadow->hide();
  const int tpp = vb::TwipsPerPixel;
  const int l = int(vb::toInt16(left + 90.0).value_or(int16_t(left)));
  const int t = int(vb::toInt16(top + 90.0).value_or(int16_t(top)));
  shadow->setGeometry(l / tpp, t / tpp, width / tpp, height / tpp);
  GrabScreenToPicture(shadow);
  clock().singleShot(20, shadow, [shadow, shown = std::move(shown)] {
    shadow->setEnabled(false);
    shadow->show();
    if (shown) shown();
  });
}

void GrabScreenToPicture(frmShadow* form) {
  if (!form) return;
  QImage img(form->size(), QImage::Format_RGB32);
  img.fill(QColor(0x80, 0x80, 0x80));
  QScreen* screen = QGuiApplication::screenAt(form->geometry().center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect sg = screen->geometry();
    const QPixmap grab = screen->grabWindow(0, form->x() - sg.x(), form->y() - sg.y(),
                                            form->width(), form->height());
    if (!grab.isNull()) {
      QImage src = grab.toImage().convertToFormat(QImage::Format_RGB32);
      if (src.size() != img.size()) src = src.scaled(img.size());
      // Source AND NOT the grey background keeps the low seven bits of each component.
      for (int y = 0; y < img.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(img.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) d[x] = 0xFF000000u | (s[x] & ~d[x] & 0x00FFFFFFu);
      }
    }
  }
  form->setPicture(img);
}

}  // namespace kv
