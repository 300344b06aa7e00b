/*
 * Shows a frameless, fixed-size about dialog whose credits scroll upward without end. CreditsView
 * keeps an off-screen image: a precise timer calls step(), which redraws the current line into a
 * rectangle that moves with the text, shifts the whole image up one pixel and takes the next line
 * once there is room; paintEvent only copies the image. AboutBox builds the dialog from twip
 * geometry, gives the view the lines of creditLines(), restarts it on each show and activation,
 * and stops it when OK closes the box. registerAboutBox installs a Custom prompt handler for
 * "fAbout" that runs the box modally, and showAboutBox sends such a request.
 */
#include "core/aboutbox.h"

#include "controls/fixedcolours.h"
#include "core/brand.h"
#include "core/windowhelpers.h"
#include "platform/convert.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/prompts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kv {

CreditsView::CreditsView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("iCredits"));
  setCursor(Qt::OpenHandCursor);
  // A precise timer keeps the 5 and 50 ms steps close to their intervals instead of letting them
  // drift.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { step(); });
}

void CreditsView::clearArea() {
  // The image matches the widget's size but is at least 1 by 1 pixel, so a view that is not laid
  // out yet still has pixels to paint into and shift.
  if (image_.size() != size()) image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image_.fill(Qt::white);
  update();
}

void CreditsView::start() {
  QFont f = mappedFont(QStringLiteral("Verdana"), 6.75);
  setFont(f);
  // Two pixels are added to the font height so that lines stand apart.
  lineHeight_ = QFontMetrics(f).height() + 2;
  // The rectangle starts just below the visible area, so the first steps scroll an empty line in
  // before the first text line is taken.
  textRect_ = QRect(0, height(), width(), lineHeight_);
  clearArea();
  next_ = 0;
  current_.clear();
  // Resetting the delay means a restart while a button is held does not keep the fast speed.
  setDelay(50);
  timer_.start(delay_);
}

void CreditsView::stop() { timer_.stop(); }

void CreditsView::setDelay(int ms) {
  delay_ = ms;
  if (timer_.isActive()) timer_.setInterval(ms);
}

void CreditsView::step() {
  // A new line is taken once the rectangle's bottom has risen a pixel clear of the bottom edge;
  // the rectangle then drops one line height, just below the line it has finished. Example: height
  // 100, line height 14: top 85 gives bottom 98, and 98 + 1 < 100, so the rectangle moves to top
  // 99.
  if (textRect_.bottom() + 1 < height()) {
    textRect_.translate(0, lineHeight_);
    // value() gives an empty line past the end of the list. A "<b>" anywhere in a line makes it
    // bold, and all markers are removed, so a line holding only "<b>" becomes an empty gap.
    current_ = lines_.value(next_++);
    bold_ = current_.contains(QLatin1String("<b>"));
    current_.remove(QStringLiteral("<b>"));
  }
  QPainter p(&image_);
  // The line is drawn again at every step: clear its band first, or the smoothed edges of
  // the letters would pile up and every line would look bold.
  p.fillRect(textRect_, Qt::white);
  QFont f = font();
  f.setBold(bold_);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(textRect_, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, current_);
  p.end();
  // The rectangle moves up together with the shift below, so the next redraw lands on the text
  // that is already there.
  textRect_.translate(0, -1);
  // Up by one pixel; the freed bottom row takes the background colour.
  const int h = image_.height(), bpl = image_.bytesPerLine();
  // Rows lie bytesPerLine apart, so one memmove of every row but the first moves the picture up by
  // one row. An image one row high has nothing to move.
  if (h > 1) memmove(image_.bits(), image_.bits() + bpl, size_t(bpl) * (h - 1));
  QPainter clear(&image_);
  clear.setPen(Qt::white);
  clear.drawLine(0, h - 1, image_.width() - 1, h - 1);
  clear.end();
  if (next_ >= lines_.size()) {
    // Every line has been taken: the area is cleared and the credits begin again, the text
    // rectangle keeping its place.
    clearArea();
    next_ = 0;
  }
  update();
}

void CreditsView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void CreditsView::resizeEvent(QResizeEvent*) {
  // Only a real change of size rebuilds the image, and that also wipes the text drawn so far.
  if (image_.size() != size()) clearArea();
}

// While a button is held, a step runs every 5 ms instead of every 50. setDelay changes the
// interval only while the timer runs.
void CreditsView::mousePressEvent(QMouseEvent*) { setDelay(5); }
void CreditsView::mouseReleaseEvent(QMouseEvent*) { setDelay(50); }

QStringList AboutBox::creditLines() {
  // Rules of 37 and 38 dashes frame the thanks.
  const QString d37(37, u'-'), d38(38, u'-');
  const QString b = QStringLiteral("<b>");
  // Lines that begin with the marker are bold headings. The six bare markers at the end become
  // empty lines, which leave a blank stretch before the list starts over.
  QStringList l = {b + "Kalvento",
                   b + "Spiel mit Wortbausteinen",
                   b + QString::fromUtf8("für Linux"),
                   "",
                   "Ein Werkzeug zum Erkennen von Wortstrukturen",
                   QString::fromUtf8("durch das Hantieren mit häufigen Wortbausteinen,"),
                   "gruppiert nach Rechtschreibmustern.",
                   " ",
                   b + "Ein freies Lernprogramm",
                   "",
                   b + "Kalvento-Projekt",
                   "",
                   QString::fromUtf8("Wenn dir dieses Programm gefällt,"),
                   "dann empfiehl es bitte weiter!",
                   "",
                   b + "Das Konzept-Team",
                   "- Konzept und Idee.",
                   "",
                   b + "Das Entwicklungs-Team",
                   "- Programmierung",
                   "",
                   d37,
                   " ",
                   QString::fromUtf8("Diese Idee hätte ohne die"),
                   QString::fromUtf8("freundliche Unterstützung"),
                   "folgender Personen ",
                   QString::fromUtf8("nicht realisiert werden können:"),
                   "",
                   d37,
                   "",
                   b + QString::fromUtf8("Die Menü-Werkstatt"),
                   QString::fromUtf8("Kontextmenüs, Bilderlisten und Listenleiste"),
                   "",
                   b + "Die Abspann-Runde",
                   "diese Laufschrift der Mitwirkenden",
                   "",
                   b + "Die Objekt-Gruppe",
                   QString::fromUtf8("ein Beispiel für objektorientiertes"),
                   "Programmieren",
                   "",
                   b + "Die Laufband-Gruppe",
                   "die Laufschrift-Zeile",
                   "",
                   b + "Die Skript-Schmiede",
                   "Skripte",
                   "",
                   b + "Das Farbverlauf-Studio",
                   QString::fromUtf8("Farbverläufe"),
                   "",
                   b + "Die Einrichtungs-Crew",
                   "ein Werkzeug zur Einrichtung",
                   "",
                   b + "Die Testklasse",
                   QString::fromUtf8("unermüdliches Ausprobieren"),
                   "",
                   b + "Die Lehrkräfte",
                   QString::fromUtf8("Rückmeldungen aus dem Unterricht"),
                   "",
                   b + "Die Lernenden",
                   "Geduld und gute Ideen",
                   "",
                   d38,
                   "",
                   "",
                   b,
                   b,
                   b,
                   b,
                   b,
                   b,
                   ""};
  return l;
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fAbout"));
  setWindowTitle(QStringLiteral("Über Kalvento"));
  setModal(true);
  // The size is given in twips and converted to pixels, as are the positions of the credits,
  // dividers, labels and button below.
  setFixedSize(convert::twipsToPixels(7140), convert::twipsToPixels(3915));
  fixColours(this, Qt::white, true);
  setFont(mappedFont(QStringLiteral("Verdana"), 6.75));

  BrandPanel* panel =
      addBrandPanel(this, {QRect(0, 0, 1935, 3975), QRect(600, 2180, 480, 480), QRect(320, 450, 1440, 765),
                           QRect(320, 1350, 1320, 375), QRect(320, 3150, 1600, 300)});
  panel->version->setText(versionText());
  panel->version->adjustSize();

  credits_ = new CreditsView(this);
  credits_->setGeometry(twipsRect(2040, 360, 4920, 1515));
  credits_->setLines(creditLines());
  auto* txtCredits = new QLabel(this);  // holds the credit text; never shown
  txtCredits->setObjectName(QStringLiteral("txtCredits"));
  txtCredits->setTextFormat(Qt::PlainText);
  txtCredits->setText(creditLines().join(QStringLiteral("\r\n")));
  txtCredits->hide();
  makeDivider(this, QStringLiteral("lineTop"), convert::twipsToPixels(2040), convert::twipsToPixels(6960),
              convert::twipsToPixels(240));
  makeDivider(this, QStringLiteral("lineBottom"), convert::twipsToPixels(2040), convert::twipsToPixels(6960),
              convert::twipsToPixels(1920));

  notice_ = brandLabel(this, QStringLiteral("Label6"), legalNotice(), twipsRect(1995, 2130, 5025, 900), font(),
                       Qt::black, true, Qt::AlignHCenter | Qt::AlignTop);
  // Fixing the height to heightForWidth makes the wrapped notice take exactly the lines it needs
  // at its width.
  notice_->setFixedHeight(notice_->heightForWidth(notice_->width()));
  description_ =
      brandLabel(this, QStringLiteral("lblDescription"), QStringLiteral("Ein Werkzeug zum Erkennen von Wortstrukturen"),
                 twipsRect(2040, 3390, 4000, 300), mappedFont(QStringLiteral("Verdana"), 6.75, true), Qt::black, false);
  description_->adjustSize();

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("cmdOk"));
  okButton_->setGeometry(twipsRect(5880, 3360, 1020, 300));
  okButton_->setDefault(true);
  // Default and auto-default let Enter press OK.
  okButton_->setAutoDefault(true);
  // OK stops the timer before accepting, so no step runs on a box that is closing.
  connect(okButton_, &QPushButton::clicked, this, [this] { stopCreditsAndClose(); });
}

void AboutBox::stopCreditsAndClose() {
  credits_->stop();
  accept();
}

void AboutBox::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (parentWidget()) {
    // The box is centred on the owner's whole top-level window frame, not on the owner widget
    // itself.
    const QRect owner = parentWidget()->window()->frameGeometry();
    move(owner.center() - rect().center());
  } else {
    CenterForm(this);
  }
  // The credits start only after the box is placed, and they begin from the first line.
  credits_->start();
}

bool AboutBox::event(QEvent* e) {
  // Each activation starts the credits anew; Esc closes like "OK" (QDialog rejects on Esc).
  if (e->type() == QEvent::WindowActivate && isVisible()) credits_->start();
  return QDialog::event(e);
}

void AboutBox::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  QPainter p(this);
  p.setPen(QColor(0x80, 0x80, 0x80));
  // The box has no frame, so a grey line is drawn around it. The rectangle is shrunk by one so the
  // right and bottom lines fall inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void registerAboutBox() {
  WidgetPrompts& wp = widgetPrompts();
  // A handler that is already installed is kept, so registering again changes nothing.
  if (wp.hasCustomHandler(QStringLiteral("fAbout"))) return;
  wp.setCustomHandler(QStringLiteral("fAbout"), [](const PromptRequest& r) {
    AboutBox box(r.parent);
    box.exec();
    PromptAnswer a;
    // The answer is button 0, however the box was closed.
    a.button = 0;
    return a;
  });
}

void showAboutBox(QWidget* parent) {
  // Registering first lets the Custom request naming "fAbout" find its handler, and repeated calls
  // install it only once.
  registerAboutBox();
  PromptRequest r;
  r.kind = PromptKind::Custom;
  r.args.insert(QStringLiteral("window"), QStringLiteral("fAbout"));
  r.parent = parent;
  prompts().ask(r);
}

}  // namespace kv
