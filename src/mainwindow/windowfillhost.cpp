#include "mainwindow/windowfillhost.h"

#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "words/wordsstate.h"

#include "canvas/canvasops.h"
#include "fill/fillops.h"
#include "fill/sourcelists.h"
#include "platform/clock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace kv {

void pressControl(QWidget* w, Qt::MouseButton button) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

// ---------------------------------------------------------------- main window

WindowFillHost::WindowFillHost(frmMain& w) : w_(&w), board_(w.board()), words_(w.wordMaterial()) {}

QWidget* WindowFillHost::find(const QString& name) const { return w_ ? w_->control(name) : nullptr; }

QString WindowFillHost::countBoxText() const {
  auto* t = qobject_cast<QLineEdit*>(find(QStringLiteral("Text1")));
  return t ? t->text() : HeadlessFillHost::countBoxText();
}

int WindowFillHost::allBox() const {
  auto* c = qobject_cast<QCheckBox*>(find(QStringLiteral("Check1")));
  if (!c) return 0;
  switch (c->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void WindowFillHost::progress(bool visible, const QString& caption) {
  if (!progressBar_) progressBar_ = qobject_cast<QProgressBar*>(find(QStringLiteral("GameProgress")));
  QProgressBar* p = progressBar_;
  if (!p) return;
  p->setValue(0);
  // The caption is plain text: a "%" must not read as a placeholder.
  QString f = caption;
  f.replace(QLatin1Char('%'), QStringLiteral("%%"));
  p->setFormat(f);
  p->setTextVisible(true);
  const bool shown = p->isVisible();
  p->setVisible(visible);
  // A spread reports every tile; painting each report at once cost more than the placing.
  // The bar is painted now when it appears or goes, and otherwise at most every 40 ms; a
  // report in between is painted with the next pass of events.
  const qint64 now = clock().msecs();
  if (visible != shown || lastProgressPaint_ < 0 || now - lastProgressPaint_ >= 40) {
    lastProgressPaint_ = now;
    p->repaint();
  } else {
    p->update();
  }
}

void WindowFillHost::toggleButtonsOnPreparing(bool enable) {
  if (w_) w_->ToggleButtonsOnPreparing(enable);
}

void WindowFillHost::enableGameButtons(bool enable) {
  for (const char* name : {"Check3", "Check4"})
    if (QWidget* b = find(QLatin1String(name))) b->setEnabled(enable);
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

void WindowFillHost::showCancelLabel(bool visible) {
  if (QWidget* l = find(QStringLiteral("Label4"))) {
    l->setVisible(visible);
    if (visible) l->raise();
  }
}

void WindowFillHost::kindButtonRightPress(int kind) {
  if (w_) OptType_MouseDown(*w_, kind, 2);
}

void WindowFillHost::toggleAllMorphemeLists() {
  if (w_) ToggleAllMorphemeLists(*w_);
}

void WindowFillHost::stemButtonRightPress(double, double) {
  // Loading other stem lists is the stem button's right press; the menu presses the button
  // as the learner would.
  if (QWidget* b = find(QStringLiteral("Check2"))) pressControl(b, Qt::RightButton);
}

}  // namespace kv
