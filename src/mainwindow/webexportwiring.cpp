// The web page export: menu key 1907 saves the session and opens the export dialog over the
// window.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "mainwindow/commandrows.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "session/webexport.h"

#include <QPointer>

namespace kv {

std::vector<CommandRow> webExportCommandRows(QPointer<MainWindow> pw) {
  return {commandRow(menukey::SaveSessionAsWebPage, "Sitzung speichern als Webseite", IcoWeb, [pw](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung speichern als webseite"));
    if (pw) SaveSessionAsWebpage(&sessionHostOf(*pw), *pw);
  })};
}

void wireWebExport(MainWindow& w, const Ports&) {
  RegisterCommands(w.board(), QStringLiteral("MainMenu"), webExportCommandRows(&w));
}

}  // namespace kv
