#pragma once
// A print where no printer is set up (usual on a Linux desktop): the learner names a PDF file,
// the pages are printed into a scratch folder, and only a finished print replaces the file,
// written whole by the worker that made the pages; a file that cannot be written keeps its
// old content and the learner is told, back on the UI thread.
//
// Every print command of the program that falls back to a PDF goes through here; each keeps
// its own dialog title, suggested file name and memory of the last folder.
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace kv {

class ScratchFolder;

// Whether the default printer can take a print now. Tests replace the answer (null: the
// system's answer again).
bool printerAvailable();
void setPrinterAvailable(std::function<bool()> available);

class PdfFile {
 public:
  struct Dialog {
    QString title;     // the save dialog's title
    QString fileName;  // the suggested file name
    QString folder;    // the last folder used; empty or gone: the documents folder, else home
  };

  PdfFile();
  ~PdfFile();

  // Asks for the file (an added ".pdf" where it has no extension) and points `printer` at
  // the scratch folder. False when the learner cancelled; the printer is left as it was.
  bool choose(QPrinter& printer, QWidget* owner, const Dialog& dialog);
  // The learner's file; empty before a choice.
  const QString& file() const { return file_; }
  // The folder of the learner's file, to start the next choice in.
  QString folder() const;
  // On the worker that made the pages, once the printer has ended its job: reads them whole
  // and writes them to the learner's file. Touches no widget; report() tells the outcome.
  void write();
  // On the UI thread once the worker is done: false, after logging `where` (" in procedure …
  // of Form …") and telling the learner, when nothing was printed (or nothing written) or the
  // file could not be written.
  bool report(QWidget* owner, const QString& where);

 private:
  // What write() found, for report(); before a write: nothing printed.
  struct Outcome {
    bool ok = false;
    QString why;     // what the learner reads
    QString logged;  // the system's words, as they are
    int number = 0;
  };
  Outcome outcome_;
  QString file_;
  QString printed_;  // the printer's output in the scratch folder
  std::unique_ptr<ScratchFolder> scratch_;
};

}  // namespace kv
