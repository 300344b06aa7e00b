/*
 * Gives FillHost its default behaviour by forwarding each call to the canvas state from board() or
 * to the word lists from words(). Tiles are read by index through MorphemeColl, so an index must
 * be below tileCount(). runSteps does stepped work synchronously: it runs the step to its end and
 * only then calls done, which may be empty.
 */
#include "fill/fillhost.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/tilechanges.h"
#include "platform/steppedwork.h"
#include "words/wordsstate.h"

namespace kv {

void FillHost::setCollBuffer() { SetCollBuffer(board()); }
void FillHost::writeBackup() { announceBackupWanted(board()); }
bool FillHost::canUndo() const { return CanUndo(board()); }
bool FillHost::canRedo() const { return CanRedo(board()); }
void FillHost::undo() { UndoAction(board()); }
void FillHost::redo() { RedoAction(board()); }

void FillHost::runSteps(Step step, std::function<void()> done) {
  // The whole stepped work finishes before this returns, so done sees the final state.
  SteppedWork::runToEnd(step);
  if (done) done();
}

QStringList FillHost::stemList() const { return words().TilvexList.toStringList(); }

TileRef FillHost::drawTilvex(int x, int y, const QString& text, quint32 back, quint32 fore) {
  return CanvasDrawTilvex(board(), x, y, text, back, fore);
}

void FillHost::putBack(const TileRef& tile) {
  CanvasState& s = board();
  // The extent is recomputed from the text, and a tile without a canvas is attached to the
  // surface, before the tile joins the collection and is drawn.
  tile->setExtent(TileExtent(tile->txt()));
  if (!tile->Canvas()) tile->setCanvas(&s.surface);
  s.MorphemeColl.Add(tile);
  tile->Draw();
}

void FillHost::clearCanvas() { ClearCanvas(board()); }
void FillHost::recallFilter(int kind) { RecallFilter(board(), kind); }
int FillHost::filterKind() const { return PressedKind(board()); }
void FillHost::redrawAll() { CanvasRedrawAll(board()); }

int FillHost::tileCount() const { return board().MorphemeColl.Count(); }
QPoint FillHost::tileCorner(int index) const {
  const TileRef& t = board().MorphemeColl.tiles().at(size_t(index));
  return {t->xLeft(), t->yTop()};
}
int FillHost::tileExtent(int index) const { return board().MorphemeColl.tiles().at(size_t(index))->Extent(); }
std::optional<quint64> FillHost::layoutVersion() const { return tileLayoutVersion(); }
void FillHost::makeTile(int x, int y, const QString& text, quint32 back, quint32 fore) {
  // The tile that drawTilvex returns is dropped here; callers that need it use drawTilvex
  // directly.
  drawTilvex(x, y, text, back, fore);
}
int FillHost::counter(int kind) const { return board().counters.value(kind); }
void FillHost::setCounter(int kind, int value) { board().counters.setNumber(kind, value); }
int FillHost::stemCount() const { return words().TilvexList.count(); }
QString FillHost::stem(int index) const { return words().TilvexList.at(index); }

}  // namespace kv
