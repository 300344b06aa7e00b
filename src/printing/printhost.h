#pragma once
// What printing needs of the window around it: the canvas as it shows now, the view of a
// running print (the hourglass, the black-and-white canvas), the word list, and the window
// that owns the dialogs.
//
// The main window's wiring provides one; tests provide a scripted one.
#include "printing/printjob.h"

#include <QImage>
#include <QStringList>

class QWidget;

namespace kv {

class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // The main window: owner of the dialogs, shows the hourglass.
  virtual QWidget* window() const = 0;
  // CaptureCanvas: the canvas area as the screen shows it now (see pictureprint.h).
  virtual QImage captureCanvas() = 0;
  // Shows what a running print decides: the hourglass, and the canvas in black and white
  // (back colour white, every tile black on white whatever the kind filter: DrawMonoChrome)
  // or in colour again (back colour RGB(0, 128, 192), every tile in colour: CanvasRedrawAll).
  virtual void render(const PrintView& view) = 0;
  // The words of the word list CorrectWordList, in its order.
  virtual QStringList wordList() const = 0;
  // Whether the word list has a word, without taking them.
  virtual bool hasWords() const = 0;
};

}  // namespace kv
