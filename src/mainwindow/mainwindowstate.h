#pragma once
// What the main window shares with the rest of the program.
#include <QPointer>
#include <functional>

namespace kv {

class frmMain;

struct MainWindowState {
  // While false, text arriving in the hand-over box opens no session file.
  bool CmdLineHandled = false;
  // The one main window.
  QPointer<frmMain> window;
};

MainWindowState& mainWindowState();

}  // namespace kv
