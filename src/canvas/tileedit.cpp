/*
 * Makes, copies, replaces and removes tiles on the board and moves the kind counters along with
 * them. The copy and edit operations take the kind from the back colour and return at once for a
 * colour of no kind; new tiles are drawn through makeTile with that kind's back and text colours.
 * Replacing erases the old tile and draws the new one, logging a failure of either step and going
 * on. Removal by text and the capitalising pass redraw the canvas and then restore the kind filter
 * that was pressed before.
 */
#include "canvas/tileedit.h"

#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "canvas/painthold.h"
#include "core/stringutilities.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/textcodec.h"

#include <optional>

namespace kv {

namespace {
TileRef makeTile(CanvasState& board, double x, double y, int kind, const QString& text) {
  return CanvasDrawTilvex(board, convert::cint(x), convert::cint(y), text, backOfKind(kind), textOfKind(kind));
}
}  // namespace

void DuplicateObject(CanvasState& board, double X, double Y, WinColor colour, const QString& text) {
  log::Scope("DuplicateObject").enter();
  const int kind = kindOfColor(colour);
  if (kind < 0) return;
  try {
    makeTile(board, X + 20, Y, kind, text);
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("DuplicateObject").tail());
  }
  board.counters.addOne(kind);
}

void DuplicateObject2(CanvasState& board, double X, double Y, WinColor colour, const QString& text, int count) {
  log::Scope("DuplicateObject2").enter();
  const int kind = kindOfColor(colour);
  if (kind < 0) return;
  for (int i = 1; i <= count; ++i) {
    // Example: X = 100 gives copies at 142, 184, 226 and so on; the first x past the client width
    // less 30 ends the loop, so no later copy is tried.
    const double x = X + 42.0 * i;
    if (x > clientSize(board).width() - 30) return;
    try {
      makeTile(board, x, Y, kind, text);
    } catch (const std::exception& e) {
      logFailure(e, log::Scope("DuplicateObject2").tail());
    }
    board.counters.addOne(kind);
  }
}

namespace {
// "left,top" as the hit test wrote it; a missing part counts as 0.
QPoint parsePosition(const QString& position) {
  // For "120" the point is (120, 0); for "120,45" it is (120, 45).
  const QStringList parts = position.split(QLatin1Char(','));
  const int left = convert::cint(convert::val(parts.value(0)));
  const int top = parts.size() > 1 ? convert::cint(convert::val(parts.value(1))) : 0;
  return {left, top};
}

void replaceTile(CanvasState& board, int kind, const std::function<void()>& erase, const QString& newText,
                 const QString& position) {
  const QPoint at = parsePosition(position);
  auto& c = board.counters;
  // Each step logs its failure and goes on, so the counter is lowered and raised again whatever
  // happened, ending as it began.
  try {
    erase();
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("EditObject").tail());
  }
  c.subtractOne(kind);
  try {
    makeTile(board, at.x(), at.y(), kind, newText);
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("EditObject").tail());
  }
  c.addOne(kind);
}
}  // namespace

void EditObject(CanvasState& board, double X, double Y, WinColor colour, const QString& newText,
                const QString& position) {
  log::Scope("EditObject").enter();
  const int kind = kindOfColor(colour);
  if (kind < 0) return;
  replaceTile(
      board, kind, [&] { CanvasEraseTilvex(board, convert::cint(X), convert::cint(Y)); }, newText, position);
}

void EditTile(CanvasState& board, const TileRef& tile, const QString& newText, const QString& position) {
  log::Scope("EditObject").enter();
  const int kind = tile ? tile->kind() : -1;
  if (kind < 0) return;
  replaceTile(
      board, kind, [&] { CanvasEraseTile(board, tile); }, newText, position);
}

void EraseSpecifiedTilvex(CanvasState& s, const QString& word) {
  log::Scope("EraseSpecifiedTilvex").enter();
  try {
    const QString wanted = text::ucase(word);
    // The collection is indexed from 1, and the return after the first match means only one tile
    // goes even when several share the text.
    for (int i = 1; i <= s.MorphemeColl.Count(); ++i) {
      const TileRef t = s.MorphemeColl.Item(i);
      if (text::ucase(t->txt()) != wanted) continue;
      s.MorphemeColl.Remove(i);
      s.counters.subtractOne(t->kind());
      UpdateTotal(s, "EraseSpecifiedTilvex");
      // The pressed kind is saved before the redraw; pressing All and then that kind again shows
      // the same filter over the redrawn tiles.
      const int k = PressedKind(s);
      CanvasRedrawAll(s);
      PressKindButton(s, KindAll);
      PressKindButton(s, k);
      return;
    }
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("EraseSpecifiedTilvex").tail());
  }
}

bool FirstIsInitCap(const QString& text) {
  if (text.isEmpty()) return false;
  const QChar c = text.at(0);
  // Lowercase ASCII letters and the four code points tested next count as not capitalised;
  // anything else, digits and punctuation included, counts as capitalised.
  if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return false;
  return !(c == QChar(0xE4) || c == QChar(0xF6) || c == QChar(0xFC) || c == QChar(0xDF));
}

QString ToggleInitChar(const QString& text) {
  if (text.isEmpty()) return text;
  // A capitalised text becomes all lower case, otherwise the first letter is raised and the rest
  // lowered: "Kauf" gives "kauf", which gives "Kauf" again.
  if (FirstIsInitCap(text)) return text::lcase(text);
  return text::ucase(text.left(1)) + text::lcase(text.mid(1));
}

void InitCapAffix(CanvasState& s, WinColor colour) {
  log::Scope("InitCapAffix").enter();
  SetWaitPointer(true);
  const int k = PressedKind(s);
  {
    // The hold lives only in this inner block, so painting resumes when the block ends, before
    // RecallFilter runs.
    std::optional<CanvasPaintHold> lock;
    lock.emplace(s.canvasWidget.data());
    try {
      // All tiles move to the temporary collection so the main one can be rebuilt: tiles of the
      // colour are made anew with capitalised text, the others are measured again, redrawn and
      // added back in their old order.
      for (const auto& t : s.MorphemeColl) s.MorphemeTempColl.Add(t);
      s.MorphemeColl.Clear();
      for (const auto& t : s.MorphemeTempColl) {
        if (t->BGColor() == colour) {
          MyGetTilvex(s, t->xLeft(), t->yTop(), InitCap(t->txt()), t->BGColor(), t->TxtColor());
        } else {
          t->setExtent(TileExtent(t->txt()));
          t->Draw();
          s.MorphemeColl.Add(t);
        }
      }
    } catch (const std::exception&) {
      // Nothing is logged here; the painting starts again whatever happened.
    }
    // Cleared after the try, so a throw in the middle of the loop leaves nothing behind in the
    // temporary collection.
    s.MorphemeTempColl.Clear();
    CanvasRedrawAll(s);
  }
  // The filter saved before the rebuild is pressed again once painting has resumed.
  RecallFilter(s, k);
  SetWaitPointer(false);
}

}  // namespace kv
