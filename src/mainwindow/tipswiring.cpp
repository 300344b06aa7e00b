// The tips on the canvas overlay: their port on the board, the tool bar's tip picture Image1,
// menu key 275 and the ticks of TipTimer and VokalTipTimer.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "copying/msgscroller.h"
#include "mainwindow/canvaswiring.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/heldkeys.h"
#include "platform/ownedchild.h"
#include "tips/picalpha.h"
#include "tips/tips.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace kv {

namespace {

class WindowTipsHost : public TipsHost {
 public:
  explicit WindowTipsHost(MainWindow& w) : w_(w) {}
  QWidget* canvas() const override { return w_.picCanvas(); }
  // The tool bar lies over the canvas's lower part.
  QSize canvasShown() const override { return canvasShownAbove(w_.picCanvas(), w_.controls().toolBar); }
  QString lexiconPath() const override { return w_.wordMaterial().LexiconPath; }
  bool kurzVokalMode() const override { return w_.wordMaterial().KurzVokalMode; }
  bool langVokalMode() const override { return w_.wordMaterial().LangVokalMode; }
  bool stemGameFinderOrMemoryIsLoaded() const override { return MainWindow::StemGameFinderOrMemoryIsLoaded(); }
  bool menuOpenOrKeyHeld() const override {
    return QApplication::activePopupWidget() || anyKeyHeldDown().value_or(false);
  }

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

// The tip lies on the canvas, and the notes beside the canvas (the copying strip, the welcome
// note) lie above all of the canvas: a note leaves the tip's place out, wherever it runs, is
// dragged or is raised, so that the whole tip stays readable. A note wholly on the tip goes
// under the canvas until it leaves the tip. The tool bar stays above the strip: the word box
// and its buttons are never covered.
class TipAboveNotes : public QObject {
 public:
  struct Note {
    QPointer<QWidget> widget;
    bool underToolBar = false;
  };
  TipAboveNotes(QWidget* tip, std::vector<Note> notes, QWidget* toolBar)
      : QObject(tip), tip_(tip), notes_(std::move(notes)), toolBar_(toolBar) {
    tip->installEventFilter(this);
    for (const Note& n : notes_) n.widget->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
        follow();
        break;
      case QEvent::ZOrderChange:
        // The tip's order among the canvas's children covers nothing; a note's among the
        // window's does.
        if (watched != tip_) follow();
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
  // Every note, in their order: restacking one moves those after it (the window raises the
  // welcome note whenever the strip is restacked), so each is set after those that move it. The
  // changes the restacking itself makes come back here and are already followed.
  void follow() {
    if (restacking_) return;
    const QScopedValueRollback<bool> once(restacking_, true);
    for (const Note& n : notes_) leaveTipOut(n);
  }
  void leaveTipOut(const Note& n) {
    QWidget* note = n.widget;
    if (!note || !tip_) return;
    const QRect whole = note->rect();
    QRegion shape(whole);
    if (tip_->isVisible() && note->isVisible())
      shape -= QRect(note->mapFromGlobal(tip_->mapToGlobal(QPoint(0, 0))), tip_->size());
    // An empty mask is no mask: a note wholly on the tip goes under the canvas the tip lies
    // on, and comes up again as it leaves the tip.
    QWidget* canvas = tip_->parentWidget();
    const bool besideCanvas = canvas && canvas->parentWidget() == note->parentWidget();
    const bool underToolBar = n.underToolBar && toolBar_ && toolBar_->parentWidget() == note->parentWidget();
    if (shape.isEmpty() && besideCanvas) {
      if (above(note, canvas)) note->stackUnder(canvas);
      shape = whole;
    } else if (besideCanvas && !above(note, canvas)) {
      if (underToolBar)
        note->stackUnder(toolBar_);
      else
        note->raise();
    } else if (underToolBar && above(note, toolBar_)) {
      note->stackUnder(toolBar_);
    }
    if (shape == QRegion(whole)) {
      if (!note->mask().isEmpty()) note->clearMask();
    } else if (note->mask() != shape) {
      note->setMask(shape);
    }
  }
  QPointer<QWidget> tip_;
  std::vector<Note> notes_;
  QPointer<QWidget> toolBar_;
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
  // The strip first: restacking it raises the welcome note.
  std::vector<TipAboveNotes::Note> notes;
  if (c.strip) notes.push_back({c.strip, true});
  if (c.welcomeNote) notes.push_back({c.welcomeNote, false});
  if (c.tipOverlay && !notes.empty()) new TipAboveNotes(c.tipOverlay, std::move(notes), c.toolBar);
}

void connectTipTimers(MainWindow& w) {
  if (TipsOwner* o = owner(w)) o->tips.attachTimers(w.TipTimer(), w.VokalTipTimer());
}

}  // namespace kv
