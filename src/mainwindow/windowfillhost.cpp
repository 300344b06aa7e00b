#include "mainwindow/windowfillhost.h"

#include "mainwindow/frmmain.h"
#include "mainwindow/toolbarrender.h"
#include "mainwindow/wiring.h"
#include "words/wordsstate.h"

#include "canvas/canvasops.h"
#include "controls/barcaption.h"
#include "fill/fillops.h"
#include "fill/sourcelists.h"
#include "platform/clock.h"
#include "platform/steppedwork.h"
#include "words/wordsui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

namespace kv {

// ---------------------------------------------------------------- main window

WindowFillHost::WindowFillHost(MainWindow& w) : w_(&w), board_(w.board()), words_(w.wordMaterial()) {}
WindowFillHost::~WindowFillHost() = default;

void WindowFillHost::runSteps(Step step, std::function<void()> done) {
  if (!work_) work_ = std::make_unique<SteppedWork>();
  work_->start(std::move(step), [done = std::move(done)](bool completed) {
    if (completed && done) done();
  });
}

const MainWindowControls& WindowFillHost::controls() const { return MainWindow::controlsOf(w_); }

QString WindowFillHost::countBoxText() const {
  QLineEdit* t = controls().tileCount;
  return t ? t->text() : HeadlessFillHost::countBoxText();
}

int WindowFillHost::allBox() const {
  QCheckBox* c = controls().allStems;
  if (!c) return 0;
  switch (c->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

void WindowFillHost::render(const SpreadView& view) {
  const SpreadView was = shown_;
  shown_ = view;
  if (view.busy != was.busy) busyPointer(view.busy);
  if (view.controlsEnabled != was.controlsEnabled && w_) logPreparingLock(view.controlsEnabled);
  // The tool bar's controls and "X" are the tool bar's to set, from every mode's view.
  if ((view.controlsEnabled != was.controlsEnabled || view.cancelVisible != was.cancelVisible) && w_)
    toolBarRenderOf(*w_).spreadChanged(!view.controlsEnabled, view.cancelVisible);
  QProgressBar* p = controls().progress;
  if (!p || (!view.progressVisible && !p->isVisible())) return;
  // A spread reports every tile: writing each report at once cost more than the placing, and
  // told a screen reader of every tile. The bar is written now when it appears or goes, and
  // otherwise at most every 40 ms; the reports in between are written once, with the next
  // pass of events.
  const qint64 now = clock().msecs();
  if (view.progressVisible != p->isVisible() || lastProgressPaint_ < 0 || now - lastProgressPaint_ >= 40) {
    lastProgressPaint_ = now;
    writeProgress();
  } else if (!progressPending_) {
    progressPending_ = true;
    QTimer::singleShot(0, &progressLater_, [this] {
      if (progressPending_) writeProgress();
    });
  }
}

void WindowFillHost::writeProgress() {
  progressPending_ = false;
  QProgressBar* p = controls().progress;
  if (!p) return;
  // One paint for the whole report: the bar paints a value change of its own otherwise. The
  // count is the spread's: the game's minutes do not follow it.
  const QSignalBlocker spreadsOwn(p);
  p->setUpdatesEnabled(false);
  setBarProgress(p, shown_.total, std::max(0, shown_.placed), shown_.caption());
  p->setVisible(shown_.progressVisible);
  p->setUpdatesEnabled(true);
  p->repaint();
}

// The host may outlive its window (it keeps the placers' state): then the stand-in answers.
TipsPort& WindowFillHost::tips() const { return w_ ? *w_->ports().tips : tipsNone(); }

bool WindowFillHost::tipVisible() const { return tips().tipVisible(); }

void WindowFillHost::showLexiconTip() {
  // The shortcut shows the tip the word lists show.
  tips().ShowLexiconTip2(words_.LexiconPath, QStringLiteral("TILVEX"));
}

void WindowFillHost::lockCanvas(bool lock) {
  QWidget* c = w_ ? w_->picCanvas() : nullptr;
  if (lock) {
    if (lockDepth_++ == 0 && c) c->setUpdatesEnabled(false);
  } else if (lockDepth_ > 0) {
    if (--lockDepth_ == 0 && c) {
      c->setUpdatesEnabled(true);
      c->update();
    }
  }
}

void WindowFillHost::toggleSourceList(int kind) {
  if (w_) kv::toggleSourceList(*w_, kind);
}

void WindowFillHost::toggleAllMorphemeLists() {
  if (w_) ToggleAllMorphemeLists(*w_);
}

void WindowFillHost::chooseStemLists() {
  if (w_) w_->ports().wordBox->chooseStemLists();
}

}  // namespace kv
