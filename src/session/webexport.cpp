#include "session/webexport.h"

#include "platform/eventpump.h"
#include "session/frmsaveasweb.h"
#include "session/sessionio.h"

#include <QPointer>

namespace kv {
namespace {
QPointer<FrmSaveAsWeb>& dialog() {
  static QPointer<FrmSaveAsWeb> d;
  return d;
}
}  // namespace

FrmSaveAsWeb* saveAsWebDialog() { return dialog(); }

void SaveSessionAsWebpage(QWidget* owner) {
  session::SaveObjects(QString());
  DoEvents();
  QPointer<FrmSaveAsWeb>& d = dialog();
  if (d && d->parentWidget() != owner) delete d.data();
  if (!d) d = new FrmSaveAsWeb(owner);
  const session::SessionState& st = session::sessionState();
  d->Display(st.SessionFileName, st.WebPageFileName);
}

}  // namespace kv
