#include "finder/finderresults.h"

#include "core/columns.h"
#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>

namespace kv::finder {
namespace {

const QString kPath = QStringLiteral("Path");
const QString kExport = QStringLiteral("Export");

QString withSlash(QString folder) {
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

bool writableFolder(const QString& folder) {
  const QFileInfo fi(folder);
  return !folder.isEmpty() && fi.isDir() && fi.isWritable();
}

}  // namespace

QString joinWords(const QStringList& words) {
  QString out;
  for (const QString& w : words) out += w + QStringLiteral("\r\n");
  return out;
}

WordFileLayout WordFileLayout::fromSettings() {
  const SettingsStore& s = settings();
  WordFileLayout l;
  if (s.saveCopyWithCol())
    l.kind = Columns;
  else if (s.saveCopyWithColBl())
    l.kind = ColumnBlocks;
  l.columns = int(std::clamp<long long>(s.saveNoColumns(), 1, 4));
  l.blocks = int(std::clamp<long long>(s.saveNoBlocks(), 1, INT_MAX));
  return l;
}

bool writeWordFile(const QString& path, const QStringList& words, const WordFileLayout& layout, QString* error) {
  const QString plain = joinWords(words) + QStringLiteral("\r\n");
  if (layout.kind == WordFileLayout::OneAWord) return text::writeTextAtomic(path, plain, error);

  // The column layouts work file to file: they run on scratch copies, and the result goes to
  // the chosen file in one write, so a failure leaves an old file as it was.
  QTemporaryDir scratch;
  const QString lines = scratch.filePath(QStringLiteral("lines.txt"));
  const QString laidOut = scratch.filePath(QStringLiteral("columns.txt"));
  if (!scratch.isValid() || !text::writeTextAtomic(lines, plain, error)) {
    if (error && error->isEmpty()) *error = scratch.errorString();
    return false;
  }
  const bool ok = layout.kind == WordFileLayout::Columns
                      ? Columnize(lines, laidOut, layout.columns)
                      : ColumnizeInBlocks(lines, laidOut, layout.columns, layout.blocks);
  bool read = false;
  const QString result = ok ? text::readFile(laidOut, &read) : QString();
  if (!ok || !read) {
    if (error) *error = QStringLiteral("Die Wörter konnten nicht in Spalten gesetzt werden.");
    return false;
  }
  return text::writeTextAtomic(path, result, error);
}

QString exportStartFolder() {
  // A remembered folder the learner can no longer write to is passed over; the rest of the
  // choice is the one every file dialog of the program makes.
  const QString remembered = settingsarea::get(kPath, kExport);
  return withSlash(folders::dialogStartFolder(writableFolder(remembered) ? remembered : QString()));
}

bool rememberExportFolder(const QString& file) {
  return settingsarea::save(kPath, kExport, withSlash(QFileInfo(file).absolutePath()));
}

}  // namespace kv::finder
