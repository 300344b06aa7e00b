#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "platform/log.h"
#include "platform/singleinstance.h"
#include "session/sessionapi.h"
#include "session/sessionio.h"

namespace kv {


// The session: its menu entries and the hand-over channel of later copies.
void wireSession(frmMain& w) {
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
