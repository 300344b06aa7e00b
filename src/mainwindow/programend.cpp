#include "mainwindow/programend.h"

#include "core/corestate.h"
#include "core/settingsstore.h"
#include "mainwindow/mainwindow.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "stemgame/stemgamedialog.h"

#include <QApplication>
#include <QByteArray>
#include <QColorDialog>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace kv {

void EndOnRequest::signalReceived(int signalNumber) {
  noteEndReason(QStringLiteral("Event: Signal %1 received, ending").arg(signalNumber));
  // Before the main window shows there is no board yet that the end could lose, and a box
  // of the start-up (a file that cannot be read) may be waiting for an answer: the end comes
  // at once there too, and the start-up's remaining steps never run.
  endNow();
}

void EndOnRequest::endNow() {
  setEndingNow();
  // Unlike quit(), which the windows may refuse, exit() ends every running loop, the open
  // boxes' ones too, and a loop begun afterwards ends at once; the main window closes after
  // the main loop, from below every box.
  QCoreApplication::exit(0);
  // The desktop's own file and colour dialogs (GTK's, with QT_QPA_PLATFORMTHEME=gtk3) wait in
  // a loop of the desktop's, which exit() does not reach: they close, and answer as closed.
  for (QWidget* window : QApplication::topLevelWidgets())
    if ((qobject_cast<QFileDialog*>(window) || qobject_cast<QColorDialog*>(window)) && window->isVisible())
      static_cast<QDialog*>(window)->reject();
}

void EndOnRequest::windowDestroyed(const QString& boxTitle) {
  noteEndReason(boxTitle.isNull() ? QStringLiteral("Event: Main window destroyed from outside, ending")
                                  : QStringLiteral("Event: Box \"%1\" destroyed from outside, ending").arg(boxTitle));
  keepBackupAtEnd();
  endNow();
}

namespace {
// The X protocol's DestroyNotify as it comes off the wire (event code 17): the code, a spare
// byte, the sequence number, then the window told and the window destroyed.
struct DestroyNotify {
  quint8 code;
  quint8 unused;
  quint16 sequence;
  quint32 event;
  quint32 window;
};
constexpr quint8 kDestroyNotify = 17;
}  // namespace

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (heard_ || !message || eventType != "xcb_generic_event_t") return false;
  const auto* e = static_cast<const DestroyNotify*>(message);
  // The top bit marks an event another client sent.
  if ((e->code & 0x7F) != kDestroyNotify) return false;
  // A window Qt destroys itself leaves its widget first (or goes with it): a widget that still
  // holds the window destroyed lost it from outside.
  QWidget* window = QWidget::find(WId(e->window));
  if (!window || !window->isWindow() || window->internalWinId() != WId(e->window)) return false;
  MainWindow* main = window_ ? window_() : nullptr;
  if (window == main || window->isModal()) {
    heard_ = true;
    end_.windowDestroyed(window == main ? QString() : window->windowTitle());
    return false;
  }
  closeLostWindow(window);
  return false;
}

void WindowDestroyedWatch::closeLostWindow(QWidget* window) {
  // Hidden already, it has closed.
  if (!window->isVisible()) return;
  WriteLog(QStringLiteral("Event: Window \"%1\" destroyed from outside, closing").arg(window->windowTitle()));
  // Once the display's event has been handled, not from inside Qt's reading of it.
  QTimer::singleShot(0, window, [window] { window->close(); });
}

void EndOnRequest::closeAfterLoop(MainWindow& w) {
  if (!w.isVisible()) return;
  setEndingNow();
  w.close();
}

void EndOnRequest::displayLost(int code) {
  noteEndReason(QStringLiteral("Event: Display connection lost, ending"));
  setEndingNow();
  keepBackupAtEnd();
  // The text box's document and the files are still there when the display is not.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* sarnol = qobject_cast<stemgame::StemGameDialog*>(window)) sarnol->keepChangedText();
  QString line = QStringLiteral("Kalvento: Die Verbindung zum Bildschirm ist abgebrochen. Kalvento wird beendet.");
  if (SettingsStore::storedSet(Setting::UseBackup) && QFile::exists(BackupFilePath()))
    line += QStringLiteral(
        " Die Sicherungsdatei bleibt erhalten: Beim nächsten Start kannst du die Sitzung wiederherstellen.");
  std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  writeEndOfLog();
  programExit().exitWithoutCleanUp(code);
}

}  // namespace kv
