/*
 * Finds the program and user folders, caching each one in a file-level string after its first
 * lookup, and matches file names without regard to case, one component at a time. resetForTests
 * clears the caches so that changed environment variables take effect.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace kv::folders {
namespace {
// Empty until found; later calls return a non-empty value as it is.
QString g_app;
QString g_user;

QString withSlash(QString p) {
  if (!p.endsWith(u'/')) p += u'/';
  return p;
}

QString envOr(const char* name, const QString& fallback) {
  QString v = qEnvironmentVariable(name);
  return v.isEmpty() ? fallback : v;
}
}  // namespace

QString appFolder() {
  if (!g_app.isEmpty()) return g_app;
  QString env = qEnvironmentVariable("KALVENTO_HOME");
  if (!env.isEmpty()) {
    g_app = withSlash(QDir(env).absolutePath());
    return g_app;
  }
  QString bin = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  // The installed data folder, by the path from the program's folder that the build works out
  // from the configured folders ("../share/kalvento", "../share/games/kalvento" ...).
  const QStringList candidates = {bin + QStringLiteral("/" KV_DATA_DIR), bin + QStringLiteral("/data")};
  for (const QString& c : candidates) {
    if (QFileInfo(c).isDir()) {
      // canonicalPath resolves the build-derived "../" into a plain path.
      g_app = withSlash(QDir(c).canonicalPath());
      return g_app;
    }
  }
  // When neither candidate exists, the data/ path is still cached and returned, so later reads
  // report where they looked.
  g_app = withSlash(QDir(bin + QStringLiteral("/data")).absolutePath());
  return g_app;
}

QString installedLicence(const QString& programFolder) {
  // Debian's packaging compresses the documentation's larger files: COPYING becomes COPYING.gz.
  for (const char* name : {"/COPYING", "/COPYING.gz"}) {
    const QString path = QDir::cleanPath(programFolder + QStringLiteral("/" KV_DOC_DIR) + QLatin1String(name));
    if (QFileInfo(path).isFile()) return path;
  }
  return QString();
}

QString installedLicence() {
  return installedLicence(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}

QString userFolder() {
  if (!g_user.isEmpty()) return g_user;
  QString base = envOr("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
  g_user = withSlash(base + QStringLiteral("/Kalvento"));
  // The folder is created on the first lookup only; later calls return the cached path.
  QDir().mkpath(g_user);
  return g_user;
}

QString userFile(const QString& name) { return userFolder() + name; }

QString settingsFile() {
  // Unlike the folders, this is not cached: the environment is read on each call.
  QString base = envOr("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
  return base + QStringLiteral("/Kalvento/Kalvento.conf");
}

QString resolveCaseInsensitive(const QString& path) {
  // A path that exists needs no search and is returned untouched.
  if (path.isEmpty() || QFileInfo::exists(path)) return path;
  const bool absolute = path.startsWith(u'/');
  const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
  QString current = absolute ? QStringLiteral("/") : QString();
  for (int i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    QString candidate = current + part;
    if (!QFileInfo::exists(candidate)) {
      // A relative path is listed from the current folder, but the result stays relative.
      QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
      QString found;
      const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
      for (const QString& e : entries) {
        // Where several entries differ only in case, the first match in the listing wins.
        if (e.compare(part, Qt::CaseInsensitive) == 0) {
          found = e;
          break;
        }
      }
      // A single component with no match gives back the original path, not a partly resolved one.
      if (found.isEmpty()) return path;
      candidate = current + found;
    }
    // For example, "text/haupt.txt" with "Text/Haupt.Txt" on disk: "Text" is found, then
    // "Haupt.Txt", giving "Text/Haupt.Txt".
    current = (i + 1 < parts.size()) ? candidate + u'/' : candidate;
  }
  return current;
}

QString dataFile(const QString& relative) { return resolveCaseInsensitive(appFolder() + relative); }

QString dialogStartFolder(const QString& lastUsed) {
  const QFileInfo last(lastUsed);
  if (!lastUsed.trimmed().isEmpty() && last.isDir()) {
    const QString dir = QDir(last.absoluteFilePath()).canonicalPath() + u'/';
    const QString program = QDir(appFolder()).canonicalPath() + u'/';
    // The trailing slashes keep a sibling such as "/opt/kalvento2/" from counting as inside
    // "/opt/kalvento/".
    if (!dir.startsWith(program)) return lastUsed;
  }
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!docs.isEmpty() && QFileInfo(docs).isDir()) return docs;
  return QDir::homePath();
}

void resetForTests() {
  g_app.clear();
  g_user.clear();
}

}  // namespace kv::folders
