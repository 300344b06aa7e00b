// The web page export: menu key 1907 saves the session and opens the export dialog over the
// window.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/commandrows.h"
#include "mainwindow/wiring.h"
#include "session/webexport.h"

#include <QPointer>

namespace kv {

std::vector<CommandRow> webExportCommandRows(QPointer<frmMain> pw) {
  CommandRow r;
  r.key = QLatin1String(menukey::SaveSessionAsWebPage);
  r.caption = QStringLiteral("Sitzung speichern als Webseite");
  r.icon = IcoWeb;
  r.run = [pw](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung speichern als webseite"));
    if (pw) SaveSessionAsWebpage(&sessionHostOf(*pw), pw);
  };
  return {r};
}

void wireWebExport(frmMain& w, const Ports&) { RegisterCommands(w.board(), QStringLiteral("MainMenu"), webExportCommandRows(&w)); }

}  // namespace kv
