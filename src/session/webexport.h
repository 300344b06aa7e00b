#pragma once
// Menu key 1907 "Sitzung speichern als Webseite": the session is saved first (the save dialog
// asks for the file), pending events run once, and the export dialog opens modally over
// `owner`, also when the save was cancelled: it then offers the session saved or opened last.
// A save that failed ends the command there.
// Each owner's dialog is made on its first call and kept (hidden) with its values; it goes
// with its owner.
// The session is the one of `session`, whose names of the session saved or opened last the
// dialog offers.
class QWidget;

namespace kv {

class SaveAsWebDialog;
namespace session {
class SessionHost;
}

void SaveSessionAsWebpage(session::SessionHost* session, QWidget& owner);

// The dialog kept for `owner` (null before the first call).
SaveAsWebDialog* saveAsWebDialog(QWidget& owner);

}  // namespace kv
