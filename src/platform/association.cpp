/*
 * Registers and removes a per-user file type association the freedesktop way.
 * CreateFileAssociation checks the identifier, extension and program path, then takes every path
 * from associationNames. It writes the icon, a MIME package and a desktop entry, makes the entry
 * the type's default in mimeapps.list, and finally runs the database tools. RemoveFileAssociation
 * uses the same names to delete the marked files and the icon, drop our id from mimeapps.list, and
 * refresh the databases only if a marked file was there. installedAssociation and
 * ownAssociationPresent tell callers whether a system-wide entry or the per-user one already
 * covers the type.
 */
#include "platform/association.h"

#include "platform/textcodec.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kv {
namespace {

// Files we write carry this mark; removal deletes nothing without it.
const QString kMark = QStringLiteral("X-Kalvento-Association");
// Removal of the MIME package looks for this whole comment line, not for the bare mark alone.
const QString kXmlMark = QStringLiteral("<!-- X-Kalvento-Association -->");
// The icon is scaled to this size and stored in the hicolor folder named after it, e.g.
// ".../icons/hicolor/128x128/mimetypes/".
constexpr int kIconSize = 128;

// The XDG default applies when the variable is unset or empty; cleanPath drops a trailing slash,
// so the "/mime" and "/applications" joined on later give single slashes.
QString dataHome() {
  const QString env = qEnvironmentVariable("XDG_DATA_HOME");
  return QDir::cleanPath(env.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : env);
}

QString configHome() {
  const QString env = qEnvironmentVariable("XDG_CONFIG_HOME");
  return QDir::cleanPath(env.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : env);
}

// Identifiers become file and type names: only letters, digits, "-" and "_" may reach them.
bool usableId(const QString& id) {
  // Anchored at both ends and requiring at least one character, so an empty identifier or one with
  // a blank, dot or slash fails.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]+$"));
  return re.match(id).hasMatch();
}

bool usableExtension(const QString& ext) {
  // The extension must start with a dot followed by at least one allowed character: ".tvq" passes,
  // "tvq" and "." fail.
  static const QRegularExpression re(QStringLiteral("^\\.[A-Za-z0-9_-]+$"));
  return re.match(ext).hasMatch();
}

// Escapes &, <, > and quotes so the description can stand as the text of the comment element.
QString xmlEscaped(const QString& s) { return s.toHtmlEscaped(); }

// A desktop entry string value may not hold a line break; a description that had one is
// folded onto one line.
QString oneLine(const QString& s) {
  QString r = s;
  // Each run of CR, LF and tabs becomes one blank: "a\r\n\tb" gives "a b".
  r.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
  // Desktop entry string values read "\\" as one backslash, so each backslash is doubled to
  // survive.
  return r.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

QString iconFile(const AssociationNames& n) {
  return dataHome() + QStringLiteral("/icons/hicolor/%1x%1/mimetypes/").arg(kIconSize) + n.iconName +
         QStringLiteral(".png");
}

// Runs a database tool with its arguments (no shell). A tool that is not installed is passed
// over; one that fails is reported.
bool runTool(const QString& tool, const QStringList& args, QString* error) {
  // An empty result means the tool is not on PATH, which counts as success.
  const QString exe = QStandardPaths::findExecutable(tool);
  if (exe.isEmpty()) return true;
  QProcess p;
  // Merged channels let readAll at the end return both standard output and error for the message.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(exe, args);
  if (!p.waitForStarted(10000)) {
    if (error) *error = tool + QStringLiteral(": ") + p.errorString();
    return false;
  }
  // A tool still running after 60 s is killed and given one second to be reaped before the timeout
  // is reported.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished(1000);
    if (error) *error = tool + QStringLiteral(": keine Antwort");
    return false;
  }
  // A crash or a non-zero exit code is a failure whose message is the tool's trimmed output.
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    if (error) *error = tool + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()).trimmed();
    return false;
  }
  return true;
}

bool updateDatabases(QString* error) {
  bool ok = true;
  QString e;
  const QString mimeDir = dataHome() + QStringLiteral("/mime");
  // The MIME database is rebuilt only when a packages folder exists. Both tools run even if the
  // first fails, and `error` keeps the first failure's message.
  if (QFileInfo(mimeDir + QStringLiteral("/packages")).isDir() &&
      !runTool(QStringLiteral("update-mime-database"), {mimeDir}, &e)) {
    ok = false;
    if (error) *error = e;
  }
  const QString appDir = dataHome() + QStringLiteral("/applications");
  if (QFileInfo(appDir).isDir() && !runTool(QStringLiteral("update-desktop-database"), {appDir}, &e)) {
    if (ok && error) *error = e;
    ok = false;
  }
  return ok;
}

bool fileHasMark(const QString& path, const QString& mark) {
  bool ok = false;
  // A file that cannot be read counts as unmarked, so it is never deleted as ours.
  const QString text = text::readFileAsWritten(path, &ok);
  return ok && text.contains(mark);
}

// Deletes `path` when it exists and is ours. A foreign file of the same name stays.
bool removeOurs(const QString& path, const QString& mark, QString* error) {
  // A missing or unmarked file means there is nothing of ours to delete, which is success.
  if (!QFileInfo::exists(path) || !fileHasMark(path, mark)) return true;
  QFile f(path);
  if (f.remove()) return true;
  if (error) *error = path + QStringLiteral(": ") + f.errorString();
  return false;
}

// mimeapps.list: the keys of one section are MIME types whose values are ";"-separated
// lists of desktop ids. `add` puts ours first (the default) or drops it; every other line,
// section and id stays as it was.
QString editMimeApps(const QString& text, const QString& section, const QString& mimeType, const QString& desktopId,
                     bool add) {
  // Empty text yields no lines rather than one blank line, so a new file starts directly with the
  // section header.
  QStringList lines = text.isEmpty() ? QStringList() : text::splitLines(text);
  const QString header = QLatin1Char('[') + section + QLatin1Char(']');
  int start = -1;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].trimmed() == header) {
      start = i;
      break;
    }
  // If the section is missing, removal has nothing to do. Adding appends a blank separator line
  // unless the text already ends with one, then the header and "type=id;".
  if (start < 0) {
    if (!add) return text;
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
    lines << header << mimeType + QLatin1Char('=') + desktopId + QLatin1Char(';');
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
  }
  int end = start + 1;
  while (end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('['))) ++end;
  int found = -1;
  for (int i = start + 1; i < end; ++i) {
    // eq > 0 passes over lines without "=" and lines that begin with it.
    const int eq = int(lines[i].indexOf(QLatin1Char('=')));
    if (eq > 0 && lines[i].left(eq).trimmed() == mimeType) {
      found = i;
      break;
    }
  }
  if (found < 0) {
    if (!add) return text;
    // After the section's last entry, before any blank lines that close it.
    int at = end;
    while (at > start + 1 && lines[at - 1].trimmed().isEmpty()) --at;
    lines.insert(at, mimeType + QLatin1Char('=') + desktopId + QLatin1Char(';'));
  } else {
    const int eq = int(lines[found].indexOf(QLatin1Char('=')));
    // Example: "t=a.desktop; ours.desktop;b.desktop" with add gives ids [a, ours, b], then [a, b],
    // then "t=ours.desktop;a.desktop;b.desktop;". Removing from "t=ours.desktop;" leaves no ids
    // and deletes the line.
    QStringList ids = lines[found].mid(eq + 1).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& id : ids) id = id.trimmed();
    // removeAll also drops repeated copies of our id, so it appears at most once afterwards.
    ids.removeAll(desktopId);
    if (add) ids.prepend(desktopId);
    if (ids.isEmpty())
      lines.removeAt(found);
    else
      lines[found] = mimeType + QLatin1Char('=') + ids.join(QLatin1Char(';')) + QLatin1Char(';');
  }
  // The result is always the lines joined by "\n" with one final newline.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool updateMimeApps(const AssociationNames& n, bool add, QString* error) {
  bool ok = true;
  QString text;
  // A missing file is created only when adding; removing from a missing file is success.
  if (QFileInfo::exists(n.mimeAppsFile)) {
    text = text::readFileAsWritten(n.mimeAppsFile, &ok);
    if (!ok) {
      if (error) *error = n.mimeAppsFile + QStringLiteral(": nicht lesbar");
      return false;
    }
  } else if (!add) {
    return true;
  }
  QString edited = editMimeApps(text, QStringLiteral("Default Applications"), n.mimeType, n.desktopId, add);
  // Both sections are edited: "Default Applications" makes ours the default, and "Added
  // Associations" lists it among the programs for the type.
  edited = editMimeApps(edited, QStringLiteral("Added Associations"), n.mimeType, n.desktopId, add);
  // Unchanged text is not written, so repeated registering or removing leaves the file alone.
  if (edited == text) return true;
  QString e;
  if (text::writeTextAtomic(n.mimeAppsFile, edited, &e)) return true;
  if (error) *error = n.mimeAppsFile + QStringLiteral(": ") + e;
  return false;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
  QString e;
  // mkpath also succeeds when the folders already exist.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    if (error) *error = QFileInfo(path).absolutePath() + QStringLiteral(": Ordner kann nicht angelegt werden");
    return false;
  }
  if (text::writeFileAtomic(path, bytes, &e)) return true;
  if (error) *error = path + QStringLiteral(": ") + e;
  return false;
}

}  // namespace

// An unusable identifier leaves every field empty. Otherwise it is lower-cased: "MyGame" gives
// "application/x-mygame" and the icon name "application-x-mygame".
AssociationNames associationNames(const QString& progId) {
  AssociationNames n;
  if (!usableId(progId)) return n;
  const QString id = text::lcase(progId);
  n.mimeType = QStringLiteral("application/x-") + id;
  n.mimeFile = dataHome() + QStringLiteral("/mime/packages/kalvento-") + id + QStringLiteral(".xml");
  n.desktopId = QStringLiteral("kalvento-") + id + QStringLiteral(".desktop");
  n.desktopFile = dataHome() + QStringLiteral("/applications/") + n.desktopId;
  n.iconName = QStringLiteral("application-x-") + id;
  n.mimeAppsFile = configHome() + QStringLiteral("/mimeapps.list");
  return n;
}

// Example: program /opt/a"b. The Exec rule makes it /opt/a\"b, doubling makes it /opt/a\\"b, and
// with empty args the result is "/opt/a\\"b" %f.
QString desktopExec(const QString& program, const QString& args) {
  // Quoting rule of the Exec key first (a backslash before " ` $ \), then the string rule
  // that doubles every backslash once more; "%" is the field-code sign and is doubled.
  QString quoted;
  for (QChar c : program) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += QLatin1Char('\\');
    quoted += c;
  }
  // The order matters: this second pass also doubles the backslashes the first pass added.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
  const QString tail = args.trimmed().isEmpty() ? QStringLiteral("%f") : args.trimmed();
  // The desktop looks for the first word of the command as a file before it expands "%%":
  // a program whose path holds a "%" is started through env, which gets the path expanded.
  const QString start = program.contains(QLatin1Char('%')) ? QStringLiteral("env ") : QString();
  return start + QLatin1Char('"') + quoted + QStringLiteral("\" ") + tail;
}

bool programPathWritable(const QString& program) {
  // Empty paths and any control character, including NUL and DEL, are rejected.
  if (program.isEmpty() || program.contains(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")))) return false;
  // A name that is not valid UTF-8 comes back from the system with replacement characters,
  // and a desktop entry holds UTF-8 only: what would be written names no file.
  return !program.contains(QChar::ReplacementCharacter) || QFileInfo::exists(program);
}

QString installedAssociation(const QString& mimeType, const QString& program) {
  if (mimeType.isEmpty()) return {};
  const QString exe = program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
  // The executable's folder must be named "bin": /usr/bin/prog gives share = /usr/share, while a
  // build folder gives "".
  const QFileInfo bin(QFileInfo(exe).absolutePath());
  if (bin.fileName() != QLatin1String("bin")) return {};
  const QString share = QDir::cleanPath(bin.absoluteFilePath() + QStringLiteral("/../share"));
  const QString id = QString::fromLatin1(kDesktopAppId);
  const QString entry = share + QStringLiteral("/applications/") + id + QStringLiteral(".desktop");
  // The type's package must also be installed under share/mime/packages as <id>.xml.
  if (!QFileInfo::exists(share + QStringLiteral("/mime/packages/") + id + QStringLiteral(".xml"))) return {};
  bool ok = false;
  const QStringList lines = text::splitLines(text::readFileAsWritten(entry, &ok));
  if (!ok) return {};
  bool claims = false;
  for (const QString& line : lines)
    if (line.startsWith(QLatin1String("MimeType=")) &&
        line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(mimeType))
      claims = true;
  if (!claims) return {};
  // The folders the desktop looks in: the user's, then XDG_DATA_DIRS (with its default).
  QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
  QStringList searched{dataHome()};
  for (const QString& d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) searched << QDir::cleanPath(d);
  // Comparing canonical paths also matches a search folder reached through a symlink or written
  // differently. An empty canonical path means share does not exist, and then only the textual
  // comparison applies.
  const QString canonical = QFileInfo(share).canonicalFilePath();
  for (const QString& d : searched)
    if (d == share || (!canonical.isEmpty() && QFileInfo(d).canonicalFilePath() == canonical)) return entry;
  return {};
}

bool ownAssociationPresent(const QString& progId) {
  const AssociationNames n = associationNames(progId);
  // An unusable identifier gives an empty desktopFile, and therefore false.
  return !n.desktopFile.isEmpty() && QFileInfo::exists(n.desktopFile) && fileHasMark(n.desktopFile, kMark);
}

bool CreateFileAssociation(const QString& progId, const QString& extension, const QString& description,
                           const QString& iconPath, const QString& commandArgs, QString* error,
                           const QString& program) {
  // An empty identifier means nothing to register and is success; a non-empty but unusable one is
  // an error.
  if (progId.isEmpty()) return true;
  if (!usableId(progId) || !usableExtension(extension)) {
    if (error) *error = QStringLiteral("Ungültiger Name: ") + progId + QLatin1Char(' ') + extension;
    return false;
  }
  const AssociationNames n = associationNames(progId);
  const QString exe = program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
  if (!programPathWritable(exe)) {
    if (error)
      *error = QStringLiteral(
                   "Der Pfad von Kalvento enthält Zeichen, die sich nicht in die Verknüpfung "
                   "schreiben lassen:\r\n") +
               text::oneLine(exe) +
               QStringLiteral(
                   "\r\nKopiere Kalvento in einen Ordner mit einem einfachen Namen und versuche es dort noch einmal.");
    return false;
  }

  // The icon goes into the user's icon theme under the type's icon name.
  QString iconWritten;
  if (!iconPath.isEmpty()) {
    QImage icon(iconPath);
    if (!icon.isNull()) {
      // Scaling keeps the aspect ratio, so a 256×128 picture becomes 128×64. A picture that does
      // not load is passed over, and no icon element or Icon key is written.
      if (icon.width() != kIconSize || icon.height() != kIconSize)
        icon = icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      const QString target = iconFile(n);
      QByteArray png;
      QBuffer buf(&png);
      buf.open(QIODevice::WriteOnly);
      // The PNG is encoded in memory so the icon file also goes through the atomic write.
      icon.save(&buf, "PNG");
      if (!writeFile(target, png, error)) return false;
      iconWritten = target;
    }
  }

  // The glob is lower-cased: ".TVQ" gives "*.tvq".
  const QString glob = QLatin1Char('*') + text::lcase(extension);
  QString xml;
  xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  xml += kXmlMark + QLatin1Char('\n');
  xml += QStringLiteral("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
  xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(n.mimeType);
  xml += QStringLiteral("    <comment>%1</comment>\n").arg(xmlEscaped(description));
  xml += QStringLiteral("    <sub-class-of type=\"text/plain\"/>\n");
  if (!iconWritten.isEmpty()) xml += QStringLiteral("    <icon name=\"%1\"/>\n").arg(n.iconName);
  xml += QStringLiteral("    <glob pattern=\"%1\"/>\n").arg(glob);
  xml += QStringLiteral("  </mime-type>\n</mime-info>\n");
  if (!writeFile(n.mimeFile, text::encode(xml), error)) return false;

  QString desktop;
  desktop += QStringLiteral("[Desktop Entry]\n");
  desktop += QStringLiteral("Type=Application\n");
  desktop += QStringLiteral("Name=Kalvento\n");
  desktop += QStringLiteral("Comment=") + oneLine(description) + QLatin1Char('\n');
  desktop += QStringLiteral("Exec=") + desktopExec(exe, commandArgs) + QLatin1Char('\n');
  if (!iconWritten.isEmpty()) desktop += QStringLiteral("Icon=") + oneLine(iconWritten) + QLatin1Char('\n');
  desktop += QStringLiteral("MimeType=") + n.mimeType + QStringLiteral(";\n");
  desktop += QStringLiteral("Terminal=false\n");
  desktop += QStringLiteral("NoDisplay=true\n");
  // ownAssociationPresent and removal look for this key line to recognise the entry as ours.
  desktop += kMark + QStringLiteral("=true\n");
  if (!writeFile(n.desktopFile, text::encode(desktop), error)) return false;

  // mimeapps.list is edited only after the package and entry exist. An earlier failure returns at
  // once and leaves the files already written in place.
  if (!updateMimeApps(n, true, error)) return false;
  return updateDatabases(error);
}

bool RemoveFileAssociation(const QString& progId, const QString& extension, QString* error) {
  // Every name comes from progId alone, so the extension plays no part in removal.
  Q_UNUSED(extension);
  // An unusable identifier cannot have been registered, so there is nothing to remove and this is
  // success.
  if (!usableId(progId)) return true;
  const AssociationNames n = associationNames(progId);
  bool ok = true;
  QString e;
  // step records only the first failure in `error` and lets the remaining steps still run.
  auto step = [&](bool done) {
    if (!done) {
      if (ok && error) *error = e;
      ok = false;
    }
  };
  // This is checked before deleting, because afterwards the marked files are gone.
  const bool hadOurs = (QFileInfo::exists(n.mimeFile) && fileHasMark(n.mimeFile, kXmlMark)) ||
                       (QFileInfo::exists(n.desktopFile) && fileHasMark(n.desktopFile, kMark));
  step(removeOurs(n.mimeFile, kXmlMark, &e));
  step(removeOurs(n.desktopFile, kMark, &e));
  // The icon has no room for a mark; its name is ours alone (made from our type's name).
  const QString icon = iconFile(n);
  // The icon is deleted without a mark check whenever it exists.
  if (QFileInfo::exists(icon)) {
    QFile f(icon);
    if (!f.remove()) {
      e = icon + QStringLiteral(": ") + f.errorString();
      step(false);
    }
  }
  step(updateMimeApps(n, false, &e));
  // The database tools run only when a marked package or entry was found.
  if (hadOurs) step(updateDatabases(&e));
  return ok;
}

}  // namespace kv
