#include "controls/textsavedialog.h"

#include "controls/ccommondialog.h"
#include "controls/vberror.h"
#include "platform/log.h"
#include "platform/vb.h"

#include <QFileInfo>

namespace kv {

QString askTextFileToSave(const QString& title, QWidget* parent, qint32 flags, const QString& startFolder,
                          const log::Scope& scope) {
  QString file;
  {
    cCommonDialog dlg;
    dlg.setDialogTitle(title);
    dlg.setCancelError(true);
    dlg.setHwnd(parent);
    dlg.setFlags(flags);
    dlg.setInitDir(startFolder);
    dlg.setFilter(QStringLiteral("Textdateien (*.txt)|*.txt"));
    dlg.setFilterIndex(1);
    dlg.setDefaultExt(QStringLiteral("*.txt"));
    try {
      dlg.ShowSave();
    } catch (const VbError& e) {
      if (e.number() != vb::ErrUserCancel) scope.error(e.number(), e.description(), 0);
      return QString();
    }
    file = dlg.Filename();
  }
  if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".txt");
  return file;
}

}  // namespace kv
