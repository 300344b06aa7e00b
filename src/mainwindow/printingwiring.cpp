// Printing: the canvas (key 1904), the word list (key 504) and the printer set-up (key 1905).
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "mainwindow/commandrows.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "printing/pictureprint.h"
#include "printing/printing.h"
#include "words/waitcursor.h"
#include "words/wordsstate.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <optional>

namespace kv {

namespace {

// Gives the printing module the window, a capture of the canvas and the word list; render switches
// the canvas between colour and black-and-white drawing and shows a wait cursor while printing is
// busy.
class WindowPrintHost : public PrintHost {
 public:
  explicit WindowPrintHost(MainWindow& w) : w_(w) {}
  QWidget* window() const override { return &w_; }
  QImage captureCanvas() override {
    QWidget* canvas = w_.picCanvas();
    QImage picture = CaptureCanvas(&w_, canvas, w_.toolBar());
    // In black and white the capture is painted over in white and only the tiles are drawn back,
    // in black and white. A null capture is returned unchanged.
    if (mono_ && !picture.isNull()) {
      // Black on white: the canvas's own colour and background picture stay off the page.
      picture.fill(Qt::white);
      QPainter p(&picture);
      for (const auto& t : w_.board().MorphemeColl) t->DrawBAndW(p);
    }
    // Picture4 keeps the last captured picture until the next print.
    if (QLabel* picture4 = w_.controls().printPicture) picture4->setPixmap(QPixmap::fromImage(picture));
    return picture;
  }
  void render(const PrintView& view) override {
    // The first busy view creates a wait cursor and later busy views keep it; a view that is not
    // busy removes it.
    if (view.busy && !busy_)
      busy_.emplace();
    else if (!view.busy)
      busy_.reset();
    // The canvas is redrawn only when the black-and-white choice changes; mono_ also tells
    // captureCanvas how to paint the page.
    if (view.blackAndWhite == mono_) return;
    mono_ = view.blackAndWhite;
    if (mono_)
      DrawMonoChrome(w_.board());
    else
      CanvasRedrawAll(w_.board());
  }
  QStringList wordList() const override {
    QStringList words;
    const auto& list = w_.wordMaterial().CorrectWordList;
    for (int i = 0; i < list.count(); ++i) words << list.at(i);
    return words;
  }
  bool hasWords() const override { return w_.wordMaterial().CorrectWordList.count() > 0; }

 private:
  MainWindow& w_;
  bool mono_ = false;
  std::optional<words::WaitCursor> busy_;
};

class PrintingOwner : public QObject {
 public:
  // Owned by the window, so it is deleted with it. host is declared before printing, so it exists
  // when Printing is built with it.
  explicit PrintingOwner(MainWindow& w) : QObject(&w), host(w), printing(host) {
    setObjectName(QStringLiteral("Printing"));
  }
  WindowPrintHost host;
  Printing printing;
};

}  // namespace

std::vector<CommandRow> printingCommandRows(std::function<Printing*()> printing) {
  // Each row logs its line, then runs its job on the Printing the getter returns; an empty getter
  // or a null result runs nothing.
  auto row = [printing](const char* key, const char* caption, int icon, const char* log, void (Printing::*job)()) {
    return commandRow(key, caption, icon, [printing, log, job](CommandContext&) {
      LogPressLine(QString::fromUtf8(log));
      if (Printing* p = printing ? printing() : nullptr) (p->*job)();
    });
  };
  std::vector<CommandRow> rows = {
      row(menukey::PrintSession, "Sitzung drucken", IcoPrint, "Main-menu: Drucken", &Printing::PrintOut),
      row(menukey::PrintWordList, "Drucken", IcoPrint, "Main-menu: Wörterliste Drucken", &Printing::PrintCorrectWords),
      row(menukey::PrinterSetup, "Druckereinstellungen", IcoNone, "Main-menu: Drucker Einstellungen",
          &Printing::PrinterSettings),
  };
  // The session's tiles are not printed while an exercise or a game holds them.
  rows[0].enabledWhen = menuIdle;
  return rows;
}

void wirePrinting(MainWindow& w, const Ports&) {
  auto* o = new PrintingOwner(w);
  // The rows stay on the board, which may outlive the window; once the owner is gone, the getter
  // returns null.
  QPointer<PrintingOwner> p(o);
  RegisterCommands(w.board(), QStringLiteral("MainMenu"),
                   printingCommandRows([p]() -> Printing* { return p ? &p->printing : nullptr; }));
}

}  // namespace kv
