/*
 * Handles pressing, dragging and releasing tiles on the canvas through the proxy state in
 * `s.drag`. `GrabTile` selects a tile and fills that state. In word-check mode, moves carry only
 * the proxy towards the word box, and `overWordBox` makes sure the host hears each crossing just
 * once. On release, a proxy over the box is dropped there, the canvas is redrawn by filter, and
 * the selection and proxy are cleared.
 */
#include "canvas/drag.h"

#include "canvas/canvaserror.h"
#include "canvas/canvashost.h"
#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "canvas/tilechanges.h"
#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/log.h"

namespace kv {

namespace {
void proxyChanged(const CanvasState& s) {
  if (CanvasHost* h = s.host) h->proxyChanged();
}

// The host hears code 1 only when the state changes from over to not over, so repeated moves away
// from the box send nothing.
void leaveWordBox(CanvasState& s) {
  auto& d = s.drag;
  if (!d.overWordBox) return;
  d.overWordBox = false;
  if (CanvasHost* h = s.host) h->dragOverWordBox(1);
}
}  // namespace

void HideProxy(CanvasState& s) {
  auto& d = s.drag;
  leaveWordBox(s);
  d.toWordBox = false;
  d.visible = false;
  proxyChanged(s);
}

void GrabTile(CanvasState& s, const TileRef& t) {
  s.CurrentMorpheme = t;
  t->setSelected(true);
  auto& d = s.drag;
  d.visible = true;
  d.back = t->BGColor();
  d.fore = t->TxtColor();
  d.caption = t->txt() + QLatin1Char(' ');
  d.left = t->xLeft();
  d.top = t->yTop();
  // The drag goes to the word box only in check mode with canvas input enabled. Otherwise, later
  // moves carry the tile itself.
  d.toWordBox = s.DragCheckMode && s.CanvasInputEnabled;
  d.overWordBox = false;
  proxyChanged(s);
}

bool CanvasSelectTilvex(CanvasState& s, int x, int y) {
  for (const auto& t : s.MorphemeColl) {
    if (!t->Inside(x, y)) continue;
    s.CurrentMorpheme = t;
    // `CurrentMorpheme` is set even for a tile the filter hides, and the search then goes on to
    // later tiles under the point.
    if (!PassesFilter(s, *t)) continue;
    GrabTile(s, t);
    return true;
  }
  return false;
}

// Only button 1 drags. Negative X and Y are clamped to 0 through the references, so the caller
// sees the clamped values.
void moveOnCanvas(CanvasState& s, int button, int shift, double& X, double& Y) {
  if (button != 1) return;
  if (X < 0) X = 0;
  if (Y < 0) Y = 0;
  auto& d = s.drag;
  if (d.toWordBox) {
    // Neither the tile nor the proxy moves: the pointer carries the proxy to the word box.
    const bool over = s.host && s.host->overWordBox(X, Y);
    if (over) {
      CarryProxyOverWordBox(s);
    } else {
      leaveWordBox(s);
    }
    return;
  }
  const QSize client = clientSize(s);
  // Points within 30 pixels of the right edge or 80 of the bottom are ignored. For example, with a
  // width of 800, an X of 771 moves nothing.
  if (X > client.width() - 30 || Y > client.height() - 80) return;
  if (shift != 0) return;
  if (!s.CanvasInputEnabled) return;
  bool move = true;
  // With moving in a filter switched off, the tile moves only when its back colour matches the
  // filtered kind. Under `KindAll` any tile moves, and any other filter value blocks the move.
  if (!settings().moveableInFilter()) {
    const auto& t = s.CurrentMorpheme;
    switch (s.filter) {
      case KindPrefix:
        move = t && t->BGColor() == PrefixBack;
        break;
      case KindSuffix:
        move = t && t->BGColor() == SuffixBack;
        break;
      case KindStem:
        move = t && t->BGColor() == StemBack;
        break;
      case KindAll:
        move = true;
        break;
      default:
        move = false;
        break;
    }
  }
  if (!move) return;
  d.left = convert::cint(X);
  d.top = convert::cint(Y);
  proxyChanged(s);
  if (s.CurrentMorpheme) {
    // The setters throw when an edge would leave the `int` range. The step is then skipped, with
    // the proxy already at the new point.
    try {
      s.CurrentMorpheme->setXLeft(d.left);
      s.CurrentMorpheme->setYTop(d.top);
    } catch (const std::exception&) {
      // A step that fails is skipped.
    }
  }
}

void CarryProxyOverWordBox(CanvasState& s) {
  auto& d = s.drag;
  // Without a word-box drag, or when already over the box, nothing is sent, so the host hears code
  // 0 once per entry.
  if (!d.toWordBox || d.overWordBox) return;
  d.overWordBox = true;
  if (CanvasHost* h = s.host) h->dragOverWordBox(0);
}

void DropProxyOnWordBox(CanvasState& s) {
  // The caption is read before the host is told the pointer left the box, and is then handed to
  // `dropOnWordBox`.
  const QString caption = s.drag.caption;
  leaveWordBox(s);
  if (CanvasHost* h = s.host) h->dropOnWordBox(caption);
}

void releaseOnCanvas(CanvasState& s, int button, int, double, double) {
  if (button != 1) return;
  auto& d = s.drag;
  const QString tail = log::Scope("picCanvas_MouseUp").tail() + QStringLiteral(". Button: %1").arg(button);
  // `toWordBox` is cleared before the drop, and `leaveWordBox` runs afterwards, so the drag ends
  // and the host hears the exit even when the drop throws.
  if (d.toWordBox) {
    d.toWordBox = false;
    try {
      if (d.overWordBox) DropProxyOnWordBox(s);
    } catch (const std::exception& e) {
      logFailure(e, tail);
    }
    leaveWordBox(s);
  }
  try {
    // Filters 0 to 2 go through `CanvasFilterAndDraw` and filter 3 through `CanvasRedrawAll`. Any
    // other value redraws nothing.
    if (s.filter >= 0 && s.filter <= 2)
      CanvasFilterAndDraw(s);
    else if (s.filter == 3)
      CanvasRedrawAll(s);
  } catch (const std::exception& e) {
    logFailure(e, tail);
  }
  s.CurrentMorpheme.reset();
  HideProxy(s);
  CanvasUnSelectAllTilvex(s);
  // `MorphemeGrabbed` is reset only when the stored `UseBackup` is set. With backups off, it keeps
  // its value.
  if (s.MorphemeGrabbed && SettingsStore::storedSet(Setting::UseBackup)) {
    s.MorphemeGrabbed = false;
    try {
      announceBackupWanted(s);
    } catch (const std::exception& e) {
      logFailure(e, tail);
    }
  }
}

void setDragMode(CanvasState& s, int index) {
  log::Scope("Option1_Click").enter();
  auto& d = s.drag;
  const QString tail = log::Scope("Option1_Click").tail() + QStringLiteral(". Index: %1").arg(index);
  try {
    // Only indexes 0 and 1 change the remembered mode. Any other index just reapplies the stored
    // `modeButton` and hides the proxy.
    if (index == 0 || index == 1) d.modeButton = index;
    s.DragCheckMode = d.modeButton == 0;
    HideProxy(s);
    if (index == 0) {
      // Once chosen, the icon pointer stays in both modes.
      if (CanvasHost* h = s.host) h->setCanvasPointer(true);
      return;
    }
    if (index == 1) {
      // The pressed kind is read first and handed back to `RecallFilter` once the tiles are
      // unselected.
      const int k = PressedKind(s);
      CanvasUnSelectAllTilvex(s);
      RecallFilter(s, k);
    }
  } catch (const std::exception& e) {
    logFailure(e, tail);
  }
}

void DoOnDrop(CanvasState& s) {
  log::Scope("DoOnDrop").enter();
  if (s.MorphemeColl.empty()) return;
  try {
    const int k = PressedKind(s);
    CanvasRedrawAll(s);
    // Pressing `KindAll` and then the earlier kind applies that kind's filter again to the redrawn
    // canvas.
    PressKindButton(s, KindAll);
    PressKindButton(s, k);
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("DoOnDrop").tail());
  }
}

}  // namespace kv
