#pragma once
// What printing needs of the window around it: the canvas as it shows now, the black-and-white
// redraw and the return to colour, the word list, and the window that owns the dialogs.
//
// The main window's wiring provides one; tests provide a scripted one.
#include <QImage>
#include <QStringList>

class QWidget;

namespace kv {

class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // The main window: owner of the dialogs, shows the hourglass.
  virtual QWidget* window() const = 0;
  // CaptureCanvas: the canvas area as the screen shows it now (see mprint.h).
  virtual QImage captureCanvas() = 0;
  // Back colour white, every tile drawn in black on white whatever the kind filter
  // (DrawMonoChrome).
  virtual void drawMonochrome() = 0;
  // Back colour RGB(0, 128, 192) again and every tile drawn in colour (CanvasRedrawAll).
  virtual void restoreColour() = 0;
  // The words of the word list CorrectWordList, in its order.
  virtual QStringList wordList() const = 0;
  // Lets pending window events run (the canvas is painted on the screen).
  virtual void pumpEvents() = 0;
};

}  // namespace kv
