#include "canvas/menucommands.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/subsystems.h"
#include "platform/log.h"
#include "platform/singleinstance.h"
#include "session/sessionapi.h"
#include "session/sessionio.h"


namespace kv {

namespace session {
void RegisterSessionCommands() {
  RegisterMenuCommand(QStringLiteral("MainMenu"), QStringLiteral("1901"), [](CommandContext& ctx) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung laden"));
    session::RestoreObjects(QString());
    // Also after a cancelled dialog: the press always closes with a snapshot and a backup.
    AfterChange({after::Snapshot, after::Backup}, ctx);
  });
  RegisterMenuCommand(QStringLiteral("MainMenu"), QStringLiteral("1903"), [](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung speichern als"));
    session::SaveObjects(QString());
  });
}
}  // namespace session

void installSession(frmMain& w) {
  session::RegisterSessionCommands();

  // Later copies started by this user hand their session files over to this window.
  auto* channel = new SingleInstance(&w);
  channel->setObjectName(QStringLiteral("SessionHandOver"));
  QObject::connect(channel, &SingleInstance::pathsReceived, &w, [&w](const QStringList& paths) {
    session::OpenSessions(paths);
    w.raise();
    w.activateWindow();
  });
  if (!channel->listen())
    WriteLog(QStringLiteral("Session hand-over channel could not be opened: ") +
             SingleInstance::channelName());
}

}  // namespace kv
