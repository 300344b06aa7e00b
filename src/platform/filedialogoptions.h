#pragma once
// Which file dialog a question gets: the desktop's, or Qt's own.
#include <QFileDialog>

namespace kv {

// GTK's save dialog (the desktop's under QT_QPA_PLATFORMTHEME=gtk3) drops a Return typed soon
// after the name, while it still completes what was typed: a child's first Return would save
// nothing. So where a name is typed, Qt's own dialog takes it, which answers the first Return;
// opening keeps the desktop's dialog.
inline QFileDialog::Options fileDialogOptions(bool save) {
  return save ? QFileDialog::Options(QFileDialog::DontUseNativeDialog) : QFileDialog::Options();
}

}  // namespace kv
