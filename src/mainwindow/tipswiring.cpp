// The tips on the canvas overlay: their port on the board, the tool bar's tip picture Image1,
// menu key 275 and the ticks of TipTimer and VokalTipTimer.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "platform/ownedchild.h"
#include "tips/picalpha.h"
#include "tips/tips.h"
#include "words/wordsstate.h"

#include <QEvent>
#include <QMouseEvent>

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

}  // namespace

void offerTips(MainWindow& w, Ports& board) {
  TipsOwner* o = owner(w);
  if (!o) o = new TipsOwner(w);
  board.tips = &o->tips;
}

void wireTips(MainWindow& w, const Ports&) {
  if (TipsOwner* o = owner(w))
    if (QWidget* tipPicture = w.controls().tipPicture) tipPicture->installEventFilter(o);
}

void connectTipTimers(MainWindow& w) {
  if (TipsOwner* o = owner(w)) o->tips.attachTimers(w.TipTimer(), w.VokalTipTimer());
}

}  // namespace kv
