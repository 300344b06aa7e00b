#include "mainwindow/programend.h"

#include "core/corestate.h"
#include "core/settingsstore.h"
#include "mainwindow/mainwindow.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "stemgame/stemgamedialog.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

namespace kv {

void EndOnRequest::signalReceived(int signalNumber) {
  WriteLog(QStringLiteral("Event: Signal %1 received, ending").arg(signalNumber));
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
}

void EndOnRequest::closeAfterLoop(MainWindow& w) {
  if (!w.isVisible()) return;
  setEndingNow();
  w.close();
}

void EndOnRequest::displayLost(int code) {
  WriteLog(QStringLiteral("Event: Display connection lost, ending"));
  setEndingNow();
  // The text box's document and the files are still there when the display is not.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* sarnol = qobject_cast<stemgame::StemGameDialog*>(window)) sarnol->keepChangedText();
  QString line = QStringLiteral("Kalvento: Die Verbindung zum Bildschirm ist abgebrochen. Kalvento wird beendet.");
  if (SettingsStore::storedSet(Setting::UseBackup) && QFile::exists(BackupFilePath()))
    line += QStringLiteral(
        " Die Sicherungsdatei bleibt erhalten: Beim nächsten Start kannst du die Sitzung wiederherstellen.");
  std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  programExit().exitWithoutCleanUp(code);
}

}  // namespace kv
