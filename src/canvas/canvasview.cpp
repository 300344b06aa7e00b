#include "canvas/canvasview.h"

#include "canvas/canvasaccessible.h"
#include "canvas/canvashost.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/tilefocus.h"
#include "canvas/tilekeys.h"
#include "core/windowhelpers.h"
#include "platform/heldkeys.h"

#include <QMouseEvent>
#include <QPainter>
#include <optional>
#include <utility>

namespace kv {

namespace {

bool isArrowKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

}  // namespace

CanvasView::CanvasView(CanvasState& board, QWidget* parent) : QWidget(parent), board_(board) {
  installCanvasAccessibility();
  setObjectName(QStringLiteral("picCanvas"));
  quiet_.setSingleShot(true);
  quiet_.setInterval(kQuietMs);
  connect(&quiet_, &QTimer::timeout, this, &CanvasView::arrowsQuiet);
  setAccessibleName(QStringLiteral("Arbeitsfläche mit den Wortbausteinen"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  // A press takes the keyboard focus from the word box, so the shortcuts and the
  // context-menu key reach the canvas again; Tab reaches it too, for a learner without a mouse.
  setFocusPolicy(Qt::StrongFocus);
  // The right press shows the canvas's own menus; no second menu may follow it.
  setContextMenuPolicy(Qt::PreventContextMenu);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, toQColor(CanvasBack));
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  setAutoFillBackground(false);
  setFont(canvasFont());
  auto& s = board_;
  s.canvasWidget = this;
  s.surface.onChanged = [this] { update(); };
}

CanvasView::~CanvasView() {
  auto& s = board_;
  if (s.canvasWidget == this) s.surface.onChanged = nullptr;
}

TileSurface& CanvasView::surface() const { return board_.surface; }

void CanvasView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QImage& img = surface().image();
  // The drawing's own pixels: at the screen's ratio, one to one.
  const qreal dpr = img.devicePixelRatio();
  const QRectF source(QPointF(e->rect().topLeft()) * dpr, QSizeF(e->rect().size()) * dpr);
  p.drawImage(QRectF(e->rect()), img, source);
  const QRect outside = e->rect().intersected(rect());
  const QSize drawn = surface().size();
  if (drawn.width() < width() || drawn.height() < height()) {
    QRegion r(outside);
    r -= QRect(QPoint(0, 0), drawn);
    for (const QRect& part : r) p.fillRect(part, toQColor(CanvasBack));
  }
  // Along the edge: seen on the canvas colour, on a background picture and on tiles.
  if (!hasFocus()) return;
  drawFocusRing(p, rect(), 2);
  // Round the focused tile, outside it, so the carried tile's proxy leaves it seen.
  if (const TileRef tile = FocusedTile(board_))
    drawFocusRing(
        p, QRect(QPoint(tile->xLeft(), tile->yTop()), QPoint(tile->right(), tile->bottom())).adjusted(-4, -4, 4, 4), 2);
}

void CanvasView::keyPressEvent(QKeyEvent* e) {
  const bool arrow = isArrowKey(e->key());
  // Another key after arrows: where the tile got to is told before what the key does. (Shift,
  // which makes the arrows' steps small, is none.)
  if (!arrow && !isModifierKey(e->key()) && quiet_.isActive()) {
    quiet_.stop();
    if (std::exchange(placeUntold_, false) && board_.keyFocus.carrying) tellCarriedPlace();
  }
  // A held key's repeat is never a first press, however late it comes: Qt flags it where it
  // saw its release and press together; where a busy machine handed it the release alone first,
  // the press bears the release's time stamp, which the server gives both.
  const bool repeat =
      e->isAutoRepeat() || (e->key() == releasedKey_ && e->timestamp() != 0 && e->timestamp() == releasedAt_);
  const bool firstPress = !quiet_.isActive() && !repeat;
  const TileRef before = FocusedTile(board_);
  const bool carried = board_.keyFocus.carrying;
  const bool toWordBox = board_.drag.toWordBox;
  const QPoint at = before ? QPoint(before->xLeft(), before->yTop()) : QPoint();
  if (!CanvasTileKey(board_, *e)) {
    QWidget::keyPressEvent(e);
    return;
  }
  e->accept();
  update();
  // What the eye sees of a tile picked up or put down, a reader hears.
  CanvasHost* host = board_.host;
  if (const TileRef tile = FocusedTile(board_); host && tile && board_.keyFocus.carrying && !carried)
    host->tellReader(tile->txt() + QStringLiteral(" aufgenommen"));
  else if (host && before && carried && !board_.keyFocus.carrying)
    host->tellReader(e->key() == Qt::Key_Escape ? before->txt() + QStringLiteral(" zurückgelegt")
                     : toWordBox                ? QStringLiteral("Im Wortfeld: ") + host->wordBoxText()
                                                : before->txt() + QStringLiteral(" abgelegt"));
  else if (carried && board_.keyFocus.carrying && arrow) {
    // Where the eye follows the carried tile, a reader hears where it got to: at the first
    // press, and then once the arrows are quiet again, whatever came in between (a held key's
    // repeats, quick presses), however late a busy machine delivers them.
    if (firstPress)
      tellCarriedPlace();
    else
      placeUntold_ = true;
  }
  if (arrow && board_.keyFocus.carrying) {
    heldArrows_.insert(e->key());
    if (e->nativeScanCode() != 0) arrowCodes_.insert(e->nativeScanCode());
    quiet_.start();
  }
  const TileRef after = FocusedTile(board_);
  if (after != before && !after) {
    // The ring went: the reader is back on the canvas.
    QAccessibleEvent canvasFocus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&canvasFocus);
  } else if (after != before)
    announceTileFocus(*this, QAccessible::Focus);
  else if (board_.keyFocus.carrying != carried)
    announceTileFocus(*this, QAccessible::DescriptionChanged);
  else if (after && QPoint(after->xLeft(), after->yTop()) != at)
    announceTileFocus(*this, QAccessible::LocationChanged);
}

void CanvasView::keyReleaseEvent(QKeyEvent* e) {
  if (isArrowKey(e->key())) {
    releasedKey_ = e->key();
    releasedAt_ = e->timestamp();
    if (!e->isAutoRepeat()) heldArrows_.remove(e->key());
    // The quiet moment counts from the last arrow's event, its release too.
    if (quiet_.isActive()) quiet_.start();
  }
  QWidget::keyReleaseEvent(e);
}

void CanvasView::arrowsQuiet() {
  // A key still held down is no quiet: a busy machine may hold its repeats back longer than the
  // moment, and the server waits a while before it repeats at all. Nor is a key the window system
  // already knows to be up while its release has not reached the canvas: the repeats before it
  // still wait in the queue; a release that never comes (a key let go where the canvas did not
  // hear it) holds the place back for a few moments at the most. Where the window system cannot
  // say, the events Qt delivered decide.
  const std::optional<bool> held = keysHeldDown(QList<quint32>(arrowCodes_.cbegin(), arrowCodes_.cend()));
  const bool releaseOwed = !heldArrows_.isEmpty() && (!held || quietWaits_ < kMostQuietWaits);
  if (held.value_or(false) || releaseOwed) {
    if (held && !*held) ++quietWaits_;
    quiet_.start();
    return;
  }
  quietWaits_ = 0;
  heldArrows_.clear();
  arrowCodes_.clear();
  // Repeats a busy machine delivered after the quiet moment's place was told may not have carried
  // the tile to other words: then the reader knows them already.
  if (!std::exchange(placeUntold_, false) || !board_.keyFocus.carrying) return;
  const QString place = CarriedPlaceInWords(board_);
  if (place == toldWhenQuiet_) return;
  tellCarriedPlace();
  toldWhenQuiet_ = place;
}

void CanvasView::tellCarriedPlace() {
  const QString place = CarriedPlaceInWords(board_);
  toldWhenQuiet_.clear();
  if (CanvasHost* host = board_.host; host && !place.isEmpty()) host->tellReader(place);
}

void CanvasView::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();  // the whole edge: the ring is drawn where the drawing is
  // Back on the canvas, a reader hears the tile the keys reach: after the canvas's own focus,
  // which Qt tells once this event is done, so the reader ends on the tile. A closing menu tells
  // both itself, once its command has run and only when no window took the focus.
  if (e->reason() == Qt::PopupFocusReason) return;
  QMetaObject::invokeMethod(
      this, [this] { announceTileFocus(*this, QAccessible::Focus); }, Qt::QueuedConnection);
}

void CanvasView::focusOutEvent(QFocusEvent* e) {
  // A tile is carried only while the keys that carry it reach the canvas. A menu or box the
  // canvas opened takes the focus for a while only and leaves the tile where it is.
  if (e->reason() != Qt::PopupFocusReason) PutBackCarriedTile(board_);
  quiet_.stop();
  placeUntold_ = false;
  heldArrows_.clear();
  arrowCodes_.clear();
  quietWaits_ = 0;
  // The ring goes with the focus to another control of the window (the arrow keys bring it
  // back); over a box or another window the canvas opened it stays.
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) TakeTileFocusAway(board_);
  QWidget::focusOutEvent(e);
  update();
}

void CanvasView::resizeEvent(QResizeEvent*) { growToFit(); }

void CanvasView::growToFit() {
  // On a scaled screen the drawing is made at the screen's ratio; a new ratio draws the tiles
  // anew.
  if (devicePixelRatioF() != surface().devicePixelRatio()) {
    surface().setDevicePixelRatio(devicePixelRatioF());
    surface().resize(surface().size().expandedTo(size()));
    if (PressedKind(board_) == KindAll)
      CanvasRedrawTiles(board_);
    else
      CanvasFilterAndDraw(board_);
    return;
  }
  // The drawing only grows: shrinking the window keeps what lies outside for when it grows.
  const QSize cur = surface().size();
  const QSize next = cur.expandedTo(size());
  if (next == cur) return;
  surface().resize(next);
  // Tiles laid beyond the old drawing (the start-up lays them before the window has its
  // full size) were never drawn; they show as soon as there is room for them.
  // A resize may come while the window shows its children, which must not run events under
  // it: the redraw here lets none through.
  for (const auto& t : board_.MorphemeColl) {
    if (t->right() + 1 >= cur.width() || t->bottom() + 1 >= cur.height()) {
      if (PressedKind(board_) == KindAll)
        CanvasRedrawTiles(board_);
      else
        CanvasFilterAndDraw(board_);
      return;
    }
  }
}

int buttonMask(Qt::MouseButtons b) {
  int m = 0;
  if (b & Qt::LeftButton) m |= 1;
  if (b & Qt::RightButton) m |= 2;
  if (b & Qt::MiddleButton) m |= 4;
  return m;
}

int buttonOf(Qt::MouseButton b) { return buttonMask(Qt::MouseButtons(b)); }

int shiftMask(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

void CanvasView::mousePressEvent(QMouseEvent* e) {
  // The pointer takes over from the keys: a tile they carry goes back first.
  PutBackCarriedTile(board_);
  emit canvasMouseDown(buttonOf(e->button()), shiftMask(e->modifiers()), e->position().x(), e->position().y());
}

void CanvasView::mouseMoveEvent(QMouseEvent* e) {
  emit canvasMouseMove(buttonMask(e->buttons()), shiftMask(e->modifiers()), e->position().x(), e->position().y());
}

void CanvasView::mouseReleaseEvent(QMouseEvent* e) {
  emit canvasMouseUp(buttonOf(e->button()), shiftMask(e->modifiers()), e->position().x(), e->position().y());
}

}  // namespace kv
