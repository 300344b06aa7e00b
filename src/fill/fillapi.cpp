/*
 * Gives the window-free host its canvas work. The size, the wait pointer and the tool-bar presses
 * forward to the canvas procedures on board(). The placers' stop request is kept in placerState(),
 * so a placer that polls cancelRequested() sees what setCancelRequested() stored.
 */
#include "fill/fillapi.h"
#include "fill/placer.h"

#include "canvas/canvashost.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/tileedit.h"
#include "fill/fillops.h"
#include "words/wordsstate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace kv {

// ---------------------------------------------------------------- headless

QSize HeadlessFillHost::area() const { return clientSize(board()); }
void HeadlessFillHost::busyPointer(bool on) { SetWaitPointer(on); }
QString HeadlessFillHost::countBoxText() const {
  // With no canvas host attached, the count box reads as an empty string, and presetNumber
  // converts that like any other text.
  CanvasHost* h = board().host;
  return h ? h->countBoxText() : QString();
}
bool HeadlessFillHost::cancelRequested() const { return placerState().CancelRequested; }
void HeadlessFillHost::setCancelRequested(bool on) { placerState().CancelRequested = on; }
// Without a window there is no overlay to show a tip on.
void HeadlessFillHost::showLexiconTip() {}

void HeadlessFillHost::pressKindButton(int kind) { PressKindButton(board(), kind); }
void HeadlessFillHost::eraseAllOfKind(quint32 back) { CanvasEraseAllAffix(board(), back); }
void HeadlessFillHost::initCapOfKind(quint32 back) { InitCapAffix(board(), back); }

}  // namespace kv
