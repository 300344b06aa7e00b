#include "mainwindow/programend.h"

#include "mainwindow/frmmain.h"
#include "platform/log.h"
#include "platform/programexit.h"

#include <QCoreApplication>
#include <QTimer>

namespace kv {

void EndOnRequest::windowShown(frmMain& w) {
  window_ = &w;
  if (wanted_) QTimer::singleShot(0, this, [this] { endNow(); });
}

void EndOnRequest::signalReceived(int signalNumber) {
  WriteLog(QStringLiteral("Event: Signal %1 received, ending").arg(signalNumber));
  wanted_ = true;
  // Before the main window shows, the start-up has nothing to lose yet and its own steps to
  // finish: the end waits for the window.
  if (window_) endNow();
}

void EndOnRequest::endNow() {
  setEndingNow();
  // Unlike quit(), which the windows may refuse, exit() ends every running loop, the open
  // boxes' ones too, and a loop begun afterwards ends at once; the main window closes after
  // the main loop, from below every box.
  QCoreApplication::exit(0);
}

void EndOnRequest::closeAfterLoop(frmMain& w) {
  if (!w.isVisible()) return;
  setEndingNow();
  w.close();
}

}  // namespace kv
