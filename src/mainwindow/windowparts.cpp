/*
 * Adapts the main window's canvas, tile collection, counters, stem list, "Label4" and placer state
 * to the PlaceTarget interface the placers work through. registerPlaceTarget builds one adapter
 * for a window and hands it to setPlaceTarget. unregisterPlaceTarget withdraws it only when it
 * belongs to that window. A single file-level pointer holds the adapter, so a second registration
 * replaces the first.
 */
#include "mainwindow/windowparts.h"

#include "canvas/canvasops.h"
#include "canvas/canvasview.h"
#include "fill/placer.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/mainwindowstate.h"
#include "platform/blend.h"
#include "platform/eventpump.h"
#include "words/dropper.h"
#include "words/wordsstate.h"

#include <QAbstractButton>
#include <QTextDocument>
#include <memory>

namespace kv {

namespace {

class CanvasPlaceTarget : public PlaceTarget {
 public:
  explicit CanvasPlaceTarget(frmMain* w) : w_(w) {}
  frmMain* window() const { return w_; }

  int tileCount() const override { return canvasState().MorphemeColl.Count(); }
  QPoint tileCorner(int i) const override {
    // The tile collection counts from 1 and the placers from 0, so placer index i reads Item(i +
    // 1): tile 0 is Item(1).
    const auto& t = canvasState().MorphemeColl.Item(i + 1);
    return {t->xLeft(), t->yTop()};
  }
  std::optional<quint64> layoutVersion() const override { return tileLayoutVersion(); }
  // The window is its client area here (no menu or status bar), also before it is shown.
  QSize area() const override { return w_->size(); }
  void makeTile(int x, int y, const QString& text, quint32 back, quint32 fore) override {
    CanvasDrawTilvex(x, y, text, back, fore);
  }
  int counter(int k) const override { return canvasState().counters.value(k); }
  void setCounter(int k, int v) override { canvasState().counters.setCaption(k, QString::number(v)); }
  bool allInOrder() const override {
    auto* c = w_->control<QAbstractButton>(QStringLiteral("Check1"));
    return c && c->isChecked();
  }
  int stemCount() const override { return wordsState().TilvexList.count(); }
  QString stem(int i) const override {
    const auto& l = wordsState().TilvexList;
    // An index outside the list gives an empty string instead of reading past it.
    return i >= 0 && i < l.count() ? l.at(i) : QString();
  }
  void redrawAll() override { CanvasRedrawAll(); }
  void lockCanvas(bool lock) override { LockWindowPaint(w_->picCanvas(), lock); }
  void showCancelLabel(bool v) override {
    if (QWidget* x = w_->control(QStringLiteral("Label4"))) x->setVisible(v);
  }
  bool cancelRequested() const override { return placerState().CancelRequested; }
  void setCancelRequested(bool on) override { placerState().CancelRequested = on; }
  void pumpEvents() override { DoEvents(); }
  bool inputPending() override { return InputPending(); }

 private:
  frmMain* w_;
};

std::unique_ptr<CanvasPlaceTarget> g_target;

}  // namespace

void registerPlaceTarget(frmMain* window) {
  g_target = std::make_unique<CanvasPlaceTarget>(window);
  setPlaceTarget(g_target.get());
}

void unregisterPlaceTarget(frmMain* window) {
  // A window that was replaced by a later registration leaves the current adapter in place, so
  // closing an old window cannot unhook a newer one.
  if (g_target && g_target->window() == window) {
    // The placers lose the pointer before the adapter is destroyed, so they are never left holding
    // a deleted target.
    setPlaceTarget(nullptr);
    g_target.reset();
  }
}

}  // namespace kv
