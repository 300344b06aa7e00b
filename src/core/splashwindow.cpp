#include "core/splashwindow.h"

#include "controls/fixedcolours.h"
#include "core/brand.h"
#include "core/windowhelpers.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/fonts.h"
#include "platform/log.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSysInfo>
#include <cstdlib>
#include <optional>

#ifdef KV_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace kv {
namespace {
// The picture box of the shadow: paints its window's picture.
class ShadowPicture : public QWidget {
 public:
  explicit ShadowPicture(SplashShadow* owner) : QWidget(owner), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    p.drawImage(0, 0, owner_->picture());
  }

 private:
  SplashShadow* owner_;
};

// The shadow's picture keeps the low seven bits of each colour component of the screen under
// it: the source AND NOT the grey it is filled with.
constexpr QRgb kShadowGrey = 0xFF808080u;

QRgb darkened(QRgb screen) { return 0xFF000000u | (screen & ~kShadowGrey & 0x00FFFFFFu); }

QScreen* screenUnder(const QRect& area) {
  QScreen* screen = QGuiApplication::screenAt(area.center());
  return screen ? screen : QGuiApplication::primaryScreen();
}

// Through Qt: the screen as it is when this is called.
void darkenQtGrab(const QRect& area, QImage& img) {
  QScreen* screen = screenUnder(area);
  if (!screen) return;
  const QRect sg = screen->geometry();
  const QPixmap grab = screen->grabWindow(0, area.x() - sg.x(), area.y() - sg.y(), area.width(), area.height());
  if (grab.isNull()) return;
  QImage src = grab.toImage().convertToFormat(QImage::Format_RGB32);
  if (src.size() != img.size()) src = src.scaled(img.size());
  for (int y = 0; y < img.height(); ++y) {
    auto* d = reinterpret_cast<QRgb*>(img.scanLine(y));
    const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) d[x] = darkened(s[x]);
  }
}

}  // namespace

// The X server's side of the shadow's picture (named: the shadow holds a request).
namespace shadowgrab {
#ifdef KV_HAVE_XCB
// The X server's copy of the root window, asked for at once and read when the picture is
// made. Only for the plain case, which Qt's own grab would read the same way: one X screen,
// no scaling, the area wholly on it, 24-bit true colour stored as 32-bit words with the
// lowest byte first (what QImage::Format_RGB32 is on this machine). Anything else is left to
// Qt's grab.
struct ServerCopy {
  xcb_connection_t* connection = nullptr;
  xcb_get_image_cookie_t cookie{};
  uint8_t depth = 0;
};

bool plainTrueColour(const xcb_setup_t* setup, const xcb_screen_t* root) {
  if (root->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST ||
      QSysInfo::ByteOrder != QSysInfo::LittleEndian)
    return false;
  bool words = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == root->root_depth) words = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  if (!words) return false;
  for (auto d = xcb_screen_allowed_depths_iterator(root); d.rem; xcb_depth_next(&d))
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == root->root_visual)
        return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000u &&
               v.data->green_mask == 0x00FF00u && v.data->blue_mask == 0x0000FFu;
  return false;
}

std::optional<ServerCopy> askServerCopy(const QRect& area) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  QScreen* screen = screenUnder(area);
  if (!c || !screen || screen->devicePixelRatio() != 1.0) return std::nullopt;
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (xcb_setup_roots_length(setup) != 1) return std::nullopt;
  const xcb_screen_t* root = xcb_setup_roots_iterator(setup).data;
  if (!QRect(0, 0, root->width_in_pixels, root->height_in_pixels).contains(area) || area.isEmpty() ||
      !plainTrueColour(setup, root))
    return std::nullopt;
  ServerCopy copy{c,
                  xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root->root, int16_t(area.x()), int16_t(area.y()),
                                uint16_t(area.width()), uint16_t(area.height()), ~0u),
                  root->root_depth};
  // Sent now: the server copies the screen as it is before anything else this program asks.
  xcb_flush(c);
  return copy;
}

// False when the server gave no usable copy.
bool darkenServerCopy(const ServerCopy& copy, QImage& img) {
  xcb_generic_error_t* error = nullptr;
  xcb_get_image_reply_t* reply = xcb_get_image_reply(copy.connection, copy.cookie, &error);
  std::free(error);
  if (!reply) return false;
  const qsizetype words = qsizetype(img.width()) * img.height();
  const bool usable = reply->depth == copy.depth && xcb_get_image_data_length(reply) == words * 4;
  if (usable) {
    const auto* s = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
    for (int y = 0; y < img.height(); ++y, s += img.width()) {
      auto* d = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) d[x] = darkened(s[x]);
    }
  }
  std::free(reply);
  return usable;
}
#else
struct ServerCopy {};
std::optional<ServerCopy> askServerCopy(const QRect&) { return std::nullopt; }
bool darkenServerCopy(const ServerCopy&, QImage&) { return false; }
#endif
}  // namespace shadowgrab

struct SplashShadow::PendingGrab {
  QRect area;
  std::optional<shadowgrab::ServerCopy> server;
};

SplashShadow::SplashShadow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("frmShadow"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Disabled as it shows (Init): the first change of a control's state brings up the
  // accessibility bridge, which waits for the session bus; done here it would hold up the
  // screen grab and the splash, afterwards it falls within the shadow's 20 ms.
  resize(convert::twipsToPixels(6660), convert::twipsToPixels(4800));
  pictureBox_ = new ShadowPicture(this);
  pictureBox_->setObjectName(QStringLiteral("picShadow"));
  pictureBox_->setGeometry(rect());
}

SplashShadow::~SplashShadow() {
  // Hidden while the picture still exists: some platforms (frame buffer, vnc) paint the
  // window once more from inside its hide, and QWidget's own destructor would hide it only
  // after the picture is gone, so the picture box would draw a destroyed image.
  hide();
  // An answer still owed by the server is read, or it would stay in the connection's queue.
  if (grab_ && grab_->server) {
    QImage unused(size(), QImage::Format_RGB32);
    shadowgrab::darkenServerCopy(*grab_->server, unused);
  }
}

void SplashShadow::startGrab() {
  takeGrab();  // an earlier copy still owed is read first
  grab_ = std::make_unique<PendingGrab>();
  grab_->area = geometry();
  grab_->server = shadowgrab::askServerCopy(grab_->area);
}

void SplashShadow::takeGrab() {
  if (!grab_) return;
  const std::unique_ptr<PendingGrab> grab = std::move(grab_);
  QImage img(size(), QImage::Format_RGB32);
  img.fill(QColor(0x80, 0x80, 0x80));
  // Grey where the screen cannot be read.
  if (!(grab->server && shadowgrab::darkenServerCopy(*grab->server, img))) darkenQtGrab(grab->area, img);
  setPicture(img);
}

void SplashShadow::setPicture(const QImage& img) {
  picture_ = img;
  pictureBox_->update();
}

void SplashShadow::resizeEvent(QResizeEvent*) { pictureBox_->setGeometry(rect()); }

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QStringLiteral("Kalvento"));
  setFixedSize(convert::twipsToPixels(6825), convert::twipsToPixels(3450));
  fixColours(this, Qt::white, true);
}

void SplashWindow::buildControls() {
  // Label2 and Label3 are a little wider than laid out, so the mapped font never cuts them.
  brand_ = addBrandPanel(this, {QRect(0, 0, 2055, 3495), QRect(720, 1920, 480, 480), QRect(330, 300, 1600, 720),
                                QRect(330, 1140, 1650, 375), QRect(480, 2760, 1200, 300)});

  const QFont small = mappedFont(QStringLiteral("Verdana"), 6.75);
  QLabel* credits = brandLabel(
      this, QStringLiteral("txtCredits"), QString::fromUtf8("Kalvento\nfür Linux\n\nein freies Lernprogramm"),
      twipsRect(2280, 480, 4035, 855), small, Qt::black, false, Qt::AlignHCenter | Qt::AlignTop);
  credits->setEnabled(false);
  makeDivider(this, QStringLiteral("lineTop"), convert::twipsToPixels(2160), convert::twipsToPixels(6360),
              convert::twipsToPixels(240));
  makeDivider(this, QStringLiteral("lineBottom"), convert::twipsToPixels(2160), convert::twipsToPixels(6360),
              convert::twipsToPixels(1560));
  notice_ = brandLabel(this, QStringLiteral("Label6"), legalNotice(), twipsRect(2280, 1800, 4035, 900), small,
                       Qt::black, true, Qt::AlignHCenter | Qt::AlignTop);
  description_ =
      brandLabel(this, QStringLiteral("lblDescription"), QStringLiteral("Ein Werkzeug zum Erkennen von Wortstrukturen"),
                 twipsRect(2280, 3030, 4035, 300), mappedFont(QStringLiteral("Verdana"), 6.75, true), Qt::black, false);
  description_->adjustSize();
}

SplashWindow::~SplashWindow() {
  // Unloading the splash unloads its shadow.
  if (shadow_) delete shadow_.data();
}

void SplashWindow::prepare(std::function<void()> shadowShown) {
  setCursor(Qt::WaitCursor);
  CenterForm(this);
  if (!shadow_) shadow_ = new SplashShadow;
  const QRect g = frameGeometry();
  auto twips16 = [](int px) { return int(convert::toInt16(px * double(convert::TwipsPerPixel)).value_or(0)); };
  // The screen under the splash is taken first: the splash's controls are built within the
  // shadow's 20 ms, which the learner would otherwise wait for on top of them.
  Init(shadow_, this, twips16(g.x()), twips16(g.y()), twips16(g.width()), twips16(g.height()), std::move(shadowShown));
  if (!brand_) buildControls();
  brand_->version->setText(versionText());
  brand_->version->adjustSize();
  // Still within the shadow's 20 ms: its picture, and both windows made on the display with
  // the style's look, so the show afterwards only maps them.
  shadow_->takeGrab();
  ensurePolished();
  (void)winId();
  shadow_->ensurePolished();
  (void)shadow_->winId();
}

void SplashWindow::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  QPainter p(this);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Init(SplashShadow* shadow, QWidget*, int left, int top, int width, int height, std::function<void()> shown) {
  if (!shadow) {
    log::Scope("Init", "modMain").error(91, QStringLiteral("Object variable or With block variable not set"), 1);
    return;
  }
  shadow->hide();
  const int tpp = convert::TwipsPerPixel;
  const int l = int(convert::toInt16(left + 90.0).value_or(int16_t(left)));
  const int t = int(convert::toInt16(top + 90.0).value_or(int16_t(top)));
  shadow->setGeometry(l / tpp, t / tpp, width / tpp, height / tpp);
  shadow->startGrab();
  clock().singleShot(20, shadow, [shadow, shown = std::move(shown)] {
    shadow->takeGrab();
    shadow->setEnabled(false);
    shadow->show();
    if (shown) shown();
  });
}

void GrabScreenToPicture(SplashShadow* form) {
  if (!form) return;
  form->startGrab();
  form->takeGrab();
}

}  // namespace kv
