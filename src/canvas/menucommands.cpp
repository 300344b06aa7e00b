#include "canvas/menucommands.h"

#include "canvas/canvaserror.h"
#include "platform/log.h"
#include "canvas/canvasops.h"
#include "platform/program.h"
#include "core/settingsstore.h"
#include "platform/sound.h"
#include "platform/vb.h"

#include <map>

namespace kv {

namespace {
struct Registry {
  std::map<std::pair<QString, QString>, CommandRow> commands;
};
Registry& registry() { return program().state<Registry>(); }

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

void RegisterCommands(const QString& menu, const std::vector<CommandRow>& rows) {
  for (const CommandRow& row : rows) registry().commands[{menu, row.key}] = row;
}

void RegisterMenuCommand(const QString& menu, const QString& key, MenuCommand command) {
  CommandRow& row = registry().commands[{menu, key}];
  row.key = key;
  row.run = std::move(command);
}

const CommandRow* FindCommand(const QString& menu, const QString& key) {
  auto& cmds = registry().commands;
  auto it = cmds.find({menu, key});
  return it == cmds.end() ? nullptr : &it->second;
}

bool HasMenuCommand(const QString& menu, const QString& key) {
  const CommandRow* row = FindCommand(menu, key);
  return row && row->run;
}

bool DispatchMenuCommand(CommandContext& ctx) {
  const CommandRow* row = FindCommand(ctx.menu, ctx.key);
  if (!row || !row->run) return false;
  const MenuCommand cmd = row->run;  // a command may register others while it runs
  cmd(ctx);
  return true;
}

namespace {
const CommandRow* shortcutRow(int keyCode) {
  if (keyCode == 0) return nullptr;
  for (const auto& [where, row] : registry().commands)
    if (where.first == QLatin1String("MainMenu") && row.keyCode == keyCode && (row.runByKey || row.run)) return &row;
  return nullptr;
}
}  // namespace

bool RunShortcut(CanvasState& board, int keyCode) {
  const CommandRow* found = shortcutRow(keyCode);
  if (!found) return false;
  const CommandRow row = *found;  // a shortcut may register others while it runs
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



void LogPressLine(const QString& text) {
  log::Scope("picCanvas_MouseDown").enter(QStringLiteral(" ") + text);
}

void AfterChange(CanvasState& board, std::initializer_list<AfterStep> steps, const CommandContext& ctx) {
  for (const AfterStep& step : steps) {
    try {
      switch (step.kind) {
        case AfterStep::SnapshotStep:
          SetCollBuffer(board);
          break;
        case AfterStep::BackupStep:
          if (ctx.backup) {
            EventPass();
            announceBackupWanted(board);
          }
          break;
        case AfterStep::FilterStep:
          RecallFilter(board, ctx.filter);
          break;
        case AfterStep::SoundStep:
          if (settings().soundOnActions()) PlayResSound(step.sound);
          break;
        case AfterStep::YieldStep:
          EventPass();
          break;
      }
    } catch (const CommandError& e) {
      if (e.number() == vb::ErrUserCancel) throw;
      logFailure(e, pressTail(ctx));
    } catch (const std::exception& e) {
      logFailure(e, pressTail(ctx));
    }
  }
}

}  // namespace kv
