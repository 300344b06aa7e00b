// The session: its menu entries, the backup after tile changes, and the hand-over channel of
// later copies.
#include "canvas/tilechanges.h"
#include "core/startup.h"
#include "fill/placer.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "platform/log.h"
#include "platform/singleinstance.h"
#include "session/sessionapi.h"
#include "session/sessionio.h"

namespace kv {

namespace {
// The placers bounce while the backup writer holds the tiles.
class PlacerHold : public session::SessionHost {
 public:
  void holdPlacers(bool hold) override { placerState().IsBusy = hold; }
};
}  // namespace

void wireSession(frmMain& w, const Ports&) {
  static PlacerHold hold;
  session::setHost(&hold);
  setTileChangeListener(&session::backupListener());
  session::RegisterSessionCommands();

  // Later copies started by this user hand their session files over to this window. The
  // program's start took the channel already; a window built without it opens its own.
  SingleInstance* channel = startChannel();
  const bool own = !channel;
  if (own) {
    channel = new SingleInstance(&w);
    channel->setObjectName(QStringLiteral("SessionHandOver"));
  }
  QObject::connect(channel, &SingleInstance::pathsReceived, &w, [&w](const QStringList& paths) {
    session::OpenSessions(paths);
    w.raise();
    w.activateWindow();
  });
  if (own && !channel->listen())
    WriteLog(QStringLiteral("Session hand-over channel could not be opened: ") +
             SingleInstance::channelName());
}

}  // namespace kv
