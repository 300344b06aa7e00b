/*
 * Decides whether a real printer is there and, when none is, carries a print through a scratch PDF
 * to the learner's file. choose must run first: it sets the learner's file and the scratch path
 * the printer writes into. write then copies that output whole into the file and records an
 * Outcome, which report turns into a log entry and a message box. Until write runs, the Outcome
 * says that nothing was printed.
 */
#include "printing/pdffile.h"

#include "controls/commondialogs.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "printing/scratchfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace kv {
namespace {

bool systemHasPrinter() { return !QPrinterInfo::defaultPrinterName().isEmpty(); }

std::function<bool()>& availableFn() {
  // Made once, on the first call; tests swap the function held here through setPrinterAvailable.
  static std::function<bool()> f = systemHasPrinter;
  return f;
}

QString nothingPrinted() { return QStringLiteral("Es wurde nichts gedruckt."); }

}  // namespace

bool printerAvailable() { return availableFn()(); }

void setPrinterAvailable(std::function<bool()> available) {
  // An empty function restores the query of the system's default printer.
  availableFn() = available ? std::move(available) : systemHasPrinter;
}

// Before any write, report logs and shows "nothing printed" with the permission-denied number.
PdfFile::PdfFile() : outcome_{false, nothingPrinted(), nothingPrinted(), convert::ErrPermissionDenied} {}
PdfFile::~PdfFile() = default;

QString PdfFile::folder() const { return file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath(); }

bool PdfFile::choose(QPrinter& printer, QWidget* owner, const Dialog& dialog) {
  // The start folder falls back in order: the last folder, then the documents folder, then home.
  QString start = dialog.folder;
  if (start.isEmpty() || !QFileInfo(start).isDir())
    start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(start).isDir()) start = QDir::homePath();
  const auto chosen = askSaveFile({.title = dialog.title,
                                   .filter = QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"),
                                   .startFolder = start,
                                   .fileName = dialog.fileName,
                                   .defaultExt = QStringLiteral("pdf"),
                                   .flags = cdlOverwritePrompt | cdlPathMustExist | cdlHideReadOnly,
                                   .owner = owner});
  if (!chosen) return false;
  file_ = *chosen;
  // "Sitzung" becomes "Sitzung.pdf"; a name with any extension, such as "liste.txt", keeps it.
  if (QFileInfo(file_).suffix().isEmpty()) file_ += QStringLiteral(".pdf");
  // The folders of prints killed before they ended go before a new one is made.
  ScratchFolder::removeAbandoned();
  scratch_ = std::make_unique<ScratchFolder>();
  printed_ = scratch_->filePath(QStringLiteral("print.pdf"));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printed_);
  return true;
}

void PdfFile::write() {
  QFile made(printed_);
  Outcome o;
  o.number = convert::ErrPermissionDenied;
  const bool opened = made.open(QIODevice::ReadOnly);
  QByteArray bytes;
  if (opened) bytes = made.readAll();
  // An empty scratch file counts as nothing printed. The log gets the open error only when the
  // file could not be opened.
  if (!opened || bytes.isEmpty()) {
    // The printer left no pages behind (none made, or its scratch file is gone).
    o.why = nothingPrinted();
    o.logged = opened ? o.why : made.errorString();
  } else {
    // The learner's file is touched only here, with the whole output at once; on failure the
    // reason is logged and cause lines are shown.
    const fileio::WriteResult r = fileio::writeAtomic(file_, bytes);
    o.ok = bool(r);
    if (!o.ok) {
      o.logged = r.reason;
      o.why = fileio::causeLines(r);
      o.number = fileio::errorNumberOf(r);
    }
  }
  outcome_ = std::move(o);
}

bool PdfFile::report(QWidget* owner, const QString& where) {
  // ok becomes true only through a successful writeAtomic in write.
  if (outcome_.ok) return true;
  log::error(outcome_.number, outcome_.logged, 0, where);
  standardMessage(QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden:\r\n") + file_ +
                      QStringLiteral("\r\n\r\n") + outcome_.why,
                  BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), owner);
  return false;
}

}  // namespace kv
