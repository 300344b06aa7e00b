#include "mainwindow/windowfillhost.h"

#include "mainwindow/canvaswiring.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbarrender.h"
#include "mainwindow/wiring.h"
#include "words/wordsstate.h"

#include "canvas/canvasops.h"
#include "fill/fillops.h"
#include "fill/sourcelists.h"
#include "platform/clock.h"
#include "platform/steppedwork.h"
#include "tips/picalpha.h"
#include "words/wordsui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace kv {

// ---------------------------------------------------------------- main window

WindowFillHost::WindowFillHost(MainWindow& w) : w_(&w), board_(w.board()), words_(w.wordMaterial()) {}
WindowFillHost::~WindowFillHost() = default;

MainWindow* WindowFillHost::window() const { return w_; }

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
  if (!view.progressVisible && !handed_.visible) return;
  // A spread reports every tile: handing each report over at once would cost more than the
  // placing and tell a screen reader of every tile. A report goes to the bar at once when the
  // bar appears or goes, and otherwise at most every 40 ms; the reports in between go once,
  // with the next pass of events.
  const qint64 now = clock().msecs();
  if (view.progressVisible != handed_.visible || lastProgressPaint_ < 0 || now - lastProgressPaint_ >= 40) {
    lastProgressPaint_ = now;
    handProgress();
  } else if (!progressPending_) {
    progressPending_ = true;
    QTimer::singleShot(0, &progressLater_, [this] {
      if (progressPending_) handProgress();
    });
  }
}

void WindowFillHost::handProgress() {
  progressPending_ = false;
  handed_ = {shown_.progressVisible, shown_.total, std::max(0, shown_.placed), shown_.caption()};
  // The bar is the tool bar's to write: it shows the spread's report over the other modes'.
  if (w_) toolBarRenderOf(*w_).spreadProgressChanged(handed_);
}

// The host may outlive its window (it keeps the placers' state): then the stand-in answers.
TipsPort& WindowFillHost::tips() const { return w_ ? *w_->ports().tips : tipsNone(); }

bool WindowFillHost::tipVisible() const { return tips().tipVisible(); }

// The spelling tip lies over the canvas, in the canvas's own pixels as the tiles are.
QRect WindowFillHost::coveredPart() const {
  const QWidget* tip = controls().tipOverlay;
  return tip && tipVisible() ? tip->geometry() : QRect();
}

// The tool bar lies over the canvas's lower part; the welcome note stands on the tool bar, and
// the home rows the canvas moves keep clear of its place whether it shows now or not, so they
// do not move again when it goes; the spreads keep clear of it while it shows.
ShownPart WindowFillHost::shownPart() const {
  const QWidget* canvas = w_ ? w_->picCanvas() : nullptr;
  const QWidget* bar = controls().toolBar;
  if (!canvas || !bar) return {};
  ShownPart shown;
  shown.room = QRect(QPoint(0, 0), canvasShownAbove(canvas, bar));
  if (const QWidget* note = controls().welcomeNote) {
    shown.freeCorner = QRect(QPoint(note->x(), bar->y() - note->height()) - canvas->pos(), note->size());
    if (note->isVisible()) shown.note = note->geometry().translated(-canvas->pos());
  }
  return shown;
}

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
