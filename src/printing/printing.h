#pragma once
// The print commands: the canvas ("Sitzung drucken", key 1904), the word list ("Drucken" of
// the word list, key 504) and the printer set-up ("Drucker Einstellungen", key 1905).
//
// A print goes to the printer chosen in the set-up, else to the default printer. Where no
// printer is set up (usual on a Linux desktop) the learner names a PDF file and gets the same
// pages there; a PDF that cannot be written is reported.
#include "printing/printhost.h"
#include "printing/printjob.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace kv {

class Printing {
 public:
  explicit Printing(PrintHost& host);
  ~Printing();

  // PrintOut: the canvas, fitted to the page, in colour or black and white by the setting
  // PrintInColor, high or draft quality by PrintHighQuality. After the choice of a PDF file
  // the job runs on from the event loop (CanvasPrintJob); a print asked for meanwhile is
  // dropped.
  void PrintOut();
  // A print of the canvas is under way.
  bool busy() const { return job_.state() != CanvasPrintJob::State::Idle; }
  // PrintCorrectWords: "Wörterliste", an empty line and every word of the word list.
  void PrintCorrectWords();
  // The printer dialog; the printer chosen there takes the following prints.
  void PrinterSettings();

  // Whether the default printer can be used (see pdffile.h). Tests replace the answer.
  static void setPrinterAvailable(std::function<bool()> available);

 private:
  struct Target;
  // The printer of the next job, or null when the learner cancelled the choice of a PDF file.
  std::unique_ptr<Target> openTarget(const QString& jobName);
  // Ends the job; a PDF goes to its file now. False (after telling the learner) when it could
  // not be written.
  bool finish(Target& t);
  void printPage(Target& t, bool colour, bool high);

  PrintHost& host_;
  std::unique_ptr<QPrinter> chosen_;
  QString lastPdfFolder_;
  CanvasPrintJob job_;
  std::unique_ptr<Target> running_;  // the target of the print under way
};

}  // namespace kv
