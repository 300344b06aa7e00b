#include "session/webexport.h"

#include "platform/programexit.h"
#include "session/saveaswebdialog.h"
#include "session/sessionio.h"

#include <QWidget>

namespace kv {

SaveAsWebDialog* saveAsWebDialog(QWidget& owner) {
  return owner.findChild<SaveAsWebDialog*>(QString(), Qt::FindDirectChildrenOnly);
}

void SaveSessionAsWebpage(session::SessionHost* session, QWidget& owner) {
  // A session that could not be written has been reported: a page made now would come from
  // the session saved before and land beside that one, as if this save had worked.
  // Without a session host nothing can be saved: that counts as a failed save.
  if (!session || session::saveSession(session, QString()) == session::SaveOutcome::Failed) return;
  // The program began to end unasked during the save: no window opens any more.
  if (endingNow()) return;
  SaveAsWebDialog* d = saveAsWebDialog(owner);
  if (!d) d = new SaveAsWebDialog(&owner);
  const session::SessionState& st = session->sessionState();
  d->Display(st.SessionFileName, st.WebPageFileName);
}

}  // namespace kv
