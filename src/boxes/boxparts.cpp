/*
 * Shared parts the program's boxes are built from: a drawn push button, a title strip that drags
 * its window, focus and owner helpers, frame drawing and label setup. PictureButton keeps its look
 * in a 76×18 image and shifts itself one pixel down and right while pressed. It emits released on
 * a full mouse release, on Space, Return or Enter, or on a reader's press action. focusShown and
 * the MarkOnShow filter keep the focus ring visible across the window being shown. makeBoxTitleBar
 * returns a caption-coloured strip holding a TitleLabel, which moves the window through the system
 * when it can and by hand otherwise.
 */
#include "boxes/boxparts.h"

#include "controls/syscolor.h"
#include "platform/fonts.h"
#include "platform/textcodec.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace kv::boxes {

namespace {

// A reader meets a picture button as a push button it can press.
class PictureButtonAccessible final : public QAccessibleWidget {
 public:
  explicit PictureButtonAccessible(PictureButton* b) : QAccessibleWidget(b, QAccessible::Button) {}
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& name) override {
    // The press action goes through click, so a reader's press restores the raised look and emits
    // released exactly as a mouse release does; other actions go to the base class.
    if (name == pressAction())
      static_cast<PictureButton*>(widget())->click();
    else
      QAccessibleWidget::doAction(name);
  }
};

QAccessibleInterface* pictureButtonFactory(const QString& className, QObject* object) {
  // The factory is asked about every object; only an exact match of the class name gets the
  // interface, and anything else gets nullptr so the default handling applies.
  if (className == QLatin1String("kv::boxes::PictureButton") && object && object->isWidgetType())
    return new PictureButtonAccessible(static_cast<PictureButton*>(object));
  return nullptr;
}

// Object name by which focusShown finds an existing filter, so a window gets at most one.
const QString kMarkOnShowName = QStringLiteral("focusShownOnShow");

// The styles draw a focus frame only in a window marked as one whose focus the keyboard moved,
// and showing a window clears that mark: it is set again as the window shows.
class MarkOnShow final : public QObject {
 public:
  explicit MarkOnShow(QWidget* window) : QObject(window) {
    setObjectName(kMarkOnShowName);
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Returning false lets the Show event go on to the window; the filter only adds the mark.
    if (e->type() == QEvent::Show && o == parent()) static_cast<QWidget*>(o)->setAttribute(Qt::WA_KeyboardFocusChange);
    return false;
  }
};

}  // namespace

void focusShown(QWidget* w) {
  QWidget* window = w->window();
  w->setFocus(Qt::OtherFocusReason);
  // The filter is a child of the window and lives as long as it; looking it up by name keeps
  // repeated calls from installing a second one.
  if (!window->findChild<QObject*>(kMarkOnShowName, Qt::FindDirectChildrenOnly)) new MarkOnShow(window);
  // Marked now as well, for a window that is already shown and will get no Show event.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  w->update();
}

void setBoxTitle(QWidget* box, const QString& title) {
  // A title of blanks only, such as "  ", also shows Kalvento; any other title is kept untrimmed.
  const QString shown = title.trimmed().isEmpty() ? QStringLiteral("Kalvento") : title;
  box->setWindowTitle(shown);
  // A reader keeps the name it was last told; the window's title alone sends no change.
  box->setAccessibleName(shown);
}

PictureButton::PictureButton(QWidget* parent, int index, const QPoint& rest) : QWidget(parent), rest_(rest) {
  // A function-local static initialises once, so the factory is installed with the first button
  // only.
  static const bool accessible = (QAccessible::installFactory(pictureButtonFactory), true);
  Q_UNUSED(accessible);
  setObjectName(QStringLiteral("But1(%1)").arg(index));
  // Tab reaches the answers; a click answers at once, so it needs no focus.
  setFocusPolicy(Qt::TabFocus);
  setGeometry(rest.x(), rest.y(), 76, 18);
  image_ = QImage(76, 18, QImage::Format_RGB32);
  image_.fill(paintColor(sysColorValue(SysBtnFace)));
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("Label1(%1)").arg(index));
  caption_->setTextFormat(Qt::PlainText);
  caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  caption_->setFont(mappedFont(QStringLiteral("Arial"), 9, true));
  // The caption sits 2 pixels down, the offset setCaption restores.
  caption_->setGeometry(0, 2, 76, 19);
  caption_->setAttribute(Qt::WA_TranslucentBackground);
  // The caption covers the button and acts for it.
  caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette pal = caption_->palette();
  pal.setColor(QPalette::WindowText, paintColor(sysColorValue(SysBtnText)));
  caption_->setPalette(pal);
  drawRaised();
}

void PictureButton::setCaption(const QString& text) {
  caption_->setText(text);
  setAccessibleName(text);
  caption_->move(0, 2);
}

// Raised: outline around, edge colour along the bottom and right; pressed: the two swapped.
void PictureButton::drawRaised() { drawLook(outline_, edge_); }
void PictureButton::drawPressed() { drawLook(edge_, outline_); }

// Drawing goes onto the stored image, so the look lasts across paint events until it is drawn
// again; update only schedules the repaint.
void PictureButton::drawLook(qint32 around, qint32 bottomRight) {
  QPainter p(&image_);
  const int w = image_.width(), h = image_.height();
  p.setPen(toQColor(around));
  p.drawRect(0, 0, w - 1, h - 1);
  p.setPen(toQColor(bottomRight));
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 0, w - 1, h - 1);
  update();
}

// Reads the drawn image, not the screen, converted by winColor.
qint32 PictureButton::pixel(int x, int y) const { return winColor(image_.pixelColor(x, y)); }

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
  if (ringShown()) {
    // Inside the button's edges, dark then light, seen on any face colour.
    p.setPen(Qt::black);
    // For the 76×18 button the dark frame runs from (2,2) to (73,15), the light one from (3,3) to
    // (72,14).
    p.drawRect(rect().adjusted(2, 2, -3, -3));
    p.setPen(Qt::white);
    p.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}

// Clears the pressed state even in the middle of a mouse press, so the later mouse release emits
// nothing more.
void PictureButton::click() {
  down_ = false;
  drawRaised();
  move(rest_);
  emit released();
}

void PictureButton::keyPressEvent(QKeyEvent* e) {
  // Auto-repeated presses are ignored, so holding the key answers once.
  if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
    click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void PictureButton::focusInEvent(QFocusEvent* e) {
  // Repaints so the focus ring follows the focus.
  update();
  QWidget::focusInEvent(e);
}

void PictureButton::focusOutEvent(QFocusEvent* e) {
  update();
  QWidget::focusOutEvent(e);
}

void PictureButton::mousePressEvent(QMouseEvent* e) {
  e->accept();
  // A press while already down neither presses again nor shifts the button further.
  if (down_) return;
  down_ = true;
  drawPressed();
  move(rest_ + QPoint(1, 1));
  // repaint rather than update, so the pressed look shows at once, before the release is handled.
  repaint();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  // Only a release that leaves no button held ends the press; letting go of one of two held
  // buttons keeps it down.
  if (!down_ || e->buttons() != Qt::NoButton) return;
  down_ = false;
  drawRaised();
  move(rest_);
  repaint();
  emit released();
}

TitleLabel::TitleLabel(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::SizeAllCursor);
  setTextFormat(Qt::PlainText);
  setAttribute(Qt::WA_TranslucentBackground);
}

void TitleLabel::mousePressEvent(QMouseEvent* e) {
  // Offset from the window's top-left corner to the pointer, used when the window is moved by
  // hand.
  grab_ = e->globalPosition().toPoint() - window()->pos();
  systemMove_ = false;
  e->accept();
}

void TitleLabel::mouseMoveEvent(QMouseEvent* e) {
  // Only the left button alone drags; both buttons together do not.
  if (e->buttons() != Qt::LeftButton) return;
  // startSystemMove is tried once per press; when the platform takes the move, the rest of the
  // drag is left to it.
  if (!systemMove_ && window()->windowHandle() && window()->windowHandle()->startSystemMove()) {
    systemMove_ = true;
    return;
  }
  if (!systemMove_) window()->move(e->globalPosition().toPoint() - grab_);
}

void keepAboveOwner(QWidget* box) {
  QWidget* owner = QApplication::activeWindow();
  // Neither the box itself nor a hidden active window can own it; the visible window named frmMain
  // is the fallback.
  if (owner == box || (owner && !owner->isVisible())) owner = nullptr;
  if (!owner)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("frmMain") && w->isVisible()) owner = w;
  if (!owner) return;
  // Creates the native window so that windowHandle is not null.
  box->winId();
  if (box->windowHandle() && owner->windowHandle()) box->windowHandle()->setTransientParent(owner->windowHandle());
}

void drawBoxFrame(QImage& image, qint32 outline, qint32 edge) {
  QPainter p(&image);
  const int w = image.width(), h = image.height();
  p.setPen(toQColor(outline));
  p.drawRect(0, 0, w - 1, h - 1);
  p.setPen(toQColor(edge));
  // One pixel inside the outline: on a 100×50 image the edge ring runs from (1,1) to (98,48).
  p.drawRect(1, 1, w - 3, h - 3);
}

QString labelText(QString text) {
  // "\r\n" is replaced first, so it becomes one line break rather than two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QLabel* boxLabel(QWidget* parent, const char* name, const QFont& font, const QRect& geometry) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  l->setGeometry(geometry);
  l->setAttribute(Qt::WA_TranslucentBackground);
  return l;
}

bool isEnterPress(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

BoxTitleBar makeBoxTitleBar(QWidget* box, int titleLeft) {
  auto* strip = new QWidget(box);
  strip->setObjectName(QStringLiteral("Pic1"));
  strip->setAutoFillBackground(true);
  QPalette pp = strip->palette();
  pp.setColor(QPalette::Window, paintColor(sysColorValue(SysActiveCaption)));
  strip->setPalette(pp);
  strip->setGeometry(0, 3, 304, 18);
  auto* title = new TitleLabel(strip);
  title->setObjectName(QStringLiteral("Label3"));
  title->setFont(mappedFont(QStringLiteral("Arial"), 9.75, true));
  title->setGeometry(titleLeft, 0, 192, 16);
  QPalette tp = title->palette();
  tp.setColor(QPalette::WindowText, paintColor(sysColorValue(SysCaptionText)));
  title->setPalette(tp);
  return {strip, title};
}

void keepOneLine(QLineEdit* edit) {
  // textEdited comes only from user edits, so the setText below does not run this again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    const QString line = text::oneLine(t);
    if (line.size() == t.size()) return;
    // The cursor goes back by the number of characters removed: a 10-character edit cut to 8 puts
    // a cursor at 10 on 8, and max keeps it from going below 0.
    const int cursor = edit->cursorPosition() - int(t.size() - line.size());
    edit->setText(line);
    edit->setCursorPosition(std::max(0, cursor));
  });
}

}  // namespace kv::boxes
