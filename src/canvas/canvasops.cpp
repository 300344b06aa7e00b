#include "canvas/canvasops.h"

#include "canvas/canvashost.h"

#include "canvas/canvaserror.h"
#include "canvas/painthold.h"
#include "platform/program.h"
#include "core/settingsstore.h"
#include "platform/eventpump.h"
#include "platform/log.h"
#include "platform/vb.h"

#include <QCursor>
#include <QGuiApplication>
#include <optional>

namespace kv {

CanvasState& canvasState() { return program().state<CanvasState>(); }

QSize clientSize() {
  auto& s = canvasState();
  if (CanvasHost* h = s.host) {
    const QSize sz = h->clientSize();
    if (sz.isValid()) return sz;
  }
  return s.surface.size();
}

void EventPass() { DoEvents(); }

void SetWaitPointer(bool on) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (on)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QGuiApplication::overrideCursor())
    QGuiApplication::restoreOverrideCursor();
}

namespace {
void (*g_undoRingChangedAction)() = nullptr;

// The menus follow the undo ring (undo and redo enabled or not).
void undoRingChanged() {
  if (g_undoRingChangedAction) g_undoRingChangedAction();
}
}  // namespace

void setUndoRingChangedAction(void (*action)()) { g_undoRingChangedAction = action; }

// ---------------------------------------------------------------- tiles and drawing

TileRef CanvasDrawTilvex(int x, int y, const QString& text, WinColor back, WinColor fore) {
  auto& s = canvasState();
  auto t = std::make_shared<cTilvex>();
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

TileRef MyGetTilvex(long long x, long long y, const QString& text, WinColor back, WinColor fore) {
  log::Scope("MyGetTilvex").enter();
  auto x16 = vb::toInt16(double(x));
  auto y16 = vb::toInt16(double(y));
  if (!x16 || !y16) return nullptr;
  return CanvasDrawTilvex(*x16, *y16, text, back, fore);
}

bool PassesFilter(const cTilvex& t) {
  switch (canvasState().filter) {
    case KindPrefix: return t.BGColor() == PrefixBack;
    case KindSuffix: return t.BGColor() == SuffixBack;
    case KindStem: return t.BGColor() == StemBack;
    default: return true;
  }
}

TileRef ShownTileAt(int x, int y) {
  for (const auto& t : canvasState().MorphemeColl)
    if (t->Inside(x, y) && PassesFilter(*t)) return t;
  return nullptr;
}

namespace {
void removeAndRefresh(int position) {
  auto& s = canvasState();
  s.MorphemeColl.Remove(position);
  UpdateTotal("CanvasEraseTilvex");
  const int k = PressedKind();
  CanvasRedrawAll();
  PressKindButton(KindAll);
  PressKindButton(k);
}
}  // namespace

// With a kind filter on, the tile that goes is the one the learner sees under the pointer,
// never a hidden tile of another kind lying under it.
void CanvasEraseTilvex(int x, int y) {
  log::Scope("CanvasEraseTilvex").enter();
  try {
    auto& coll = canvasState().MorphemeColl;
    for (int i = 1; i <= coll.Count(); ++i) {
      const auto& t = coll.Item(i);
      if (t->Inside(x, y) && PassesFilter(*t)) {
        removeAndRefresh(i);
        return;
      }
    }
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CanvasEraseTilvex").tail());
  }
}

void CanvasEraseTile(const TileRef& tile) {
  log::Scope("CanvasEraseTilvex").enter();
  try {
    auto& coll = canvasState().MorphemeColl;
    for (int i = 1; i <= coll.Count(); ++i)
      if (coll.Item(i) == tile) {
        removeAndRefresh(i);
        return;
      }
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CanvasEraseTilvex").tail());
  }
}

void CanvasEraseAllAffix(WinColor back) {
  log::Scope("CanvasEraseAllAffix").enter();
  auto& s = canvasState();
  const int k = PressedKind();
  try {
    s.surface.clear();
    for (const auto& t : s.MorphemeColl)
      if (t->BGColor() != back) s.MorphemeTempColl.Add(t);
    s.MorphemeColl.Clear();
    const int kind = kindOfColor(back);
    if (kind >= 0) s.counters.reset(kind);
    QPainter& p = s.surface.painter();
    for (const auto& t : s.MorphemeTempColl) {
      s.MorphemeColl.Add(t);
      t->Draw(p);
    }
    s.MorphemeTempColl.Clear();
    s.surface.changed();
    EventPass();
    UpdateTotal("CanvasEraseAllAffix");
  } catch (const std::exception& e) {
    s.MorphemeTempColl.Clear();
    logFailure(e, log::Scope("CanvasEraseAllAffix").tail());
  }
  RecallFilter(k);
}

void ClearCanvas() {
  log::Scope("ClearCanvas").enter();
  auto& s = canvasState();
  s.MorphemeColl.Clear();
  s.surface.clear();
  s.counters.setCaption(KindAll, QString::number(s.MorphemeColl.Count()));
}

void CanvasRedrawTiles() {
  auto& s = canvasState();
  try {
    s.surface.clear();
    QPainter& p = s.surface.painter();
    for (const auto& t : s.MorphemeColl) t->Draw(p);
    s.surface.changed();
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CanvasRedrawAll").tail());
  }
}

void CanvasRedrawAll() {
  log::Scope("CanvasRedrawAll").enter();
  CanvasRedrawTiles();
  EventPass();
  UpdateTotal("CanvasRedrawAll");
}

void CanvasFilterAndDraw() {
  log::Scope("CanvasFilterAndDraw").enter();
  auto& s = canvasState();
  try {
    s.surface.clear();
    QPainter& p = s.surface.painter();
    const WinColor shown = s.filter == KindStem ? StemBack
                           : s.filter == KindPrefix ? PrefixBack
                           : s.filter == KindSuffix ? SuffixBack
                                                    : WinColor(0xFFFFFFFF);
    for (const auto& t : s.MorphemeColl)
      if (t->BGColor() == shown) t->Draw(p);
    s.surface.changed();
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CanvasFilterAndDraw").tail());
  }
}

void DrawMonoChrome() {
  log::Scope("DrawMonoChrome").enter();
  auto& s = canvasState();
  try {
    s.surface.clear();
    QPainter& p = s.surface.painter();
    for (const auto& t : s.MorphemeColl) t->DrawBAndW(p);
    s.surface.changed();
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("DrawMonoChrome").tail());
  }
  EventPass();
}

QString CaptionOfSelectedTilvex(int x, int y) {
  log::Scope("CaptionOfSelectedTilvex").enter();
  auto& s = canvasState();
  const int i = s.MorphemeColl.firstAt(x, y);
  if (!i) return QString();
  s.CurrentMorpheme = s.MorphemeColl.Item(i);
  return s.CurrentMorpheme->txt();
}

QString PosOfSelectedTilvex(int x, int y) {
  log::Scope("PosOfSelectedTilvex").enter();
  auto& s = canvasState();
  const int i = s.MorphemeColl.firstAt(x, y);
  if (!i) return QStringLiteral("0,0");
  const auto& t = s.MorphemeColl.Item(i);
  return QStringLiteral("%1,%2").arg(t->xLeft()).arg(t->yTop());
}

WinColor TypeOfSelectedTilvex(int x, int y) {
  log::Scope("TypeOfSelectedTilvex").enter();
  auto& s = canvasState();
  for (const auto& t : s.MorphemeColl) {
    if (!t->Inside(x, y)) continue;
    s.CurrentMorpheme = t;
    if (PassesFilter(*t)) return t->BGColor();
  }
  return s.surface.backColor();
}

void CanvasUnSelectAllTilvex() {
  log::Scope("CanvasUnSelectAllTilvex").enter();
  auto& s = canvasState();
  try {
    for (const auto& t : s.MorphemeColl)
      if (t->Selected()) {
        t->setSelected(false);
        t->Draw();
      }
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("CanvasUnSelectAllTilvex").tail());
  }
  EventPass();
}

// ---------------------------------------------------------------- filter and counters

int PressedKind() {
  const int f = canvasState().filter;
  return f >= 0 && f <= 3 ? f : 0;
}

void PressKindButton(int k) {
  auto& s = canvasState();
  if (k < 0 || k > 3 || s.filter == k) return;
  s.filter = k;
  if (CanvasHost* h = s.host) h->filterChanged();
  OptType_Click(k);
}

void OptType_Click(int index) {
  log::Scope("OptType_Click").enter();
  try {
    if (index >= 0 && index <= 2)
      CanvasFilterAndDraw();
    else if (index == 3)
      CanvasRedrawAll();
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("OptType_Click").tail() + QStringLiteral(". Index: %1").arg(index));
  }
}

void RecallFilter(int k) {
  log::Scope("RecallFilter").enter();
  auto& s = canvasState();
  {
    std::optional<CanvasPaintHold> lock;
    lock.emplace(s.canvasWidget.data());
    try {
      EventPass();
      PressKindButton(KindAll);
      EventPass();
      if (k >= 0 && k <= 3) PressKindButton(k);
    } catch (const std::exception& e) {
      logFailure(e, log::Scope("RecallFilter").tail());
    }
  }
  EventPass();
  UpdateTotal("RecallFilter");
}

void UpdateTypeCounts() { canvasState().counters.recount(canvasState().MorphemeColl); }

int KindCount(int kind) { return canvasState().counters.value(kind); }

void UpdateTotal(const char* procedure) {
  if (!canvasState().counters.updateTotal())
    logFailure(std::overflow_error("Overflow"), log::Scope(procedure).tail());
}

// ---------------------------------------------------------------- undo ring

namespace {
// The setting is read from the settings area each time, so switching undo on or off in the
// options takes effect at once. A value that is no number fails the operation.
bool undoSetting(const char* procedure, bool& on) {
  const auto v = vb::toInteger(SettingsStore::storedValue(Setting::UseUndo));
  if (!v) {
    logFailure(CommandError(vb::ErrTypeMismatch, vb::errorDescription(vb::ErrTypeMismatch)),
               log::Scope(procedure).tail());
    return false;
  }
  on = *v != 0;
  // While undo is off the changes go unrecorded, so the old snapshots would bring back
  // tiles from before them: the ring starts afresh once undo is on again.
  if (!on && canvasState().CollBuffer.created()) canvasState().CollBuffer.drop();
  return true;
}

void showSnapshot(const CollBuffer::Snapshot& snap) {
  auto& s = canvasState();
  s.MorphemeColl.Clear();
  s.counters.reset(KindPrefix);
  s.counters.reset(KindStem);
  s.counters.reset(KindSuffix);
  for (const auto& t : snap) {
    t->setExtent(TileExtent(t->txt()));
    t->setCanvas(&s.surface);
    t->Draw();
    s.MorphemeColl.Add(t);
  }
  EventPass();
  CanvasRedrawAll();
  UpdateTypeCounts();
}
}  // namespace

bool UndoEnabled() {
  const auto v = vb::toInteger(SettingsStore::storedValue(Setting::UseUndo));
  return v && *v != 0;
}

bool CanUndo() { return canvasState().CollBuffer.CanUndo(); }
bool CanRedo() { return canvasState().CollBuffer.CanRedo(); }

void ClearCollBuffer() {
  log::Scope("ClearCollBuffer").enter();
  bool on = false;
  if (!undoSetting("ClearCollBuffer", on) || !on) return;
  auto& s = canvasState();
  s.CollBuffer.clear(s.MorphemeColl);
}

void SetCollBuffer() {
  bool on = false;
  if (!undoSetting("SetCollBuffer", on) || !on) return;
  auto& s = canvasState();
  SetWaitPointer(true);
  // Undo switched on while the program runs has no ring yet: the tiles as they are now
  // become its oldest state, and it works from the next change on without a restart.
  if (!s.CollBuffer.created())
    s.CollBuffer.clear(s.MorphemeColl);
  else
    s.CollBuffer.set(s.MorphemeColl);
  undoRingChanged();
  SetWaitPointer(false);
}

void UndoAction() {
  log::Scope("UndoAction").enter();
  bool on = false;
  if (!undoSetting("UndoAction", on) || !on) return;
  auto& s = canvasState();
  if (!s.CollBuffer.created()) return;
  SetWaitPointer(true);
  try {
    showSnapshot(s.CollBuffer.undo());
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("UndoAction").tail());
  }
  undoRingChanged();
  SetWaitPointer(false);
}

void RedoAction() {
  log::Scope("RedoAction").enter();
  bool on = false;
  if (!undoSetting("RedoAction", on) || !on) return;
  auto& s = canvasState();
  if (!s.CollBuffer.created()) return;
  SetWaitPointer(true);
  try {
    showSnapshot(s.CollBuffer.redo());
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("RedoAction").tail());
  }
  undoRingChanged();
  SetWaitPointer(false);
}

}  // namespace kv
