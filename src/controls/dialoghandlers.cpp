/*
 * Provides the widget handlers that installDialogHandlers registers with widgetPrompts() for open,
 * save, colour and print requests. Each handler reads its settings from PromptRequest::args under
 * the names that commondialogs.cpp writes, then runs a modal Qt dialog. On rejection it returns a
 * cancelled PromptAnswer; on acceptance the answer carries the chosen files, a QVariantMap of
 * results, or both. Colours cross as integers converted with toQColor and winColor, and the
 * printer crosses as a void* so that a caller's QPrinter is changed in place.
 */
#include "controls/dialoghandlers.h"

#include "controls/syscolor.h"
#include "platform/filedialogoptions.h"
#include "platform/prompts.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace kv::controls {
namespace {

// Qt adds the default suffix to every chosen name without a dot. An open dialog takes a name
// that exists as it was typed or chosen as it stands (a file saved without an extension), and
// adds the suffix only where the name does not exist so.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  // The suffix is also kept in suffix_, because accept() clears the default suffix and restores
  // it.
  void setSuffix(const QString& suffix) {
    suffix_ = suffix;
    setDefaultSuffix(suffix);
  }
  void accept() override {
    // In open mode the suffix is removed, the names are read as they stand, and it is restored
    // only if one of them does not exist. Example: with suffix "txt", a typed "notes" stays
    // "notes" when that file exists and becomes "notes.txt" when it does not.
    if (acceptMode() == AcceptOpen && !suffix_.isEmpty()) {
      setDefaultSuffix(QString());
      const QStringList asTyped = selectedFiles();
      const bool exist = !asTyped.isEmpty() && std::all_of(asTyped.begin(), asTyped.end(),
                                                           [](const QString& f) { return QFileInfo::exists(f); });
      if (!exist) setDefaultSuffix(suffix_);
    }
    QFileDialog::accept();
  }

 private:
  QString suffix_;
};

PromptAnswer fileDialog(const PromptRequest& r) {
  const bool save = r.kind == PromptKind::SaveFile;
  FileDialog dlg(r.parent);
  dlg.setOptions(fileDialogOptions(save));
  // Without a title, the save and open dialogs get their own default titles.
  dlg.setWindowTitle(r.title.isEmpty() ? (save ? QStringLiteral("Speichern unter") : QStringLiteral("Öffnen"))
                                       : r.title);
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  const bool multi = r.args.value(QStringLiteral("multi")).toBool();
  // A save accepts any name, a multi open requires existing files, and a single open requires an
  // existing file only when fileMustExist is set.
  if (save)
    dlg.setFileMode(QFileDialog::AnyFile);
  else if (multi)
    dlg.setFileMode(QFileDialog::ExistingFiles);
  else
    dlg.setFileMode(r.args.value(QStringLiteral("fileMustExist")).toBool() ? QFileDialog::ExistingFile
                                                                           : QFileDialog::AnyFile);
  // The overwrite confirmation is switched off unless the question asked for it.
  if (save && !r.args.value(QStringLiteral("overwritePrompt")).toBool())
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = r.args.value(QStringLiteral("filters")).toStringList();
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    const int index = r.args.value(QStringLiteral("filterIndex")).toInt();
    // filterIndex is 1-based and clamped to the list, so 0 or too large a value selects the first
    // or last filter.
    dlg.selectNameFilter(filters.value(qBound(1, index, int(filters.size())) - 1));
  }
  // "txt", ".txt" and "*.txt" all mean the extension txt.
  QString ext = r.args.value(QStringLiteral("defaultExt")).toString().trimmed();
  while (ext.startsWith(u'*') || ext.startsWith(u'.')) ext.remove(0, 1);
  // A suffix that still holds a wildcard after stripping is ignored.
  if (!ext.isEmpty() && !ext.contains(u'*') && !ext.contains(u'?')) dlg.setSuffix(ext);
  const QString dir = r.args.value(QStringLiteral("initialDir")).toString();
  // A start folder that is not an existing directory is ignored, and so is a file name containing
  // a NUL.
  if (!dir.isEmpty() && QFileInfo(dir).isDir()) dlg.setDirectory(dir);
  const QString name = r.args.value(QStringLiteral("fileName")).toString();
  if (!name.isEmpty() && !name.contains(QChar(0))) dlg.selectFile(name);
  PromptAnswer a;
  if (dlg.exec() == QDialog::Accepted) a.files = dlg.selectedFiles();
  // Rejection leaves the file list empty, and an accepted dialog with no selection also counts as
  // cancelled.
  a.cancelled = a.files.isEmpty();
  if (!a.cancelled) {
    QVariantMap m;
    // Reports the chosen filter's 1-based position, or 0 when it is not in the list.
    m.insert(QStringLiteral("filterIndex"), int(filters.indexOf(dlg.selectedNameFilter())) + 1);
    a.value = m;
  }
  return a;
}

PromptAnswer colorDialog(const PromptRequest& r) {
  QColorDialog dlg(r.parent);
  if (!r.title.isEmpty()) dlg.setWindowTitle(r.title);
  const QVariantList custom = r.args.value(QStringLiteral("customColors")).toList();
  // At most QColorDialog::customCount() slots are filled; these custom colours are static, so they
  // stay set for later colour dialogs.
  for (int i = 0; i < custom.size() && i < QColorDialog::customCount(); ++i)
    QColorDialog::setCustomColor(i, toQColor(custom[i].toInt()));
  const qint32 start = r.args.value(QStringLiteral("color")).toInt();
  // A negative start colour opens the dialog on white.
  dlg.setCurrentColor(start < 0 ? QColor(Qt::white) : toQColor(start));
  PromptAnswer a;
  if (dlg.exec() != QDialog::Accepted) {
    a.cancelled = true;
    return a;
  }
  QVariantMap m;
  m.insert(QStringLiteral("color"), winColor(dlg.selectedColor()));
  QVariantList back;
  // The custom colours are read back after the dialog, as many as were passed in.
  for (int i = 0; i < custom.size() && i < QColorDialog::customCount(); ++i)
    back << winColor(QColorDialog::customColor(i));
  m.insert(QStringLiteral("customColors"), back);
  a.value = m;
  return a;
}

QVariantMap printerChoices(QPrinter& p) {
  QVariantMap m;
  // Orientation 2 means landscape and 1 portrait, and pageSize is the QPageSize id;
  // askPrinterSettings reads the same codes back.
  m.insert(QStringLiteral("orientation"), p.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1);
  m.insert(QStringLiteral("pageSize"), int(p.pageLayout().pageSize().id()));
  m.insert(QStringLiteral("printer"), QVariant::fromValue<void*>(&p));
  return m;
}

PromptAnswer printDialog(const PromptRequest& r) {
  // Works on the caller's printer when one was passed, otherwise on a local QPrinter that ends
  // with the call. A copy count of 0 or less leaves the printer's own count.
  QPrinter own;
  auto* given = static_cast<QPrinter*>(r.args.value(QStringLiteral("printer")).value<void*>());
  QPrinter& p = given ? *given : own;
  const int copies = r.args.value(QStringLiteral("copies")).toInt();
  if (copies > 0) p.setCopyCount(copies);
  p.setCollateCopies(r.args.value(QStringLiteral("collate")).toBool());
  QPrintDialog dlg(&p, r.parent);
  if (!r.title.isEmpty()) dlg.setWindowTitle(r.title);
  QAbstractPrintDialog::PrintDialogOptions opts = QAbstractPrintDialog::PrintShowPageSize;
  const int from = r.args.value(QStringLiteral("fromPage")).toInt();
  const int to = r.args.value(QStringLiteral("toPage")).toInt();
  // Page ranges are offered only when not disabled, over 1..65535. A from/to pair is preset only
  // when from is positive and to is not below it.
  if (!r.args.value(QStringLiteral("disablePageNumbers")).toBool()) {
    opts |= QAbstractPrintDialog::PrintPageRange;
    dlg.setMinMax(1, 65535);
    if (from > 0 && to >= from) dlg.setFromTo(from, to);
  }
  if (!r.args.value(QStringLiteral("disableSelection")).toBool()) opts |= QAbstractPrintDialog::PrintSelection;
  if (r.args.value(QStringLiteral("showPrintToFile")).toBool() &&
      !r.args.value(QStringLiteral("disablePrintToFile")).toBool())
    opts |= QAbstractPrintDialog::PrintToFile;
  opts |= QAbstractPrintDialog::PrintCollateCopies;
  dlg.setOptions(opts);
  PromptAnswer a;
  if (dlg.exec() != QDialog::Accepted) {
    a.cancelled = true;
    return a;
  }
  QVariantMap m = printerChoices(p);
  m.insert(QStringLiteral("copies"), p.copyCount());
  m.insert(QStringLiteral("collate"), p.collateCopies());
  m.insert(QStringLiteral("printToFile"), !p.outputFileName().isEmpty());
  // From and to fall back to the requested values when the printer reports no range.
  m.insert(QStringLiteral("fromPage"), p.fromPage() > 0 ? p.fromPage() : from);
  m.insert(QStringLiteral("toPage"), p.toPage() > 0 ? p.toPage() : to);
  // Without a given printer, the local printer's address is dropped because it ends with the call;
  // askPrinterSettings then sees a different printer and copies the choices across.
  if (!given) m.remove(QStringLiteral("printer"));
  a.value = m;
  return a;
}

}  // namespace

void installDialogHandlers() {
  WidgetPrompts& w = widgetPrompts();
  // Open and save share fileDialog, which tells them apart by r.kind.
  w.setHandler(PromptKind::OpenFile, fileDialog);
  w.setHandler(PromptKind::SaveFile, fileDialog);
  w.setHandler(PromptKind::ChooseColor, colorDialog);
  w.setHandler(PromptKind::Print, printDialog);
}

}  // namespace kv::controls
