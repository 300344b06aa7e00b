#include "printing/printing.h"

#include "controls/ccommondialog.h"
#include "core/settingsstore.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "printing/mprint.h"
#include "printing/pdffile.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace kv {
namespace {

const QString kApp = QStringLiteral("Kalvento");

}  // namespace

struct Printing::Target {
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<PdfFile> pdf;  // null for a printer
};

Printing::Printing(PrintHost& host) : host_(host) {
  job_.setViewChanged([this](const PrintView& v) { host_.render(v); });
}
Printing::~Printing() = default;

void Printing::setPrinterAvailable(std::function<bool()> available) { kv::setPrinterAvailable(std::move(available)); }

std::unique_ptr<Printing::Target> Printing::openTarget(const QString& jobName) {
  auto t = std::make_unique<Target>();
  const bool useChosen = chosen_ && !chosen_->printerName().isEmpty() && chosen_->outputFormat() == QPrinter::NativeFormat;
  if (useChosen || printerAvailable()) {
    t->printer = std::make_unique<QPrinter>(useChosen ? QPrinterInfo::printerInfo(chosen_->printerName())
                                                      : QPrinterInfo::defaultPrinter(),
                                            QPrinter::HighResolution);
    if (useChosen) t->printer->setPageSize(chosen_->pageLayout().pageSize());
  } else {
    // No printer: the same pages go to a PDF file the learner names.
    t->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    t->pdf = std::make_unique<PdfFile>();
    if (!t->pdf->choose(*t->printer, host_.window(),
                        {kApp + QStringLiteral(" - Kein Drucker eingerichtet: als PDF-Datei speichern"),
                         jobName + QStringLiteral(".pdf"), lastPdfFolder_}))
      return nullptr;
    if (chosen_) t->printer->setPageSize(chosen_->pageLayout().pageSize());
  }
  t->printer->setDocName(jobName);
  t->printer->setFullPage(false);
  return t;
}

bool Printing::finish(Target& t) {
  if (!t.pdf) return true;
  if (!t.pdf->write(host_.window(), log::Scope("Print").tail())) return false;
  // Only a folder that took the file is where the next choice starts.
  lastPdfFolder_ = t.pdf->folder();
  return true;
}

void Printing::PrintOut() {
  log::Scope("PrintOut").enter();
  if (busy()) return;
  std::unique_ptr<Target> t = openTarget(QStringLiteral("Sitzung"));
  if (!t) return;
  const bool colour = settings().checkState(Setting::PrintInColor) == 1;
  const bool high = settings().checkState(Setting::PrintHighQuality) == 1;
  running_ = std::move(t);
  job_.start(colour, {[this, colour, high] { printPage(*running_, colour, high); },
                      [this] {
                        finish(*running_);
                        running_.reset();
                      }});
}

void Printing::printPage(Target& t, bool colour, bool high) {
  const QImage picture = host_.captureCanvas();
  if (picture.isNull()) {
    log::Scope("PrintOut").error(481, QStringLiteral("Invalid picture"), 6);
    return;
  }
  preparePrinterFor(*t.printer, picture.size(), colour, high);
  QPainter painter;
  if (painter.begin(t.printer.get())) {
    PrintPictureToFit(painter, *t.printer, picture, colour);
    painter.end();
  } else {
    log::Scope("PrintOut").error(482, QStringLiteral("Printer error"), 8);
  }
}

void Printing::PrintCorrectWords() {
  log::Scope("PrintCorrectWords").enter();
  std::unique_ptr<Target> t = openTarget(QString::fromUtf8("Wörterliste"));
  if (!t) return;
  QPainter painter;
  if (!painter.begin(t->printer.get())) {
    log::Scope("PrintCorrectWords").error(482, QStringLiteral("Printer error"), 3);
    finish(*t);
    return;
  }
  QFont font = mappedFont(QStringLiteral("Arial"), 12, true);
  const QRect page = painter.viewport();
  double y = 0;
  // Lines run on to the next page as the printer's text output would fill them.
  auto printLine = [&](const QString& text) {
    painter.setFont(font);
    const QFontMetricsF m(font, t->printer.get());
    if (y + m.height() > page.height() && y > 0) {
      t->printer->newPage();
      y = 0;
    }
    painter.drawText(QPointF(0, y + m.ascent()), text);
    y += m.height();
  };
  printLine(QString::fromUtf8("Wörterliste"));
  printLine(QString());
  font.setBold(false);
  for (const QString& word : host_.wordList()) printLine(word);
  painter.end();
  finish(*t);
}

void Printing::PrinterSettings() {
  log::Scope("PrinterSettings").enter();
  if (!chosen_) chosen_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  cCommonDialog cd;
  cd.setCancelError(true);
  cd.setHwnd(host_.window());
  cd.setObject(chosen_.get());
  cd.ShowPrinter();
}

}  // namespace kv
