// The tips on the canvas overlay: their port on the board, the tool bar's tip picture Image1,
// menu key 275 and the ticks of TipTimer and VokalTipTimer.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "copying/msgscroller.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/ownedchild.h"
#include "tips/picalpha.h"
#include "tips/tips.h"
#include "words/wordsstate.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QScopedValueRollback>
#include <QWidget>

namespace kv {

namespace {

class WindowTipsHost : public TipsHost {
 public:
  explicit WindowTipsHost(MainWindow& w) : w_(w) {}
  QWidget* canvas() const override { return w_.picCanvas(); }
  QString lexiconPath() const override { return w_.wordMaterial().LexiconPath; }
  bool kurzVokalMode() const override { return w_.wordMaterial().KurzVokalMode; }
  bool langVokalMode() const override { return w_.wordMaterial().LangVokalMode; }
  bool stemGameFinderOrMemoryIsLoaded() const override { return MainWindow::StemGameFinderOrMemoryIsLoaded(); }

 private:
  MainWindow& w_;
};

// The tips live as long as the window; the board gets the stand-in back when they go.
class TipsOwner : public QObject {
 public:
  explicit TipsOwner(MainWindow& w)
      : QObject(&w), ports(w.ports()), host(w), tips(host, w.controls().tipOverlay, this) {}
  ~TipsOwner() override {
    if (ports.tips == &tips) ports.tips = &tipsNone();
  }
  // A click on the tip picture.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      tips.tipPictureClicked();
      return true;
    }
    return false;
  }
  // The window's wiring board, which outlives its children.
  Ports& ports;
  WindowTipsHost host;
  Tips tips;
};

TipsOwner* owner(MainWindow& w) { return ownedChild<TipsOwner>(w); }

// The tip lies on the canvas, and the copying strip beside the canvas lies above all of the
// canvas: the strip leaves the tip's place out, wherever it runs, is dragged or is raised, so
// that the whole tip stays readable (as the welcome note is raised above it). A strip wholly on
// the tip goes under the canvas until it leaves the tip. The tool bar stays above the strip:
// the word box and its buttons are never covered.
class TipAboveStrip : public QObject {
 public:
  TipAboveStrip(QWidget* tip, QWidget* strip, QWidget* toolBar)
      : QObject(tip), tip_(tip), strip_(strip), toolBar_(toolBar) {
    tip->installEventFilter(this);
    strip->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ZOrderChange:
        leaveTipOut();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Whether `a` stands above its sibling `b`.
  static bool above(const QWidget* a, const QWidget* b) {
    const QObjectList& siblings = a->parentWidget()->children();
    return siblings.indexOf(const_cast<QWidget*>(a)) > siblings.indexOf(const_cast<QWidget*>(b));
  }
  void leaveTipOut() {
    if (!strip_ || !tip_ || restacking_) return;
    // Restacking the strip comes back here as its own change of order.
    const QScopedValueRollback<bool> once(restacking_, true);
    const QRect whole = strip_->rect();
    QRegion shape(whole);
    if (tip_->isVisible() && strip_->isVisible())
      shape -= QRect(strip_->mapFromGlobal(tip_->mapToGlobal(QPoint(0, 0))), tip_->size());
    // An empty mask is no mask: a strip wholly on the tip goes under the canvas the tip lies
    // on, and comes up again as it leaves the tip.
    QWidget* canvas = tip_->parentWidget();
    const bool besideCanvas = canvas && canvas->parentWidget() == strip_->parentWidget();
    const bool underToolBar = toolBar_ && toolBar_->parentWidget() == strip_->parentWidget();
    if (shape.isEmpty() && besideCanvas) {
      if (above(strip_, canvas)) strip_->stackUnder(canvas);
      shape = whole;
    } else if (besideCanvas && !above(strip_, canvas)) {
      if (underToolBar)
        strip_->stackUnder(toolBar_);
      else
        strip_->raise();
    } else if (underToolBar && above(strip_, toolBar_)) {
      strip_->stackUnder(toolBar_);
    }
    if (shape == QRegion(whole)) {
      if (!strip_->mask().isEmpty()) strip_->clearMask();
    } else if (strip_->mask() != shape) {
      strip_->setMask(shape);
    }
  }
  QPointer<QWidget> tip_, strip_, toolBar_;
  bool restacking_ = false;
};

}  // namespace

void offerTips(MainWindow& w, Ports& board) {
  TipsOwner* o = owner(w);
  if (!o) o = new TipsOwner(w);
  board.tips = &o->tips;
}

void wireTips(MainWindow& w, const Ports&) {
  if (TipsOwner* o = owner(w))
    if (QWidget* tipPicture = w.controls().tipPicture) tipPicture->installEventFilter(o);
  const MainWindowControls& c = w.controls();
  if (c.tipOverlay && c.strip) new TipAboveStrip(c.tipOverlay, c.strip, c.toolBar);
}

void connectTipTimers(MainWindow& w) {
  if (TipsOwner* o = owner(w)) o->tips.attachTimers(w.TipTimer(), w.VokalTipTimer());
}

}  // namespace kv
