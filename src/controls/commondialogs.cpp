/*
 * Builds the file, colour and print questions as PromptRequest values, hands them to prompts().ask
 * and turns each PromptAnswer back into an optional result, so every dialog goes through the
 * prompt service. askOpenFile, askSaveFile and askOpenFiles share askFiles, which checks lengths,
 * derives the dialog flags and turns the "|" filter list into Qt name filters. askPrinterSettings
 * copies the answer onto the caller's printer when the dialog worked on a different one.
 * openHelpPage looks for a local HTML page and opens it through a replaceable UrlOpener held in a
 * function-local static, which setHelpUrlOpener overwrites.
 */
#include "controls/commondialogs.h"

#include "controls/syscolor.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/prompts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QUrl>

namespace kv {

namespace {
constexpr int ErrInvalidArgument = 5;
// The longest file name a single-file question accepts; MultiBuffer is the limit when several
// files may be chosen.
constexpr int SmallBuffer = 260;
constexpr int MultiBuffer = 8192;

UrlOpener desktopOpener() {
  return [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}
// The opener is created on first use and starts as the desktop opener; setHelpUrlOpener assigns
// through this reference, so openHelpPage always calls the current one.
UrlOpener& urlOpener() {
  static UrlOpener opener = desktopOpener();
  return opener;
}

QString source() { return errorSource(QStringLiteral(".cCommonDialog")); }

// Qt name filters ("Description (patterns)") made from a "|" filter list; ":" separates like
// "|", so the pairs shown match the numbers a filter index counts.
QStringList qtNameFilters(const QString& filter) {
  QString list = filter;
  list.replace(u':', u'|');
  const QStringList parts = list.split(u'|');
  QStringList out;
  // The parts are walked in pairs, and an odd last part without a pattern is dropped. Example:
  // "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)" and "All (*.*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i].trimmed();
    QString pattern = parts[i + 1].trimmed();
    pattern.replace(u';', u' ');
    // "Text (*.txt)" already shows its pattern: Qt reads the patterns from the last brackets.
    if (desc.endsWith(u')')) {
      const qsizetype open = desc.lastIndexOf(u'(');
      // A description that starts with its bracket, such as "(*.txt)", has open == 0 and is kept
      // whole.
      if (open > 0) desc = desc.left(open).trimmed();
    }
    out << desc + QStringLiteral(" (") + pattern + u')';
  }
  return out;
}

// One file question through the prompt service: the chosen files, nothing when cancelled.
// The first pair of the filter list is chosen at the start.
std::optional<QStringList> askFiles(const FileQuestion& q, bool save, bool multi) {
  // Multiselect is forced into the flags for askOpenFiles even when the caller did not set it; the
  // overwrite prompt only counts for a save.
  const qint32 flags = q.flags | (multi ? qint32(cdlAllowMultiselect) : 0);
  const bool mustExist = flags & cdlFileMustExist;
  const bool overwrite = save && (flags & cdlOverwritePrompt);
  const int buffer = multi ? MultiBuffer : SmallBuffer;
  // A file name longer than the buffer (260 characters, or 8192 when several files may be chosen)
  // throws before any dialog appears, and so does a filter list over 32767 characters.
  if (q.fileName.size() > buffer)
    throw VbError(ErrInvalidArgument, QStringLiteral("Invalid procedure call or argument"), source());
  if (q.filter.size() > 32767)
    throw VbError(convert::ErrOverflow, convert::errorDescription(convert::ErrOverflow), source());

  // The flags the dialog works with come from the switches alone.
  qint32 sysFlags = 0;
  // A save always hides the read-only box and keeps only the overwrite prompt. An open keeps
  // read-only, hide-read-only and must-exist from the caller, and adds multiselect and explorer
  // for several files. Other caller flags, such as cdlPathMustExist, are not passed on.
  if (save) {
    sysFlags = cdlHideReadOnly | (overwrite ? cdlOverwritePrompt : 0);
  } else {
    if (flags & cdlReadOnly) sysFlags |= cdlReadOnly;
    if (flags & cdlHideReadOnly) sysFlags |= cdlHideReadOnly;
    if (mustExist) sysFlags |= cdlFileMustExist;
    if (multi) sysFlags |= cdlAllowMultiselect | cdlExplorer;
  }

  PromptRequest r;
  r.kind = save ? PromptKind::SaveFile : PromptKind::OpenFile;
  r.title = q.title;
  r.parent = q.owner;
  const QStringList nameFilters = qtNameFilters(q.filter);
  // The filters are sent both as one ";;"-joined string and as a list, and filterIndex 1 selects
  // the first pair.
  r.args.insert(QStringLiteral("filter"), nameFilters.join(QStringLiteral(";;")));
  r.args.insert(QStringLiteral("filters"), nameFilters);
  r.args.insert(QStringLiteral("filterIndex"), 1);
  r.args.insert(QStringLiteral("initialDir"), q.startFolder);
  r.args.insert(QStringLiteral("fileName"), q.fileName);
  r.args.insert(QStringLiteral("flags"), sysFlags);
  r.args.insert(QStringLiteral("multi"), multi);
  r.args.insert(QStringLiteral("fileMustExist"), mustExist);
  r.args.insert(QStringLiteral("overwritePrompt"), overwrite);
  r.args.insert(QStringLiteral("defaultExt"), q.defaultExt);
  const PromptAnswer a = prompts().ask(r);
  // A cancel, an empty file list and an empty first name all count as no answer.
  if (a.cancelled || a.files.isEmpty() || a.files.first().isEmpty()) return std::nullopt;
  if (!multi || a.files.size() == 1) return QStringList{a.files.first()};
  // Several files are named from the first one's folder.
  const QString dir = QFileInfo(a.files.first()).absolutePath();
  const QDir d(dir);
  QStringList paths;
  for (const QString& f : a.files) paths << dir + u'/' + d.relativeFilePath(f);
  return paths;
}
}  // namespace

std::optional<QString> askOpenFile(const FileQuestion& q) {
  const auto files = askFiles(q, false, false);
  return files ? std::optional<QString>(files->first()) : std::nullopt;
}

std::optional<QString> askSaveFile(const FileQuestion& q) {
  const auto files = askFiles(q, true, false);
  return files ? std::optional<QString>(files->first()) : std::nullopt;
}

std::optional<QStringList> askOpenFiles(const FileQuestion& q) { return askFiles(q, false, true); }

std::optional<quint32> askColor(quint32 start, QWidget* owner) {
  PromptRequest r;
  r.kind = PromptKind::ChooseColor;
  r.parent = owner;
  // The start colour goes through translateColor, and a map answer (the widget handler's) or a
  // plain number are both read as int and returned as quint32.
  r.args.insert(QStringLiteral("color"), translateColor(qint32(start)));
  r.args.insert(QStringLiteral("anyColor"), true);
  r.args.insert(QStringLiteral("fullOpen"), true);
  r.args.insert(QStringLiteral("preventFullOpen"), false);
  // The custom colours start as the system colours.
  QVariantList custom;
  // The sixteen custom colour slots are filled from sysColor(0) to sysColor(15).
  for (int i = 0; i < 16; ++i) custom << sysColor(i);
  r.args.insert(QStringLiteral("customColors"), custom);
  const PromptAnswer a = prompts().ask(r);
  if (a.cancelled || !a.value.isValid()) return std::nullopt;
  if (a.value.typeId() == QMetaType::QVariantMap)
    return quint32(a.value.toMap().value(QStringLiteral("color")).toInt());
  return quint32(a.value.toInt());
}

bool askPrinterSettings(QPrinter* printer, QWidget* owner) {
  PromptRequest r;
  r.kind = PromptKind::Print;
  r.parent = owner;
  r.args.insert(QStringLiteral("flags"), 0);
  r.args.insert(QStringLiteral("fromPage"), 0);
  r.args.insert(QStringLiteral("toPage"), 0);
  r.args.insert(QStringLiteral("copies"), 0);
  r.args.insert(QStringLiteral("disablePageNumbers"), true);
  r.args.insert(QStringLiteral("disableSelection"), false);
  r.args.insert(QStringLiteral("showPrintToFile"), true);
  r.args.insert(QStringLiteral("disablePrintToFile"), false);
  r.args.insert(QStringLiteral("collate"), false);
  // The printer is sent as a void* so that a handler can change it in place. All page and copy
  // numbers start at zero, and page numbers are disabled.
  if (printer) r.args.insert(QStringLiteral("printer"), QVariant::fromValue<void*>(printer));
  const PromptAnswer a = prompts().ask(r);
  if (a.cancelled || !a.value.isValid()) return false;
  const QVariantMap m = a.value.toMap();
  // If the answer names the same printer, the dialog has already changed it. Otherwise the copies
  // (at least 1), the orientation (2 meaning landscape) and the page size id are copied across.
  if (printer && m.value(QStringLiteral("printer")).value<void*>() != printer) {
    // The dialog worked on a printer of its own: carry the choices over, one at a time.
    printer->setCopyCount(qMax(1, m.value(QStringLiteral("copies")).toInt()));
    if (m.contains(QStringLiteral("orientation")))
      printer->setPageOrientation(m.value(QStringLiteral("orientation")).toInt() == 2 ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait);
    if (m.contains(QStringLiteral("pageSize")))
      printer->setPageSize(QPageSize(QPageSize::PageSizeId(m.value(QStringLiteral("pageSize")).toInt())));
  }
  return true;
}

bool openHelpPage(const QString& helpFile) {
  const QString helpDir = folders::appFolder() + QStringLiteral("help/");
  // Backslashes become slashes first, so "doc\\app.chm" gives the base name "app";
  // completeBaseName drops only the last extension. ".html" is tried before ".htm", each through a
  // case-insensitive lookup, and index.html is the fallback.
  const QString base = QFileInfo(QString(helpFile).replace(u'\\', u'/')).completeBaseName();
  QString page;
  if (!base.isEmpty()) {
    for (const QString& ext : {QStringLiteral(".html"), QStringLiteral(".htm")}) {
      const QString p = folders::resolveCaseInsensitive(helpDir + base + ext);
      if (QFileInfo(p).isFile()) {
        page = p;
        break;
      }
    }
  }
  if (page.isEmpty()) page = folders::resolveCaseInsensitive(helpDir + QStringLiteral("index.html"));
  // The opener is called only when the page exists as a file, and its return value becomes the
  // result.
  return QFileInfo(page).isFile() && urlOpener()(QUrl::fromLocalFile(page));
}

// An empty std::function restores the desktop opener, so the opener is never left empty.
void setHelpUrlOpener(UrlOpener opener) { urlOpener() = opener ? std::move(opener) : desktopOpener(); }

}  // namespace kv
