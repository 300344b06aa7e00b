// The web page export: menu key 1907 saves the session and opens the export dialog over the
// window.
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "session/webexport.h"

#include <QPointer>

namespace kv {

void wireWebExport(frmMain& w, const Ports&) {
  QPointer<frmMain> pw(&w);
  RegisterMenuCommand(QStringLiteral("MainMenu"), QLatin1String(menukey::SaveSessionAsWebPage), [pw](CommandContext&) {
    LogPressLine(QStringLiteral("Main-menu: Sitzung speichern als webseite"));
    if (pw) SaveSessionAsWebpage(&sessionHostOf(*pw), pw);
  });
}

}  // namespace kv
