// The session: its menu entries, the backup after tile changes, and the hand-over channel of
// later copies.
#include "canvas/canvasstate.h"
#include "canvas/tilechanges.h"
#include "fill/fillcommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/keysback.h"
#include "platform/log.h"
#include "platform/ownedchild.h"
#include "platform/singleinstance.h"
#include "session/sessionapi.h"
#include "session/sessionio.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace kv {

namespace {
// The window's board and word material (they outlive the window: the backup may be written
// while it closes); the placers of the window's fill host bounce while the backup writer
// holds the tiles (with the window gone, none are left to hold); the stem list's name is the
// tip of the tool bar's count label.
class WindowSessionHost : public session::SessionHost {
 public:
  explicit WindowSessionHost(MainWindow& w)
      : window(&w), board_(w.board()), words_(w.wordMaterial()), fill_(fillHostHandleOf(w)) {}
  CanvasState& board() override { return board_; }
  WordsState& words() override { return words_; }
  void holdPlacers(bool hold) override {
    if (auto fill = fill_.lock()) fill->placerState().IsBusy = hold;
  }
  void setStemListTip(const QString& tip) override {
    if (QWidget* label = MainWindow::controlsOf(window).stemListName) label->setToolTip(tip);
  }

 private:
  QPointer<MainWindow> window;
  CanvasState& board_;
  WordsState& words_;
  std::weak_ptr<MenuHost> fill_;
};

// The window's session host and the backup writer that hears the board's tile changes, made
// once per window and kept with it. The menu commands hold the host only weakly: a press
// after the window went opens and saves nothing.
class SessionOwner : public QObject {
 public:
  explicit SessionOwner(MainWindow& w)
      : QObject(&w), host(std::make_shared<WindowSessionHost>(w)), listener(host.get()), board(w.board()) {}
  // The board outlives the window: it must not keep telling a writer that is gone.
  ~SessionOwner() override {
    if (board.tileChangeListener == &listener) setTileChangeListener(board, nullptr);
  }
  std::shared_ptr<WindowSessionHost> host;
  session::BackupListener listener;
  CanvasState& board;
};

SessionOwner& sessionOwnerOf(MainWindow& w) {
  if (auto* owner = ownedChild<SessionOwner>(w)) return *owner;
  return *new SessionOwner(w);
}
}  // namespace

session::SessionHost& sessionHostOf(MainWindow& w) { return *sessionOwnerOf(w).host; }

void wireSession(MainWindow& w, const Ports&) {
  SessionOwner& owner = sessionOwnerOf(w);
  setTileChangeListener(w.board(), &owner.listener);
  session::RegisterSessionCommands(w.board(), owner.host);

  // Later copies started by this user hand their session files over to this window. The
  // program's start took the channel already and handed it to the window; a window built
  // without it opens its own.
  SingleInstance* channel = w.findChild<SingleInstance*>(QString(), Qt::FindDirectChildrenOnly);
  const bool own = !channel;
  if (own) {
    channel = new SingleInstance(&w);
    channel->setObjectName(QStringLiteral("SessionHandOver"));
  }
  // A new board waits while a modal window is open: the window (the web export's dialog, the
  // options, a question) works on the board it was opened over. Opening lets events through,
  // so a hand-over arriving meanwhile waits for the opening to end as well.
  auto opening = std::make_shared<bool>(false);
  channel->setReadyCheck([opening] { return !*opening && !QApplication::activeModalWidget(); });
  QObject::connect(channel, &SingleInstance::pathsReceived, &w, [&w, opening](const QStringList& paths) {
    struct Opening {
      bool& on;
      explicit Opening(bool& b) : on(b) { on = true; }
      ~Opening() { on = false; }
    } during(*opening);
    session::OpenSessions(&sessionHostOf(w), paths);
    w.raise();
    keysback::toWindow(&w);
  });
  if (own && !channel->listen())
    WriteLog(QStringLiteral("Session hand-over channel could not be opened: ") + SingleInstance::channelName());
}

}  // namespace kv
