/*
 * Turns canvas mouse presses into tile actions. pressOnCanvas picks the left or right press from
 * the button and runs it through runPress, which logs failures and ends quietly on a user cancel.
 * A left press grabs the tile under the pointer, or with a modifier asks for text and places a new
 * tile of the matching kind. A right press opens the tile's or canvas's menu, duplicates the tile,
 * or removes it after a confirmation. ShowMenuAndRun shows the named menu at the press point and
 * hands the chosen key to DispatchMenuCommand, and every change ends in AfterChange steps such as
 * snapshot, backup and refilter.
 */
#include "canvas/mousehandler.h"

#include "boxes/boxes.h"
#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "canvas/drag.h"
#include "canvas/menus.h"
#include "canvas/tileedit.h"
#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/menucomponent.h"

#include <QWidget>

namespace kv {

namespace {

// Texts for typing a new tile: log is written as the press line, and the other three fill the
// input box. kTyped is indexed by kind, so only 0 to 2 may be passed.
struct InputTexts {
  const char* log;
  const char* prompt;
  const char* defaultText;
  const char* title;
};
// By kind: 0 stem, 1 prefix, 2 suffix.
const InputTexts kTyped[3] = {
    {"+ Ctrl", "Bitte schreibe einen Wortstamm", "Tilvex", "Tilvex: Eingeben"},
    {"+ Shift", "Bitte schreibe ein Präfix\r(Vorsilbe)", "Präfix", "Präfix: Einfügen"},
    {"+ Alt", "Bitte schreibe ein Suffix\r(Endung)", "Suffix", "Suffix: Einfügen"},
};

// When convert::toInt16 yields no value, the press fails with std::overflow_error, which runPress
// catches and logs.
int round16(double v) {
  const auto r = convert::toInt16(v);
  if (!r) throw std::overflow_error("Overflow");
  return *r;
}

// The tile input box sits at the press point, which the box takes in screen pixels.
QString askTileText(const CanvasState& board, const QString& prompt, int kind, const QString& def, const QString& title,
                    double X, double Y) {
  // The whole pixel is mapped to the screen and the dropped fraction is added back, so a press at
  // 10.25 lands a quarter pixel right of the mapped pixel. Without a canvas widget the canvas
  // coordinates pass unchanged.
  double gx = X, gy = Y;
  if (QWidget* w = qobject_cast<QWidget*>(board.canvasWidget.data())) {
    const QPoint g = w->mapToGlobal(QPoint(convert::cint(X), convert::cint(Y)));
    gx = g.x() + (X - convert::cint(X));
    gy = g.y() + (Y - convert::cint(Y));
  }
  return ShowTileInput(prompt, inputBoxKind(kind), def, title, gx, gy);
}

const char* erasePrompt(int kind) {
  return kind == KindStem ? "Tilvex entfernen?" : kind == KindPrefix ? "Präfix entfernen?" : "Suffix entfernen?";
}
const char* eraseStyle(int kind) { return kind == KindStem ? "TILVEX" : kind == KindPrefix ? "PREFIX" : "SUFFIX"; }

// The tile under the press point. With a kind filter on, text, place and the tile itself are
// those of the tile the learner sees there, never of a hidden tile of another kind under it.
void readUnderPointer(CanvasState& board, CommandContext& ctx, int x, int y, bool withPosition) {
  ctx.tile = ShownTileAt(board, x, y);
  ctx.kind = TypeOfSelectedTilvex(board, x, y);
  ctx.text = CaptionOfSelectedTilvex(board, x, y);
  if (withPosition) ctx.position = PosOfSelectedTilvex(board, x, y);
  // A shown tile overrides the looked-up text and place with its own, the place written as "x,y"
  // of its top-left corner; the kind stays as looked up.
  if (ctx.tile) {
    ctx.text = ctx.tile->txt();
    ctx.position = QStringLiteral("%1,%2").arg(ctx.tile->xLeft()).arg(ctx.tile->yTop());
  }
}

void leftPress(CanvasState& s, CommandContext& ctx, int shift) {
  const int x = round16(ctx.X), y = round16(ctx.Y);
  // Grabbing wins over every modifier: a press on a tile never starts a new one.
  if (CanvasSelectTilvex(s, x, y)) {
    s.MorphemeGrabbed = true;
    return;
  }
  s.MorphemeGrabbed = false;
  // A plain press on an empty place drops the current tile.
  if (shift == 0) {
    s.CurrentMorpheme.reset();
    HideProxy(s);
    return;
  }
  // 1 gives a prefix and 2 a stem, and any value with bit 4 gives a suffix (5 and 6 alike). Other
  // values such as 3 leave kind at -1, and nothing happens.
  int kind = -1;
  if (shift == 1)
    kind = KindPrefix;
  else if (shift == 2)
    kind = KindStem;
  else if (shift & 4)
    kind = KindSuffix;
  if (kind < 0) return;
  // A typed tile is a change like any other: it goes into the backup.
  ctx.backup = SettingsStore::storedSet(Setting::UseBackup);
  NewTileByInput(s, kind, ctx, true);
}

// The menu of the tile the context names, or the canvas's own where it names none.
void menuOfPress(CanvasState& s, CommandContext& ctx) { ShowMenuAndRun(s, menuOfKind(kindOfColor(ctx.kind)), ctx); }

void rightPress(CanvasState& s, CommandContext& ctx, int shift) {
  ctx.backup = SettingsStore::storedSet(Setting::UseBackup);
  const int x = round16(ctx.X), y = round16(ctx.Y);
  if (shift == 0) {
    readUnderPointer(s, ctx, x, y, true);
    menuOfPress(s, ctx);
  } else if (shift == 1) {
    LogPressLine(QStringLiteral("Rightclick + shift: Duplicate object"));
    readUnderPointer(s, ctx, x, y, false);
    DuplicateObject(s, ctx.X, ctx.Y, ctx.kind, ctx.text);
    AfterChange(s, {after::Snapshot, after::Backup}, ctx);
  } else if (shift == 2) {
    LogPressLine(QStringLiteral("Rightclick + ctrl: Remove object"));
    readUnderPointer(s, ctx, x, y, false);
    // A colour that is no kind, such as an empty place, removes nothing.
    const int kind = kindOfColor(ctx.kind);
    if (kind < 0) return;
    LogPressLine(QLatin1String(kind == KindStem ? "Tilvex" : kind == KindPrefix ? "Prefix" : "Suffix"));
    RemoveTileOfPress(s, ctx, kind, log::Scope("picCanvas_MouseDown").tail() + QStringLiteral(". Index: ") + ctx.key);
  }
}

}  // namespace

QString AskNewTileText(const CanvasState& board, int kind, double x, double y) {
  const InputTexts& t = kTyped[kind];
  return askTileText(board, QString::fromUtf8(t.prompt), kind, QString::fromUtf8(t.defaultText),
                     QString::fromUtf8(t.title), x, y);
}

void NewTileByInput(CanvasState& board, int kind, CommandContext& ctx, bool onlyWhenShown) {
  const InputTexts& t = kTyped[kind];
  // Only the mouse path checks the filter: while the filter shows another single kind, no box is
  // asked for.
  if (onlyWhenShown) {
    LogPressLine(QLatin1String(t.log));
    const int f = PressedKind(board);
    if (f != kind && f != KindAll) return;
  }
  const QString typed = AskNewTileText(board, kind, ctx.X, ctx.Y);
  // An empty answer (a cancelled or cleared box) adds nothing and only refilters.
  if (typed.isEmpty()) {
    AfterChange(board, {after::Filter}, ctx);
    return;
  }
  try {
    // The new tile sits 20 pixels right of and below the press, so a press at 100,50 places it at
    // 120,70.
    CanvasDrawTilvex(board, convert::cint(ctx.X) + 20, convert::cint(ctx.Y) + 20, typed, backOfKind(kind),
                     textOfKind(kind));
  } catch (const std::exception& e) {
    // A failure here is logged, and the count and the after-change steps below still run.
    logFailure(e, log::Scope("picCanvas_MouseDown").tail() + QStringLiteral(". Index: ") + ctx.key);
  }
  board.counters.addOne(kind);
  AfterChange(board, {after::Snapshot, after::Backup, after::Filter, after::sound(123), after::Yield}, ctx);
}

void ShowMenuAndRun(CanvasState& board, const QString& menu, CommandContext& ctx) {
  auto& cp = board.CP();
  ctx.menu = menu;
  // A menu that cannot be restored is built anew once; if it is still missing, the press does
  // nothing.
  if (!cp.Restore(menu)) {
    CreateMenus(board);
    if (!cp.Restore(menu)) return;
  }
  // The press point goes to the component in twips, rounded half to even.
  const long index = cp.ShowPopupMenu(long(convert::roundEven(ctx.X * convert::TwipsPerPixel)),
                                      long(convert::roundEven(ctx.Y * convert::TwipsPerPixel)),
                                      menu == QLatin1String("PrefixMenu") ? 50 : 0, 0,
                                      menu == QLatin1String("PrefixMenu") ? 50 : 0, 0, true);
  // An index of zero or less, or a row without a key, means no command was chosen.
  if (index <= 0) return;
  ctx.key = cp.ItemKey(index);
  if (ctx.key.isEmpty()) return;
  DispatchMenuCommand(board, ctx);
}

namespace {
// Runs a press's work; a failure is logged, a cancelled box ends it quietly.
template <class Work>
void runPress(CanvasState& s, CommandContext& ctx, Work work) {
  log::Scope("picCanvas_MouseDown").enter();
  try {
    // The filter is read before the work, so every command of this press sees the same filter.
    ctx.filter = PressedKind(s);
    work();
  } catch (const CommandError& e) {
    // A cancelled box is the learner's choice, not a failure, and is not logged.
    if (e.number() == convert::ErrUserCancel) return;
    logFailure(e, log::Scope("picCanvas_MouseDown").tail() + QStringLiteral(". Index: ") + ctx.key);
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("picCanvas_MouseDown").tail() + QStringLiteral(". Index: ") + ctx.key);
  }
}
}  // namespace

void pressOnCanvas(CanvasState& s, int button, int shift, double X, double Y) {
  // Presses are ignored while canvas input is off, before any logging scope is entered.
  if (!s.CanvasInputEnabled) return;
  CommandContext ctx;
  ctx.X = X;
  ctx.Y = Y;
  ctx.pointed = true;
  runPress(s, ctx, [&] {
    // Buttons other than 1 and 2 do nothing.
    if (button == 1)
      leftPress(s, ctx, shift);
    else if (button == 2)
      rightPress(s, ctx, shift);
  });
}

void ShowTileMenu(CanvasState& s, const TileRef& tile) {
  if (!s.CanvasInputEnabled || !tile) return;
  CommandContext ctx;
  // The menu stands on the tile, and what it does to a place it does there.
  ctx.X = (tile->xLeft() + tile->right()) / 2;
  ctx.Y = (tile->yTop() + tile->bottom()) / 2;
  runPress(s, ctx, [&] {
    ctx.backup = SettingsStore::storedSet(Setting::UseBackup);
    ctx.tile = tile;
    // The kind is kept as the background colour, as a press reads it; menuOfPress maps it to a
    // kind.
    ctx.kind = tile->BGColor();
    ctx.text = tile->txt();
    ctx.position = QStringLiteral("%1,%2").arg(tile->xLeft()).arg(tile->yTop());
    menuOfPress(s, ctx);
  });
}

void RemoveTileOfPress(CanvasState& board, CommandContext& ctx, int kind, const QString& failureTail) {
  // Only a return of 0 erases the tile, lowers its kind's counter and takes a snapshot and a
  // backup.
  if (ShowMBox(QString::fromUtf8(erasePrompt(kind)), settings().confirmBeforeErase(), 3, QStringLiteral("Entfernen"),
               QLatin1String(eraseStyle(kind))) == 0) {
    try {
      // A known tile is erased by reference, so the right one goes even where tiles overlap;
      // otherwise the tile at the press point is erased.
      if (ctx.tile)
        CanvasEraseTile(board, ctx.tile);
      else
        CanvasEraseTilvex(board, convert::cint(ctx.X), convert::cint(ctx.Y));
    } catch (const std::exception& e) {
      logFailure(e, failureTail);
    }
    board.counters.subtractOne(kind);
    AfterChange(board, {after::Snapshot, after::Backup}, ctx);
  }
  // The refilter runs whether or not the tile was erased.
  AfterChange(board, {after::Filter}, ctx);
}

}  // namespace kv
