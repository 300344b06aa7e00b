// Attaches the tile canvas to the main window's controls: the canvas widget, the kind buttons,
// the drag-mode buttons, the count box and the word box. The attaching works on any window
// that holds them (attachCanvas); the main window's wiring runs it on its own.
#include "mainwindow/canvaswiring.h"

#include "canvas/btnmove.h"
#include "canvas/canvasaccessible.h"
#include "canvas/canvaserror.h"
#include "canvas/canvashost.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/drag.h"
#include "canvas/menus.h"
#include "canvas/mousehandler.h"
#include "controls/announce.h"
#include "controls/radioarrows.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/log.h"
#include "platform/menucomponent.h"
#include "words/dropper.h"
#include "words/wordboxport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <iterator>

namespace kv {

namespace {

// The pointer of the word-check mode: a small square within a square.
QCursor iconPointer() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawRect(8, 8, 15, 15);
  p.drawRect(13, 13, 5, 5);
  p.setPen(Qt::white);
  p.drawRect(9, 9, 13, 13);
  p.end();
  return QCursor(pm, 16, 16);
}

void syncProxy(BtnMove* proxy, CanvasView* view, const DragState& d) {
  if (!proxy) return;
  static bool carrying = false;
  if (d.visible) {
    proxy->setBackColor(toQColor(d.back));
    proxy->setForeColor(toQColor(d.fore));
    proxy->setCaption(d.caption);
    proxy->resize(proxy->width(), 26);
    proxy->move(d.left, d.top);
    proxy->show();
    proxy->raise();
  } else {
    proxy->hide();
  }
  // While a tile is carried to the word box the pointer shows the proxy.
  const bool carry = d.visible && d.toWordBox;
  if (carry != carrying && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    if (carry)
      QApplication::setOverrideCursor(QCursor(proxy->grab()));
    else
      QApplication::restoreOverrideCursor();
    carrying = carry;
  }
  Q_UNUSED(view);
}

// The canvas's host on the window holding it: its size, the kind and drag-mode buttons, the
// pointer, the count box, and the word box of the word check.
class WindowCanvasHost : public QObject, public CanvasHost {
 public:
  WindowCanvasHost(QWidget& w, CanvasState& board, const Ports& ports, const CanvasControls& c, BtnMove* proxy)
      : QObject(&w),
        win_(&w),
        board_(board),
        ports_(ports),
        view_(c.canvas),
        countBox_(c.tileCount),
        wordBox_(c.wordBox),
        toolBar_(c.toolBar),
        proxy_(proxy),
        speaker_(makeSpeaker(&w, QStringLiteral("TileSpeaker"))) {
    for (int k = 0; k < 4; ++k) kind_[k] = c.kinds[k];
    for (int i = 0; i < 2; ++i) mode_[i] = c.dragModes[i];
  }
  ~WindowCanvasHost() override {
    if (board_.host == this) setCanvasHost(board_, nullptr);
  }

  QSize clientSize() const override { return win_ ? win_->size() : QSize(); }
  QSize canvasShown() const override { return canvasShownAbove(view_, toolBar_); }
  void filterChanged() override {
    const auto& st = board_;
    for (int k = 0; k < 4; ++k)
      if (kind_[k]) kind_[k]->setChecked(st.filter == k);
    // A deal or a spread lays its tiles one by one in a single pass, each changing a count: the
    // counts are shown once the pass is over, so that a reader hears each button's final count
    // instead of every step (the screen shows only the last one anyway).
    if (!countsDue_) {
      countsDue_ = true;
      QTimer::singleShot(0, this, [this] { showCounts(); });
    }
  }
  void proxyChanged() override {
    syncProxy(proxy_, view_, board_.drag);
    const int m = board_.drag.modeButton;
    for (int i = 0; i < 2; ++i)
      if (mode_[i] && mode_[i]->isChecked() != (m == i)) mode_[i]->setChecked(m == i);
  }
  bool overWordBox(double x, double y) const override {
    if (!wordBox_ || !view_ || !wordBox_->isVisible()) return false;
    const QPoint global = view_->mapToGlobal(QPoint(int(x), int(y)));
    return wordBox_->rect().contains(wordBox_->mapFromGlobal(global));
  }
  void dragOverWordBox(int state) override {
    if (WordBoxPort* u = ports_.wordBox; u != &wordBoxNone()) {
      u->acceptTileDrag(true, state);
      return;
    }
    // Without the word check a tile carried over the word box still lights its bar.
    if (!wordBox_) return;
    if (state == 0)
      wordBox_->Highlight();
    else if (state == 1)
      wordBox_->UnHighlight();
  }
  void dropOnWordBox(const QString& text) override { ports_.wordBox->dropTileText(text); }
  QString wordBoxText() const override { return wordBox_ ? wordBox_->Caption() : QString(); }
  void tellReader(const QString& text) override { announce(speaker_, text, QString()); }
  void tileFocusMoved() override {
    if (view_) announceTileFocus(*view_, QAccessible::Focus);
  }
  void setCanvasPointer(bool icon) override {
    if (view_) icon ? view_->setCursor(iconPointer()) : view_->unsetCursor();
  }
  QString countBoxText() const override { return countBox_ ? countBox_->text() : QString(); }

 private:
  QPointer<QWidget> win_;
  CanvasState& board_;  // keeps this host while it lives
  const Ports& ports_;  // the word box's port takes what is carried to it
  QPointer<CanvasView> view_;
  QPointer<QAbstractButton> kind_[4], mode_[2];
  QPointer<QLineEdit> countBox_;  // Text1
  QPointer<Dropper> wordBox_;
  QPointer<QWidget> toolBar_;
  QPointer<BtnMove> proxy_;
  QPointer<QWidget> speaker_;
  bool countsDue_ = false;

  void showCounts() {
    countsDue_ = false;
    for (int k = 0; k < 4; ++k)
      if (kind_[k]) {
        const QString count = board_.counters.caption(k);
        kind_[k]->setText(count);
        // The count, then what a click and a right click do, which the tool tip says.
        const QString tip = kind_[k]->toolTip();
        const QString counted = count.isEmpty() ? QString() : QStringLiteral("Anzahl: ") + count;
        setReaderDescription(kind_[k],
                             tip.isEmpty() || counted.isEmpty() ? counted + tip : counted + QStringLiteral(". ") + tip);
      }
  }
};

}  // namespace

QSize canvasShownAbove(const QWidget* canvas, const QWidget* toolBar) {
  if (!canvas) return {};
  if (!toolBar) return canvas->size();
  return {canvas->width(), std::clamp(toolBar->y() - canvas->y(), 0, canvas->height())};
}

bool attachCanvas(QWidget& w, const CanvasControls& c, CanvasState& s, const Ports& ports) {
  CanvasView* view = c.canvas;
  if (!view) return false;
  QPointer<CanvasView> pv(view);
  s.canvasWidget = view;
  s.surface.onChanged = [pv] {
    if (pv) pv->update();
  };
  s.surface.resize(s.surface.size().expandedTo(view->size()));

  QObject::connect(view, &CanvasView::canvasMouseDown, view,
                   [&s](int b, int sh, double x, double y) { pressOnCanvas(s, b, sh, x, y); });
  QObject::connect(view, &CanvasView::canvasMouseMove, view,
                   [&s](int b, int sh, double x, double y) { moveOnCanvas(s, b, sh, x, y); });
  QObject::connect(view, &CanvasView::canvasMouseUp, view,
                   [&s](int b, int sh, double x, double y) { releaseOnCanvas(s, b, sh, x, y); });

  auto* proxy = new BtnMove(view);
  proxy->setObjectName(QStringLiteral("BtnMove1"));
  proxy->hide();

  auto* host = new WindowCanvasHost(w, s, ports, c, proxy);
  setCanvasHost(s, host);

  // Kind buttons: the pressed one is the filter, the captions are the counters.
  for (int k = 0; k < 4; ++k) {
    QAbstractButton* b = c.kinds[k];
    if (!b) continue;
    b->setCheckable(true);
    QObject::connect(b, &QAbstractButton::clicked, view, [k, &s] {
      auto& st = s;
      CanvasHost* h = st.host;
      if (st.filter == k) {
        if (h) h->filterChanged();
        return;
      }
      st.filter = k;
      if (h) h->filterChanged();
      ShowKind(st, k);
    });
  }
  host->filterChanged();

  // Drag-mode buttons.
  QAbstractButton* const* mode = c.dragModes;
  for (int i = 0; i < 2; ++i) {
    if (!mode[i]) continue;
    mode[i]->setCheckable(true);
    QObject::connect(mode[i], &QAbstractButton::clicked, view, [i, &s] { setDragMode(s, i); });
  }
  makeRadioGroup({mode[0], mode[1]});
  if (mode[1] && !mode[0]) mode[1]->setChecked(true);
  host->proxyChanged();

  s.CP().setOwner(view);
  registerTileMenuCommands(s);
  return true;
}

void wireCanvas(MainWindow& w, const Ports&) {
  const MainWindowControls& m = w.controls();
  CanvasControls c{m.canvas, {}, {}, m.tileCount, m.wordBox, m.toolBar};
  std::copy(std::begin(m.kinds), std::end(m.kinds), c.kinds);
  std::copy(std::begin(m.dragModes), std::end(m.dragModes), c.dragModes);
  if (!attachCanvas(w, c, w.board(), w.ports()))
    log::Scope("wireCanvas").error(91, QStringLiteral("Object variable or With block variable not set"), 0);
}

}  // namespace kv
