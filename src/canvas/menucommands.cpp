/*
 * Implements the per-board command registry. Rows are filed in a map keyed by (menu, key), found
 * with `FindCommand`, and run by menu dispatch, by keyboard shortcut or from a caller's own list
 * of rows. `AfterChange` runs the closing steps of a tile change. It logs each failure and goes
 * on, except for a user cancel, which is rethrown.
 */
#include "canvas/menucommands.h"

#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/sound.h"

#include <map>

namespace kv {

// The rows of one board, filed under (menu, key).
struct CommandRegistry {
  std::map<std::pair<QString, QString>, CommandRow> commands;
};

CommandRegistry& CanvasState::commands() const {
  // The map is created on the first call, also through a const board, and `commands_` deletes it.
  if (!commands_) commands_ = {new CommandRegistry, [](CommandRegistry* r) { delete r; }};
  return *commands_;
}

namespace {
// This builds the log suffix that names the mouse-down handler and the chosen key.
QString pressTail(const CommandContext& ctx) {
  return log::Scope("picCanvas_MouseDown").tail() + QStringLiteral(". Index: ") + ctx.key;
}
}  // namespace

CommandContext CommandContext::now(const CanvasState& board) {
  CommandContext c;
  c.filter = PressedKind(board);
  c.backup = SettingsStore::storedSet(Setting::UseBackup);
  return c;
}

CommandRow commandRow(const char* key, const char* caption, int icon, MenuCommand run) {
  CommandRow r;
  r.key = QLatin1String(key);
  r.caption = QString::fromUtf8(caption);
  r.icon = icon;
  r.run = std::move(run);
  return r;
}

bool menuIdle(const MenuFlags& f) { return !f.RetypeRunning && !f.GameRunning; }

void RegisterCommands(CanvasState& board, const QString& menu, const std::vector<CommandRow>& rows) {
  // A later row under the same (menu, key) replaces the earlier row completely.
  for (const CommandRow& row : rows) board.commands().commands[{menu, row.key}] = row;
}

void RegisterMenuCommand(CanvasState& board, const QString& menu, const QString& key, MenuCommand command) {
  // `operator[]` creates a bare row when none exists. An existing row keeps its caption, icon and
  // tests and only gets the new run.
  CommandRow& row = board.commands().commands[{menu, key}];
  row.key = key;
  row.run = std::move(command);
}

const CommandRow* FindCommand(const CanvasState& board, const QString& menu, const QString& key) {
  auto& cmds = board.commands().commands;
  auto it = cmds.find({menu, key});
  return it == cmds.end() ? nullptr : &it->second;
}

bool HasMenuCommand(const CanvasState& board, const QString& menu, const QString& key) {
  const CommandRow* row = FindCommand(board, menu, key);
  return row && row->run;
}

bool DispatchMenuCommand(const CanvasState& board, CommandContext& ctx) {
  const CommandRow* row = FindCommand(board, ctx.menu, ctx.key);
  // A missing row, or a row without a run, returns false and runs nothing.
  if (!row || !row->run) return false;
  const MenuCommand cmd = row->run;  // a command may register others while it runs
  cmd(ctx);
  return true;
}

namespace {
const CommandRow* shortcutRow(const CanvasState& board, int keyCode) {
  // Code 0 means no shortcut, so rows whose `keyCode` stays at 0 never match.
  if (keyCode == 0) return nullptr;
  // The first match in map order wins, with keys ordered as text, so "1001" comes before "401". A
  // row counts if it has either kind of run.
  for (const auto& [where, row] : board.commands().commands)
    if (where.first == QLatin1String("MainMenu") && row.keyCode == keyCode && (row.runByKey || row.run)) return &row;
  return nullptr;
}
}  // namespace

bool RunShortcut(CanvasState& board, int keyCode) {
  const CommandRow* found = shortcutRow(board, keyCode);
  if (!found) return false;
  const CommandRow row = *found;  // a shortcut may register others while it runs
  // `runByKey` takes precedence. Otherwise `run` gets a fresh context that has the main menu and
  // the row's key but no pointer position.
  if (row.runByKey) {
    row.runByKey();
  } else if (row.run) {
    CommandContext ctx = CommandContext::now(board);
    ctx.menu = QStringLiteral("MainMenu");
    ctx.key = row.key;
    row.run(ctx);
  }
  return true;
}

bool RunCommandRow(const CanvasState& board, const std::vector<CommandRow>& rows, const QString& key) {
  for (const CommandRow& row : rows)
    if (row.key == key && row.run) {
      CommandContext ctx = CommandContext::now(board);
      ctx.key = key;
      row.run(ctx);
      return true;
    }
  return false;
}

void LogPressLine(const QString& text) { log::Scope("picCanvas_MouseDown").enter(QStringLiteral(" ") + text); }

void AfterChange(CanvasState& board, std::initializer_list<AfterStep> steps, const CommandContext& ctx) {
  for (const AfterStep& step : steps) {
    try {
      switch (step.kind) {
        case AfterStep::SnapshotStep:
          SetCollBuffer(board);
          break;
        case AfterStep::BackupStep:
          // `UseBackup` comes from the context taken at the press and is not read again here.
          if (ctx.backup) announceBackupWanted(board);
          break;
        case AfterStep::FilterStep:
          RecallFilter(board, ctx.filter);
          break;
        case AfterStep::SoundStep:
          if (settings().soundOnActions()) PlayResSound(step.sound);
          break;
        case AfterStep::YieldStep:  // nothing to wait for: the screen follows from the event loop
          break;
      }
    } catch (const CommandError& e) {
      // A user cancel is rethrown and the remaining steps are skipped. Other command errors are
      // logged, and the loop goes on.
      if (e.number() == convert::ErrUserCancel) throw;
      logFailure(e, pressTail(ctx));
    } catch (const std::exception& e) {
      logFailure(e, pressTail(ctx));
    }
  }
}

}  // namespace kv
