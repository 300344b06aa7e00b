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
#include <atomic>
#include <functional>
#include <memory>

class QPrinter;

namespace kv {

class Printing {
 public:
  explicit Printing(PrintHost& host);
  ~Printing();

  // After the choice of a PDF file both prints run on from the event loop (PrintJob), their
  // pages made off the UI thread; a print asked for while one runs is dropped.
  // PrintOut: the canvas, fitted to the page, in colour or black and white by the setting
  // PrintInColor, high or draft quality by PrintHighQuality.
  void PrintOut();
  // PrintCorrectWords: "Wörterliste", an empty line and every word of the word list; an
  // empty list is said in a box and nothing is printed.
  void PrintCorrectWords();
  // A print is under way.
  bool busy() const { return job_.state() != PrintJob::State::Idle; }
  // The printer dialog; the printer chosen there takes the following prints.
  void PrinterSettings();

  // Whether the default printer can be used (see pdffile.h). Tests replace the answer.
  static void setPrinterAvailable(std::function<bool()> available);

 private:
  struct Target;
  // The printer of the next job, or null when the learner cancelled the choice of a PDF file.
  std::shared_ptr<Target> openTarget(const QString& jobName);
  // Paints the pages on the printer it is given; runs off the UI thread (see PrintJob).
  // `stop` turns true when nothing will take the pages any more (see ~Printing).
  using Paint = std::function<PageOutcome(QPrinter&, const std::atomic<bool>& stop)>;
  // Runs a print on `target`: `take` (on the UI thread, once the screen shows the print's
  // view) returns the painting of its pages; `procedure` names the print in the log.
  void run(std::shared_ptr<Target> target, bool colour, const char* procedure, std::function<Paint()> take);
  // Ends the job; a PDF's worker has written its file by now. False (after telling the
  // learner) when it could not be written.
  bool finish(Target& t);

  PrintHost& host_;
  std::unique_ptr<QPrinter> chosen_;
  QString lastPdfFolder_;
  PrintJob job_;
  std::weak_ptr<Target> running_;
};

}  // namespace kv
