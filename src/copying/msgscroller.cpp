#include "copying/msgscroller.h"

#include "canvas/canvasview.h"
#include "controls/announce.h"
#include "controls/syscolor.h"
#include "platform/fonts.h"
#include "platform/textcodec.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace kv {

namespace {

// The drag pointer: an open hand, 32 x 32 with its hot spot at 8, 8.
QCursor handCursor() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::white);
  for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(4 + i * 5, 2 + (i == 0 || i == 3 ? 3 : 0), 4.5, 14), 2, 2);
  p.drawRoundedRect(QRectF(3, 12, 22, 14), 5, 5);
  p.drawRoundedRect(QRectF(0, 10, 5, 9), 2, 2);
  p.end();
  return QCursor(pm, 8, 8);
}

}  // namespace

MsgScroller::MsgScroller(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MsgScroller"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  model_.setMeasure([this](const QString& s) { return fontMetrics().horizontalAdvance(s); });
  setAccessibleRole(this, QAccessible::StaticText);
  speaker_ = makeSpeaker(this, QStringLiteral("MsgScrollerAnsage"));
  readerDue_.setSingleShot(true);
  readerDue_.setInterval(0);
  connect(&readerDue_, &QTimer::timeout, this, &MsgScroller::tellReader);
  recalc();
}

int MsgScroller::clientWidth() const { return client().width(); }

QRect MsgScroller::client() const {
  const int b = border_ ? 1 : 0;
  return rect().adjusted(b, b, -b, -b);
}

void MsgScroller::syncTimer() {
  if (model_.timerRunning() && !step_.isActive())
    step_.start(interval_);
  else if (!model_.timerRunning() && step_.isActive())
    step_.stop();
}

void MsgScroller::recalc() {
  model_.recalc(clientWidth());
  syncTimer();
  update();
  // A list filled item by item is told once, when it is full.
  if (!readerDue_.isActive()) readerDue_.start();
}

void MsgScroller::setReaderCaption(const QString& caption) {
  caption_ = caption;
  tellReader();
}

void MsgScroller::tellReader() {
  // A line that does not show is met by no reader: one filled while the words are prepared, pass
  // by pass, would tell each pass's words. It is told as it shows.
  if (!isVisible()) {
    inView_.clear();
    return;
  }
  // What a seeing learner reads off the line at this moment is its name, so a reader hears
  // each word as it comes into view; the description holds every item on the line.
  const QStringList shown = model_.textsInView(clientWidth());
  const QString name = shown.isEmpty() ? caption_ : caption_ + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
  setReaderName(this, name);
  const QString all = model_.texts().join(QStringLiteral(", "));
  setReaderDescription(this, all);
  // A word is spoken once as it comes into view, not again at every step it moves on.
  QStringList arrived;
  for (const QString& s : shown)
    if (!inView_.contains(s)) arrived << s;
  inView_ = shown;
  if (arrived.isEmpty() || caption_.isEmpty()) return;
  // The words stand in the name too: a reader that does not speak an alert's description
  // still hears them.
  const QString words = arrived.join(QStringLiteral(", "));
  announce(speaker_, caption_ + QStringLiteral(": ") + words, words);
}

void MsgScroller::panBy(int pixels) {
  // The steps of a drag by the mouse: the line moves as under a pointer moved by `pixels`.
  if (!model_.pressLeft(0)) return;
  model_.moveTo(-pixels);
  model_.release();
  syncTimer();
  update();
  tellReader();
}

void MsgScroller::setSeparator(const QString& s) {
  model_.setSeparator(s);
  recalc();
}

void MsgScroller::setScrollInterval(int ms) {
  interval_ = std::max(1, ms);
  // A running line takes the new pace from now on.
  if (step_.isActive()) step_.start(interval_);
}

void MsgScroller::setScrollSpeed(int pixels) { model_.setScrollSpeed(pixels); }

void MsgScroller::setAutoScroll(bool on) {
  model_.setAutoScroll(on, clientWidth());
  syncTimer();
  update();
}

void MsgScroller::setScroll(bool on) {
  model_.setScroll(on, clientWidth());
  syncTimer();
  update();
}

void MsgScroller::setBorderStyle(int style) {
  border_ = style ? 1 : 0;
  recalc();
}

void MsgScroller::setBackColor(quint32 c) {
  back_ = c;
  update();
}

void MsgScroller::setForeColor(quint32 c) {
  fore_ = c;
  update();
}

void MsgScroller::Refresh() {
  recalc();
  repaint();
}

void MsgScroller::ToggleScroll() {
  model_.toggleScroll();
  syncTimer();
}

bool MsgScroller::halted() const { return model_.looping() && !model_.timerRunning(); }

bool MsgScroller::AddItem(const QString& text, const QString& key, int index) {
  if (text::trimBlanks(text).isEmpty()) return false;  // nothing added, nothing measured
  const bool added = model_.addItem(text, key, index);
  recalc();
  return added;
}

void MsgScroller::RemoveItem(int position) {
  if (model_.removeItem(position)) recalc();
}

void MsgScroller::RemoveItem(const QString& key) {
  if (model_.removeItem(key)) recalc();
}

void MsgScroller::Clear() {
  model_.clear();
  recalc();
}

void MsgScroller::setList(int position, const QString& text) {
  if (!model_.item(position)) return;
  model_.setText(position, text);
  recalc();
}

void MsgScroller::setItemColor(int position, qint32 colour) {
  model_.setColour(position, colour);
  if (model_.dragging()) update();
}

void MsgScroller::tick() {
  model_.tick();
  update();
  tellReader();
}

void MsgScroller::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = client();
  const QColor back = paintColor(qint32(back_));
  const QColor fore = paintColor(qint32(fore_));
  p.fillRect(rect(), back);
  if (border_) {
    p.setPen(QColor(Qt::black));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  p.setClipRect(r);
  p.translate(r.topLeft());
  p.setFont(font());
  const QFontMetrics fm = fontMetrics();
  model_.setBand(r.height(), fm.height());
  const auto layout = model_.layout(r.width());
  const QString sep = model_.separatorText();
  for (const auto& run : layout.runs) {
    const QRect box(run.x, 0, run.width, r.height());
    if (run.position == 0) {
      p.setPen(fore);
      p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, sep);
    } else {
      const qint32 c = model_.colour(run.position);
      p.setPen(c == -1 ? fore : paintColor(c));
      p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, model_.text(run.position));
    }
  }
  if (layout.whiteFrom >= 0)
    p.fillRect(QRect(layout.whiteFrom, 0, r.width() - layout.whiteFrom, r.height()), Qt::white);
}

void MsgScroller::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  recalc();
}

void MsgScroller::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Named before its showing is told: a reader hears the line with its words as it shows.
  tellReader();
}

void MsgScroller::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    model_.measure();
    recalc();
  }
}

void MsgScroller::mousePressEvent(QMouseEvent* e) {
  pressed_ = true;
  const QPointF pt = e->position() - QPointF(client().topLeft());
  if (e->button() == Qt::LeftButton && model_.pressLeft(pt.x())) {
    syncTimer();
    setCursor(handCursor());
  }
  emit MouseDown(buttonOf(e->button()), shiftMask(e->modifiers()), pt.x(), pt.y());
}

void MsgScroller::mouseMoveEvent(QMouseEvent* e) {
  const QPointF pt = e->position() - QPointF(client().topLeft());
  if (model_.moveTo(pt.x())) repaint();
  lastHit_ = model_.hotSpotAt(pt.x(), pt.y());
  emit HotSpotMove(lastHit_);
  emit MouseMove(buttonMask(e->buttons()), shiftMask(e->modifiers()), pt.x(), pt.y());
}

void MsgScroller::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF pt = e->position() - QPointF(client().topLeft());
  if (model_.release()) {
    syncTimer();
    unsetCursor();
  }
  lastHit_ = model_.hotSpotAt(pt.x(), pt.y());
  emit MouseUp(buttonOf(e->button()), shiftMask(e->modifiers()), pt.x(), pt.y());
  if (pressed_ && rect().contains(e->position().toPoint())) {
    pressed_ = false;
    if (lastHit_ >= 0) emit HotSpotClick(lastHit_);
    emit Click();
  }
  pressed_ = false;
}

void MsgScroller::mouseDoubleClickEvent(QMouseEvent* e) {
  mousePressEvent(e);
  emit DblClick();
}

MsgScroller* createMsgScroller(QWidget* parent) {
  auto* s = new MsgScroller(parent);
  s->setBackColor(0xFFFFFF);
  s->setForeColor(0);
  s->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 13.5));
  s->setSeparator(QStringLiteral("  "));
  s->setScrollInterval(125);
  s->setReaderCaption(QStringLiteral("Abschreiben"));
  s->hide();
  return s;
}

}  // namespace kv
