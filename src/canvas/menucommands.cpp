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
  std::map<std::pair<QString, QString>, MenuCommand> commands;
};
Registry& registry() { return program().state<Registry>(); }

QString pressTail(const CommandContext& ctx) {
  return log::Scope("picCanvas_MouseDown").tail() + QStringLiteral(". Index: ") + ctx.key;
}
}  // namespace

CommandContext CommandContext::now() {
  CommandContext c;
  c.filter = PressedKind();
  c.backup = SettingsStore::storedSet(Setting::UseBackup);
  return c;
}

void RegisterMenuCommand(const QString& menu, const QString& key, MenuCommand command) {
  registry().commands[{menu, key}] = std::move(command);
}

bool HasMenuCommand(const QString& menu, const QString& key) {
  return registry().commands.count({menu, key}) > 0;
}

bool DispatchMenuCommand(CommandContext& ctx) {
  auto& cmds = registry().commands;
  auto it = cmds.find({ctx.menu, ctx.key});
  if (it == cmds.end() || !it->second) return false;
  const MenuCommand cmd = it->second;  // a command may register others while it runs
  cmd(ctx);
  return true;
}



void LogPressLine(const QString& text) {
  log::Scope("picCanvas_MouseDown").enter(QStringLiteral(" ") + text);
}

void AfterChange(std::initializer_list<AfterStep> steps, const CommandContext& ctx) {
  for (const AfterStep& step : steps) {
    try {
      switch (step.kind) {
        case AfterStep::SnapshotStep:
          SetCollBuffer();
          break;
        case AfterStep::BackupStep:
          if (ctx.backup) {
            EventPass();
            announceBackupWanted();
          }
          break;
        case AfterStep::FilterStep:
          RecallFilter(ctx.filter);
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
