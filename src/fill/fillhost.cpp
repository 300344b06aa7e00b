#include "fill/fillhost.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "platform/eventpump.h"
#include "canvas/tilechanges.h"
#include "words/wordsstate.h"

namespace kv {

void FillHost::setCollBuffer() { SetCollBuffer(); }
void FillHost::writeBackup() { announceBackupWanted(); }
bool FillHost::canUndo() const { return CanUndo(); }
bool FillHost::canRedo() const { return CanRedo(); }
void FillHost::undo() { UndoAction(); }
void FillHost::redo() { RedoAction(); }

QStringList FillHost::stemList() const { return words().TilvexList.toStringList(); }

TileRef FillHost::drawTilvex(int x, int y, const QString& text, quint32 back, quint32 fore) {
  return CanvasDrawTilvex(x, y, text, back, fore);
}

void FillHost::putBack(const TileRef& tile) {
  CanvasState& s = board();
  tile->setExtent(TileExtent(tile->txt()));
  if (!tile->Canvas()) tile->setCanvas(&s.surface);
  s.MorphemeColl.Add(tile);
  tile->Draw();
}

void FillHost::clearCanvas() { ClearCanvas(); }
void FillHost::recallFilter(int kind) { RecallFilter(kind); }
int FillHost::filterKind() const { return PressedKind(); }
void FillHost::redrawAll() { CanvasRedrawAll(); }

int FillHost::tileCount() const { return board().MorphemeColl.Count(); }
QPoint FillHost::tileCorner(int index) const {
  const TileRef& t = board().MorphemeColl.tiles().at(size_t(index));
  return {t->xLeft(), t->yTop()};
}
std::optional<quint64> FillHost::layoutVersion() const { return tileLayoutVersion(); }
void FillHost::makeTile(int x, int y, const QString& text, quint32 back, quint32 fore) {
  drawTilvex(x, y, text, back, fore);
}
int FillHost::counter(int kind) const { return board().counters.value(kind); }
void FillHost::setCounter(int kind, int value) { board().counters.setCaption(kind, QString::number(value)); }
int FillHost::stemCount() const { return words().TilvexList.count(); }
QString FillHost::stem(int index) const { return words().TilvexList.at(index); }
bool FillHost::inputPending() { return InputPending(); }

}  // namespace kv
