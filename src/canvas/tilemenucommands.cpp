// The commands of the three tile menus ("TilvexMenu", "PrefixMenu", "SuffixMenu").
#include "boxes/boxes.h"
#include "canvas/canvaserror.h"
#include "canvas/canvashost.h"
#include "canvas/canvasops.h"
#include "canvas/menukeys.h"
#include "canvas/mousehandler.h"
#include "canvas/tileedit.h"
#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/log.h"

#include <QWidget>

namespace kv {

namespace {

// Any menu name other than "PrefixMenu" or "SuffixMenu" counts as a stem, "TilvexMenu" included.
int menuKind(const QString& menu) {
  if (menu == QLatin1String("PrefixMenu")) return KindPrefix;
  if (menu == QLatin1String("SuffixMenu")) return KindSuffix;
  return KindStem;
}

// Edit and the capital toggle act only while the menu's kind (or every kind) is shown.
bool kindShown(const CanvasState& board, int kind) {
  const int f = PressedKind(board);
  return f == kind || f == KindAll;
}

// Keys 121 to 123 are checked before the kind, so they log the same text in every menu. Otherwise
// a prefix always logs the single-copy text, even for key 116. Key 116 logs the insert text for
// stems and suffixes, and any other key logs the plural text for stems and the singular one for
// suffixes.
QString copiesLogText(int kind, int key) {
  if (key == 121) return QStringLiteral("10 Kopien Hinzufügen");
  if (key == 122) return QStringLiteral("15 Kopien Hinzufügen");
  if (key == 123) return QStringLiteral("Ben. def. Anzahl Kopien Hinzufügen");
  if (kind == KindPrefix) return QStringLiteral("Kopie Hinzufügen");
  if (key == 116) return QStringLiteral("Kopie einfügen");
  return kind == KindStem ? QStringLiteral("Kopien Hinzufügen") : QStringLiteral("Kopie Hinzufügen");
}

// The tile held by the context is edited when there is one; otherwise the object of the context's
// kind at the press point is edited. A failure is logged with the command key instead of thrown,
// so callers always go on to their AfterChange step.
void replaceUnderPointer(CanvasState& board, CommandContext& ctx, const QString& newText) {
  try {
    if (ctx.tile)
      EditTile(board, ctx.tile, newText, ctx.position);
    else
      EditObject(board, ctx.X, ctx.Y, ctx.kind, newText, ctx.position);
  } catch (const std::exception& e) {
    logFailure(e, log::Scope("picCanvas_MouseDown").tail() + QStringLiteral(". Index: ") + ctx.key);
  }
}

// Without a host, the empty text goes through the same conversion. A result that is not a 16-bit
// integer throws overflow_error, which addCopies catches and logs.
int presetCopies(const CanvasState& board) {
  const CanvasHost* h = board.host;
  const QString text = h ? h->countBoxText() : QString();
  const auto n = convert::toInt16(convert::val(text));
  if (!n) throw std::overflow_error("Overflow");
  return *n;
}

// The dialog's prompt and title are picked by kind, and it opens prefilled with the tile's current
// text.
void editTile(CanvasState& board, CommandContext& ctx) {
  const int kind = menuKind(ctx.menu);
  {
    LogPressLine(QStringLiteral("Bearbeiten"));
    if (!kindShown(board, kind)) return;
    static const char* prompts[3] = {"Bitte schreibe einen Wortstamm", "Bitte schreibe ein Präfix\r(Vorsilbe)",
                                     "Bitte schreibe ein Suffix\r(Endung)"};
    static const char* titles[3] = {"Tilvex: Bearbeiten", "Präfix: Bearbeiten", "Suffix: Bearbeiten"};
    // The press point is in canvas coordinates. It is mapped to screen coordinates when the canvas
    // is a QWidget; otherwise the raw canvas coordinates reach ShowTileInput.
    double gx = ctx.X, gy = ctx.Y;
    if (QWidget* w = qobject_cast<QWidget*>(board.canvasWidget.data())) {
      const QPoint g = w->mapToGlobal(QPoint(convert::cint(ctx.X), convert::cint(ctx.Y)));
      gx = g.x();
      gy = g.y();
    }
    const QString typed = ShowTileInput(QString::fromUtf8(prompts[kind]), inputBoxKind(kind), ctx.text,
                                        QString::fromUtf8(titles[kind]), gx, gy);
    // An empty answer changes nothing, so only the filter runs again, with no snapshot or backup.
    if (typed.isEmpty()) {
      AfterChange(board, {after::Filter}, ctx);
      return;
    }
    replaceUnderPointer(board, ctx, typed);
    AfterChange(board, {after::Snapshot, after::Backup, after::Filter}, ctx);
  }
}

void toggleCase(CanvasState& board, CommandContext& ctx) {
  const int kind = menuKind(ctx.menu);
  {
    LogPressLine(QStringLiteral("Großschreibung"));
    if (!kindShown(board, kind)) return;
    // The text ToggleInitChar returns replaces the tile's text through the same path an edit
    // takes.
    replaceUnderPointer(board, ctx, ToggleInitChar(ctx.text));
    AfterChange(board, {after::Snapshot, after::Backup, after::Filter}, ctx);
  }
}

// The preset key takes its count from the host's count box. Any other key indexes kStemCounts at
// key minus 116, so key 116 reads kStemCounts[0] and key 117 reads kStemCounts[1].
void addCopies(CanvasState& board, CommandContext& ctx) {
  const int kind = menuKind(ctx.menu);
  const int key = ctx.key.toInt();
  const QString tail = log::Scope("picCanvas_MouseDown").tail() + QStringLiteral(". Index: ") + ctx.key;
  {
    LogPressLine(copiesLogText(kind, key));
    int n = 0;
    // Each step is caught on its own and logged under the same tail. A failed count leaves n at 0,
    // and duplication and the snapshot and backup still follow; unlike edit, no filter step runs.
    try {
      n = ctx.key == QLatin1String(tilekey::AddPresetCopies) ? presetCopies(board) : menukey::kStemCounts[key - 116];
    } catch (const std::exception& e) {
      logFailure(e, tail);
    }
    try {
      DuplicateObject2(board, ctx.X, ctx.Y, ctx.kind, ctx.text, n);
    } catch (const std::exception& e) {
      logFailure(e, tail);
    }
    AfterChange(board, {after::Snapshot, after::Backup}, ctx);
  }
}

void removeTile(CanvasState& board, CommandContext& ctx) {
  const int kind = menuKind(ctx.menu);
  const QString tail = log::Scope("picCanvas_MouseDown").tail() + QStringLiteral(". Index: ") + ctx.key;
  {
    LogPressLine(QStringLiteral("Entfernen"));
    RemoveTileOfPress(board, ctx, kind, tail);
  }
}

}  // namespace

// Rows come in a fixed order: edit, remove, the case toggle (except in the suffix menu), seven
// copy rows, then the preset-count row.
std::vector<CommandRow> tileMenuRows(CanvasState& board, const QString& menu) {
  // Each command works on the board the rows are made for.
  auto row = [&board](const QString& key, const QString& caption, int icon, const QString& hint,
                      void (*run)(CanvasState&, CommandContext&)) {
    CommandRow r;
    r.key = key;
    r.caption = caption;
    r.icon = icon;
    r.shortcut = hint;
    CanvasState* b = &board;
    // The run closure keeps a pointer to the board, so the board must outlive every registered
    // row.
    r.run = [b, run](CommandContext& ctx) { run(*b, ctx); };
    return r;
  };
  std::vector<CommandRow> rows;
  rows.push_back(row(QLatin1String(tilekey::Edit), QStringLiteral("Bearbeiten"), IcoEdit, {}, editTile));
  rows.push_back(row(QLatin1String(tilekey::Remove), QStringLiteral("Entfernen"), IcoEntfernen,
                     QStringLiteral("Strg+Rechtsklick"), removeTile));
  // Suffixes have no capital to toggle.
  if (menu != QLatin1String("SuffixMenu"))
    rows.push_back(
        row(QLatin1String(tilekey::CapitalToggle), QStringLiteral("Groß/klein schreiben"), IcoCase, {}, toggleCase));
  // Each copy row's caption shows kStemCounts[i], and only the first row carries a shortcut hint.
  for (int i = 0; i < 7; ++i)
    rows.push_back(row(QLatin1String(tilekey::AddCopies[i]),
                       QStringLiteral("Hinzufügen %1").arg(menukey::kStemCounts[i]), IcoNone,
                       i == 0 ? QStringLiteral("Umschalt+Rechtsklick") : QString(), addCopies));
  rows.push_back(row(QLatin1String(tilekey::AddPresetCopies), QStringLiteral("Hinzufügen: voreingestellte Anzahl"),
                     IcoNone, {}, addCopies));
  return rows;
}

// Each menu gets its own freshly built rows, all bound to the same board.
void registerTileMenuCommands(CanvasState& board) {
  for (const char* menu : {"PrefixMenu", "TilvexMenu", "SuffixMenu"})
    RegisterCommands(board, QLatin1String(menu), tileMenuRows(board, QLatin1String(menu)));
}

}  // namespace kv
