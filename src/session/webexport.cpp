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

void SaveSessionAsWebpage(session::SessionHost* session, QWidget* owner) {
  // A session that could not be written has been reported: a page made now would come from
  // the session saved before and land beside that one, as if this save had worked.
  // Without a session host nothing can be saved: that counts as a failed save.
  if (!session || session::saveSession(session, QString()) == session::SaveOutcome::Failed) return;
  DoEvents();
  QPointer<FrmSaveAsWeb>& d = dialog();
  if (d && d->parentWidget() != owner) delete d.data();
  if (!d) d = new FrmSaveAsWeb(owner);
  const session::SessionState& st = session->sessionState();
  d->Display(st.SessionFileName, st.WebPageFileName);
}

}  // namespace kv
