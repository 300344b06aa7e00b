/*
 * Operations on the tile board: drawing, erasing, filtering by kind, the kind counters and the
 * undo ring, all working on one CanvasState. The window is reached only through the optional host.
 * Without one, sizes fall back to the surface and notices are skipped. Most operations log a
 * failure and go on rather than throw. A change of kind filter goes through PressKindButton, which
 * tells the host and redraws. Changes to the undo ring are passed on through the action set by
 * setUndoRingChangedAction.
 */
#include "canvas/canvasops.h"

#include "canvas/canvashost.h"

#include "canvas/canvaserror.h"
#include "canvas/painthold.h"
#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/log.h"

#include <QCursor>
#include <QGuiApplication>
#include <optional>

namespace kv {

QSize clientSize(const CanvasState& s) {
  if (CanvasHost* h = s.host) {
    const QSize sz = h->clientSize();
    if (sz.isValid()) return sz;
  }
  return s.surface.size();
}

QSize canvasShown(const CanvasState& s) {
  if (CanvasHost* h = s.host) {
    const QSize sz = h->canvasShown();
    if (sz.isValid()) return sz;
  }
  return s.surface.size();
}

void SetWaitPointer(bool on) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  // Without a GUI application there is no cursor to change. Restoring happens only when an
  // override is set, so an extra "off" call does nothing.
  if (on)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QGuiApplication::overrideCursor())
    QGuiApplication::restoreOverrideCursor();
}

namespace {
// Null until an action is registered; until then, undo ring changes are not passed on.
void (*g_undoRingChangedAction)(CanvasState&) = nullptr;

// The menus follow the undo ring (undo and redo enabled or not).
void undoRingChanged(CanvasState& s) {
  if (g_undoRingChangedAction) g_undoRingChangedAction(s);
}
}  // namespace

void setUndoRingChangedAction(void (*action)(CanvasState&)) { g_undoRingChangedAction = action; }

// ---------------------------------------------------------------- tiles and drawing

TileRef CanvasDrawTilvex(CanvasState& s, int x, int y, const QString& text, WinColor back, WinColor fore) {
  // Each stage has its own try, so a failure in placing, sizing or drawing is logged and the tile
  // is still added to the collection and returned.
  auto t = std::make_shared<MorphemeTile>();
  const QString tail = log::Scope("CanvasDrawTilvex").tail();
  try {
    t->setXLeft(x);
    t->setYTop(y);
    t->setCanvas(&s.surface);
    t->setTxt(text);
  } catch (const std::exception& e) {
    logFailure(e, tail);
  }
  try {
    t->setExtent(TileExtent(text));
  } catch (const std::exception& e) {
    logFailure(e, tail);
  }
  t->setBGColor(back);
  t->setTxtColor(fore);
  try {
    t->Draw();
  } catch (const std::exception& e) {
    logFailure(e, tail);
  }
  s.MorphemeColl.Add(t);
  return t;
}

TileRef MyGetTilvex(CanvasState& s, long long x, long long y, const QString& text, WinColor back, WinColor fore) {
  log::Scope("MyGetTilvex").enter();
  auto x16 = convert::toInt16(double(x));
  auto y16 = convert::toInt16(double(y));
  // When toInt16 gives no value for either coordinate, nothing is drawn and null is returned.
  if (!x16 || !y16) return nullptr;
  return CanvasDrawTilvex(s, *x16, *y16, text, back, fore);
}

bool PassesFilter(const CanvasState& s, const MorphemeTile& t) {
  switch (s.filter) {
    case KindPrefix:
      return t.BGColor() == PrefixBack;
    case KindSuffix:
      return t.BGColor() == SuffixBack;
    case KindStem:
      return t.BGColor() == StemBack;
    default:
      // Any other filter value lets every tile pass.
      return true;
  }
}

// The first matching tile in collection order wins.
TileRef ShownTileAt(const CanvasState& s, int x, int y) {
  for (const auto& t : s.MorphemeColl)
    if (t->Inside(x, y) && PassesFilter(s, *t)) return t;
  return nullptr;
}

namespace {
void removeAndRefresh(CanvasState& s, int position) {
  s.MorphemeColl.Remove(position);
  UpdateTotal(s, "CanvasEraseTilvex");
  const int k = PressedKind(s);
  CanvasRedrawAll(s);
  // PressKindButton does nothing when the filter already equals the kind, so pressing all kinds
  // first makes the second press switch back and redraw with the filter.
  PressKindButton(s, KindAll);
  PressKindButton(s, k);
}
}  // namespace

// With a kind filter on, the tile that goes is the one the learner sees under the pointer,
// never a hidden tile of another kind lying under it.
void CanvasEraseTilvex(CanvasState& s, int x, int y) {
  log::Scope("CanvasEraseTilvex").enter();
  try {
    auto& coll = s.MorphemeColl;
    // The collection is indexed from 1.
    for (int i = 1; i <= coll.Count(); ++i) {
      const auto& t = coll.Item(i);
      if (t->Inside(x, y) && PassesFilter(s, *t)) {
        removeAndRefresh(s, i);
        return;
      }
    }
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CanvasEraseTilvex").tail());
  }
}

void CanvasEraseTile(CanvasState& s, const TileRef& tile) {
  log::Scope("CanvasEraseTilvex").enter();
  try {
    auto& coll = s.MorphemeColl;
    for (int i = 1; i <= coll.Count(); ++i)
      if (coll.Item(i) == tile) {
        removeAndRefresh(s, i);
        return;
      }
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CanvasEraseTilvex").tail());
  }
}

void CanvasEraseAllAffix(CanvasState& s, WinColor back) {
  log::Scope("CanvasEraseAllAffix").enter();
  const int k = PressedKind(s);
  try {
    s.surface.clear();
    // Tiles of other colours are set aside in the temporary collection. The collection is then
    // emptied and rebuilt from them, and each one is drawn once.
    for (const auto& t : s.MorphemeColl)
      if (t->BGColor() != back) s.MorphemeTempColl.Add(t);
    s.MorphemeColl.Clear();
    const int kind = kindOfColor(back);
    // A colour with no kind (negative) leaves the counters as they were.
    if (kind >= 0) s.counters.reset(kind);
    QPainter& p = s.surface.painter();
    for (const auto& t : s.MorphemeTempColl) {
      s.MorphemeColl.Add(t);
      t->Draw(p);
    }
    s.MorphemeTempColl.Clear();
    s.surface.changed();
    UpdateTotal(s, "CanvasEraseAllAffix");
  } catch (const std::exception& e) {
    // The temporary collection is emptied on failure too, and the filter is recalled in either
    // case.
    s.MorphemeTempColl.Clear();
    logFailure(e, log::Scope("CanvasEraseAllAffix").tail());
  }
  RecallFilter(s, k);
}

void ClearCanvas(CanvasState& s) {
  log::Scope("ClearCanvas").enter();
  s.MorphemeColl.Clear();
  s.surface.clear();
  // The all-kinds caption shows the count, which is 0 right after the clear.
  s.counters.setCaption(KindAll, QString::number(s.MorphemeColl.Count()));
}

void CanvasRedrawTiles(CanvasState& s) {
  try {
    s.surface.clear();
    QPainter& p = s.surface.painter();
    const QSize size = s.surface.size();
    // Tiles beside the picture for the surface's size are not drawn, though they stay in the
    // collection.
    for (const auto& t : s.MorphemeColl)
      if (!t->besidePicture(size.width(), size.height())) t->Draw(p);
    s.surface.changed();
  } catch (const std::exception& e) {
    // Logged under CanvasRedrawAll, the procedure that calls it.
    logFailure(e, log::Scope("CanvasRedrawAll").tail());
  }
}

void CanvasRedrawAll(CanvasState& s) {
  log::Scope("CanvasRedrawAll").enter();
  CanvasRedrawTiles(s);
  UpdateTotal(s, "CanvasRedrawAll");
}

void CanvasFilterAndDraw(CanvasState& s) {
  log::Scope("CanvasFilterAndDraw").enter();
  try {
    s.surface.clear();
    QPainter& p = s.surface.painter();
    // Only tiles of exactly the filtered kind's colour are drawn; ShowKind calls this for indices
    // 0 to 2 only.
    const WinColor shown = s.filter == KindStem     ? StemBack
                           : s.filter == KindPrefix ? PrefixBack
                           : s.filter == KindSuffix ? SuffixBack
                                                    : WinColor(0xFFFFFFFF);
    const QSize size = s.surface.size();
    for (const auto& t : s.MorphemeColl)
      if (t->BGColor() == shown && !t->besidePicture(size.width(), size.height())) t->Draw(p);
    s.surface.changed();
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CanvasFilterAndDraw").tail());
  }
}

void DrawMonoChrome(CanvasState& s) {
  log::Scope("DrawMonoChrome").enter();
  try {
    s.surface.clear();
    QPainter& p = s.surface.painter();
    const QSize size = s.surface.size();
    for (const auto& t : s.MorphemeColl)
      if (!t->besidePicture(size.width(), size.height())) t->DrawBAndW(p);
    s.surface.changed();
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("DrawMonoChrome").tail());
  }
}

QString CaptionOfSelectedTilvex(CanvasState& s, int x, int y) {
  log::Scope("CaptionOfSelectedTilvex").enter();
  const int i = s.MorphemeColl.firstAt(x, y);
  // firstAt gives 0 when no tile lies under the point, and then CurrentMorpheme is left unchanged.
  if (!i) return QString();
  s.CurrentMorpheme = s.MorphemeColl.Item(i);
  return s.CurrentMorpheme->txt();
}

QString PosOfSelectedTilvex(CanvasState& s, int x, int y) {
  log::Scope("PosOfSelectedTilvex").enter();
  const int i = s.MorphemeColl.firstAt(x, y);
  if (!i) return QStringLiteral("0,0");
  const auto& t = s.MorphemeColl.Item(i);
  return QStringLiteral("%1,%2").arg(t->xLeft()).arg(t->yTop());
}

WinColor TypeOfSelectedTilvex(CanvasState& s, int x, int y) {
  log::Scope("TypeOfSelectedTilvex").enter();
  // CurrentMorpheme is set to each tile under the point in turn, hidden ones included. The colour
  // returned is that of the first tile passing the filter, else the surface's back colour.
  for (const auto& t : s.MorphemeColl) {
    if (!t->Inside(x, y)) continue;
    s.CurrentMorpheme = t;
    if (PassesFilter(s, *t)) return t->BGColor();
  }
  return s.surface.backColor();
}

void CanvasUnSelectAllTilvex(CanvasState& s) {
  log::Scope("CanvasUnSelectAllTilvex").enter();
  try {
    // Only selected tiles are redrawn.
    for (const auto& t : s.MorphemeColl)
      if (t->Selected()) {
        t->setSelected(false);
        t->Draw();
      }
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CanvasUnSelectAllTilvex").tail());
  }
}

// ---------------------------------------------------------------- filter and counters

int PressedKind(const CanvasState& s) {
  const int f = s.filter;
  // Values outside 0 to 3 count as 0.
  return f >= 0 && f <= 3 ? f : 0;
}

void PressKindButton(CanvasState& s, int k) {
  // Out-of-range kinds and the kind already pressed are ignored, so nothing is redrawn twice.
  if (k < 0 || k > 3 || s.filter == k) return;
  s.filter = k;
  if (CanvasHost* h = s.host) h->filterChanged();
  ShowKind(s, k);
}

void ShowKind(CanvasState& s, int index) {
  log::Scope("OptType_Click").enter();
  try {
    // Indices 0 to 2 draw only the filtered kind, 3 redraws every tile, and any other index draws
    // nothing.
    if (index >= 0 && index <= 2)
      CanvasFilterAndDraw(s);
    else if (index == 3)
      CanvasRedrawAll(s);
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("OptType_Click").tail() + QStringLiteral(". Index: %1").arg(index));
  }
}

void RecallFilter(CanvasState& s, int k) {
  log::Scope("RecallFilter").enter();
  {
    std::optional<CanvasPaintHold> lock;
    // The paint hold lives only in this block, so it ends before the total is updated.
    lock.emplace(s.canvasWidget.data());
    try {
      PressKindButton(s, KindAll);
      // All kinds is pressed first, then k, so k's redraw runs even if k was already the filter.
      if (k >= 0 && k <= 3) PressKindButton(s, k);
    } catch (const std::exception& e) {
      logFailure(e, log::Scope("RecallFilter").tail());
    }
  }
  UpdateTotal(s, "RecallFilter");
}

void UpdateTypeCounts(CanvasState& s) { s.counters.recount(s.MorphemeColl); }

int KindCount(const CanvasState& s, int kind) { return s.counters.value(kind); }

void UpdateTotal(CanvasState& s, const char* procedure) {
  // A false result from updateTotal is logged as an overflow (ErrOverflow).
  if (!s.counters.updateTotal()) logFailure(std::overflow_error("Overflow"), log::Scope(procedure).tail());
}

// ---------------------------------------------------------------- undo ring

namespace {
// The setting is read from the settings area each time, so switching undo on or off in the
// options takes effect at once. A value that is no number fails the operation.
bool undoSetting(CanvasState& s, const char* procedure, bool& on) {
  const auto v = convert::toInteger(SettingsStore::storedValue(Setting::UseUndo));
  if (!v) {
    logFailure(CommandError(convert::ErrTypeMismatch, convert::errorDescription(convert::ErrTypeMismatch)),
               log::Scope(procedure).tail());
    return false;
  }
  on = *v != 0;
  // While undo is off the changes go unrecorded, so the old snapshots would bring back
  // tiles from before them: the ring starts afresh once undo is on again.
  if (!on && s.CollBuffer.created()) s.CollBuffer.drop();
  return true;
}

void showSnapshot(CanvasState& s, const CollBuffer::Snapshot& snap) {
  s.MorphemeColl.Clear();
  // The three kind counters are zeroed and then recounted from the snapshot at the end. Each tile
  // gets its extent again and is put back on this surface before it is drawn.
  s.counters.reset(KindPrefix);
  s.counters.reset(KindStem);
  s.counters.reset(KindSuffix);
  for (const auto& t : snap) {
    t->setExtent(TileExtent(t->txt()));
    t->setCanvas(&s.surface);
    t->Draw();
    s.MorphemeColl.Add(t);
  }
  CanvasRedrawAll(s);
  UpdateTypeCounts(s);
}
}  // namespace

bool CanUndo(const CanvasState& s) { return s.CollBuffer.CanUndo(); }
bool CanRedo(const CanvasState& s) { return s.CollBuffer.CanRedo(); }

void ClearCollBuffer(CanvasState& s) {
  log::Scope("ClearCollBuffer").enter();
  bool on = false;
  // Nothing happens when the setting cannot be read or undo is off.
  if (!undoSetting(s, "ClearCollBuffer", on) || !on) return;
  s.CollBuffer.clear(s.MorphemeColl);
}

void SetCollBuffer(CanvasState& s) {
  bool on = false;
  if (!undoSetting(s, "SetCollBuffer", on) || !on) return;
  SetWaitPointer(true);
  // Undo switched on while the program runs has no ring yet: the tiles as they are now
  // become its oldest state, and it works from the next change on without a restart.
  if (!s.CollBuffer.created())
    s.CollBuffer.clear(s.MorphemeColl);
  else
    s.CollBuffer.set(s.MorphemeColl);
  // The menus are rebuilt after every recorded state.
  undoRingChanged(s);
  SetWaitPointer(false);
}

namespace {
// One step through the undo ring, back or forward, logged under `name`.
void stepUndoRing(CanvasState& s, const char* name, bool back) {
  log::Scope(name).enter();
  bool on = false;
  if (!undoSetting(s, name, on) || !on) return;
  // With undo on but no ring yet, a step does nothing.
  if (!s.CollBuffer.created()) return;
  SetWaitPointer(true);
  try {
    showSnapshot(s, back ? s.CollBuffer.undo() : s.CollBuffer.redo());
  } catch (const std::exception& e) {
    logFailure(e, log::Scope(name).tail());
  }
  // Runs after a failed step too, so the menus match the ring either way.
  undoRingChanged(s);
  SetWaitPointer(false);
}
}  // namespace

void UndoAction(CanvasState& s) { stepUndoRing(s, "UndoAction", true); }
void RedoAction(CanvasState& s) { stepUndoRing(s, "RedoAction", false); }

}  // namespace kv
