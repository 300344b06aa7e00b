// The options dialog: built hidden when the window loads and kept for the whole run, its
// controls being the live settings. The tool-bar button Command6 and the main menu's
// "Optionen" open it through the prompt service, so tests answer the opening like any other
// modal window.
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "core/settingsstore.h"
#include "mainwindow/commandrows.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "options/optionsdialog.h"
#include "options/optionshost.h"
#include "platform/prompts.h"

#include <QPointer>
#include <memory>

namespace kv {

namespace {
// The host of one window's dialog. A child of that dialog, so it is there for as long as the
// dialog is and each window's dialog reaches its own window.
class WindowOptionsHost : public QObject, public OptionsHost {
 public:
  explicit WindowOptionsHost(MainWindow& w) : w_(w) {}
  SettingsTargets& settingsTargets() override { return w_.settingsTargets(); }
  void recallFilter(int kind) override { RecallFilter(w_.board(), kind); }
  // The best lists belong to the games: their resets go through the games' port.
  void resetScores() override { w_.ports().games->ResetScores(); }
  void readScores() override { w_.ports().games->ReadScores(); }
  void resetScoresVokal() override { w_.ports().games->ResetScoresVokal(); }
  void readScoresVokal() override { w_.ports().games->ReadScoresVokal(); }
  void resetMemoryVelgrin(const QString& kind) override { w_.ports().games->ResetMemoryVelgrin(kind); }

 private:
  MainWindow& w_;
};
}  // namespace

void openOptions(MainWindow& w, int savedFilter) {
  // Values changed but not confirmed last time are dropped.
  settings().GetSettings();
  w.board().SavedFilter = savedFilter;
  PromptRequest r;
  r.kind = PromptKind::Custom;
  r.args.insert(QStringLiteral("window"), QStringLiteral("frmOptions"));
  r.parent = &w;
  prompts().ask(r);
  // Confirmed or not, the canvas shows the kind filter it had before.
  RecallFilter(w.board(), w.board().SavedFilter);
}

void wireOptions(MainWindow& w, const Ports&) {
  auto host = std::make_unique<WindowOptionsHost>(w);
  auto* dialog = new OptionsDialog(*host, &w);
  host.release()->setParent(dialog);
  // The dialog shown is the one of the window that asks (openOptions names it as the parent).
  widgetPrompts().setCustomHandler(QStringLiteral("frmOptions"), [](const PromptRequest& r) {
    if (auto* dlg = r.parent ? r.parent->findChild<OptionsDialog*>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
      dlg->showModal();
    return PromptAnswer{};
  });
  RegisterCommands(w.board(), QStringLiteral("MainMenu"), optionsCommandRows(&w));
}

std::vector<CommandRow> optionsCommandRows(QPointer<MainWindow> self) {
  CommandRow r = commandRow(menukey::Options, "Optionen", IcoOptionen, [self](CommandContext& ctx) {
    LogPressLine(QStringLiteral("Main-menu: Optionen Zeigen"));
    if (self) openOptions(*self, ctx.filter);
  });
  // The settings stay as they are while an exercise or a game runs on them.
  r.enabledWhen = menuIdle;
  return {r};
}

}  // namespace kv
