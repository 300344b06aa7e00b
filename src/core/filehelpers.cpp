#include "core/filehelpers.h"

#include "platform/convert.h"
#include "platform/log.h"

#include <QFile>
#include <QFileInfo>

namespace kv {

bool FileExists(const QString& name) {
  if (name.trimmed().isEmpty()) return false;
  const QFileInfo fi(name);
  return fi.exists() && fi.isFile() && !fi.isHidden();
}

bool KillFile(const QString& path) {
  const QFileInfo fi(path);
  if (!(fi.exists() && fi.isFile() && !fi.isHidden())) return false;
  QFile f(path);
  if (f.remove()) return true;
  const int number = f.error() == QFileDevice::RemoveError ? convert::ErrPermissionDenied : convert::ErrPathNotFound;
  // The pieces are joined without blanks, as existing logs show them.
  log::shortError(number, convert::errorDescription(number),
                  QStringLiteral(")") + log::Scope("KillFile", "Module modMain").tail().mid(1) + path +
                      QStringLiteral(" could not be deleted"));
  return false;
}

QString GetOnlyFileName(const QString& path) {
  const int cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return cut < 0 ? path : path.mid(cut + 1);
}

void AddToRecentDocs(const QString& path) {
  // Nothing reads the list back; the lookup is kept so a missing file changes nothing.
  (void)QFileInfo::exists(path);
}

}  // namespace kv
