#include "printing/printing.h"

#include "boxes/boxes.h"
#include "controls/commondialogs.h"
#include "core/settingsstore.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "printing/pdffile.h"
#include "printing/pictureprint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace kv {

// A job's printer and, without a printer, its PDF file. The worker that makes the pages holds
// it too, so a window closed meanwhile leaves the printer and the scratch folder to the worker.
struct Printing::Target {
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<PdfFile> pdf;  // null for a printer
  // Set when the pages can no longer reach anyone: a PDF whose job is gone is never written,
  // so its worker stops instead of making the rest of its pages (and holding up the exit).
  std::atomic<bool> stop{false};
};

namespace {

const QString kApp = QStringLiteral("Kalvento");

// PrintOut's page: the picture as large as it fits.
PageOutcome paintPicture(QPrinter& printer, const QImage& picture, bool colour, bool high) {
  preparePrinterFor(printer, picture.size(), colour, high);
  QPainter painter;
  if (!painter.begin(&printer)) return {482, QStringLiteral("Printer error"), 8};
  PrintPictureToFit(painter, printer, picture, colour);
  painter.end();
  return {};
}

// PrintCorrectWords' pages: the heading in `font`, an empty line, then the words in the same
// font not bold.
PageOutcome paintWordList(QPrinter& printer, const QStringList& words, QFont font, const std::atomic<bool>& stop) {
  QPainter painter;
  if (!painter.begin(&printer)) return {482, QStringLiteral("Printer error"), 3};
  const QRect page = painter.viewport();
  double y = 0;
  // Lines run on to the next page as the printer's text output would fill them.
  auto printLine = [&](const QString& text, const QFontMetricsF& m) {
    if (y + m.height() > page.height() && y > 0) {
      printer.newPage();
      y = 0;
    }
    painter.drawText(QPointF(0, y + m.ascent()), text);
    y += m.height();
  };
  painter.setFont(font);
  const QFontMetricsF heading(font, &printer);
  printLine(QString::fromUtf8("Wörterliste"), heading);
  printLine(QString(), heading);
  font.setBold(false);
  painter.setFont(font);
  const QFontMetricsF plain(font, &printer);
  for (const QString& word : words) {
    if (stop.load(std::memory_order_relaxed)) {
      printer.abort();
      return {};
    }
    printLine(word, plain);
  }
  painter.end();
  return {};
}

}  // namespace

Printing::Printing(PrintHost& host) : host_(host) {
  job_.setViewChanged([this](const PrintView& v) { host_.render(v); });
}
// A print still being made for a printer goes on to the printer; one for a PDF file would end
// in a scratch file nobody writes out, so it stops.
Printing::~Printing() {
  if (const std::shared_ptr<Target> t = running_.lock(); t && t->pdf) t->stop = true;
}

void Printing::setPrinterAvailable(std::function<bool()> available) { kv::setPrinterAvailable(std::move(available)); }

std::shared_ptr<Printing::Target> Printing::openTarget(const QString& jobName) {
  auto t = std::make_shared<Target>();
  const bool useChosen =
      chosen_ && !chosen_->printerName().isEmpty() && chosen_->outputFormat() == QPrinter::NativeFormat;
  if (useChosen || printerAvailable()) {
    t->printer = std::make_unique<QPrinter>(
        useChosen ? QPrinterInfo::printerInfo(chosen_->printerName()) : QPrinterInfo::defaultPrinter(),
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

void Printing::run(std::shared_ptr<Target> target, bool colour, const char* procedure, std::function<Paint()> take) {
  running_ = target;
  std::function<void()> deliver;
  // Pages stopped on their way are never written.
  if (target->pdf)
    deliver = [target] {
      if (!target->stop) target->pdf->write();
    };
  job_.start(colour, {[target, take = std::move(take)]() -> PrintJob::MakePages {
                        return [target, paint = take()] { return paint(*target->printer, target->stop); };
                      },
                      [this, target, procedure](const PageOutcome& made) {
                        if (made.error) log::Scope(procedure).error(made.error, made.description, made.line);
                        finish(*target);
                      },
                      std::move(deliver)});
}

bool Printing::finish(Target& t) {
  if (!t.pdf) return true;
  if (!t.pdf->report(host_.window(), log::Scope("Print").tail())) return false;
  // Only a folder that took the file is where the next choice starts.
  lastPdfFolder_ = t.pdf->folder();
  return true;
}

void Printing::PrintOut() {
  log::Scope("PrintOut").enter();
  if (busy()) return;
  std::shared_ptr<Target> t = openTarget(QStringLiteral("Sitzung"));
  if (!t) return;
  const bool colour = settings().checkState(Setting::PrintInColor) == 1;
  const bool high = settings().checkState(Setting::PrintHighQuality) == 1;
  run(std::move(t), colour, "PrintOut", [this, colour, high]() -> Paint {
    // Taken once the screen shows the canvas as the page has it.
    const QImage picture = host_.captureCanvas();
    if (picture.isNull())
      return [](QPrinter&, const std::atomic<bool>&) { return PageOutcome{481, QStringLiteral("Invalid picture"), 6}; };
    return [picture, colour, high](QPrinter& printer, const std::atomic<bool>&) {
      return paintPicture(printer, picture, colour, high);
    };
  });
}

void Printing::PrintCorrectWords() {
  log::Scope("PrintCorrectWords").enter();
  if (busy()) return;
  // A sheet with the heading alone would tell the learner nothing the box cannot.
  if (!host_.hasWords()) {
    ShowInfoBox(QString::fromUtf8("Die Wörterliste ist leer. Es gibt nichts zu drucken."), 3, kApp,
                QStringLiteral("INFO"));
    return;
  }
  std::shared_ptr<Target> t = openTarget(QString::fromUtf8("Wörterliste"));
  if (!t) return;
  run(std::move(t), true, "PrintCorrectWords", [this]() -> Paint {
    return [words = host_.wordList(), font = mappedFont(QStringLiteral("Arial"), 12, true)](
               QPrinter& printer, const std::atomic<bool>& stop) { return paintWordList(printer, words, font, stop); };
  });
}

void Printing::PrinterSettings() {
  log::Scope("PrinterSettings").enter();
  if (!chosen_) chosen_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  askPrinterSettings(chosen_.get(), host_.window());
}

}  // namespace kv
