#pragma once
// Placing windows, window edges, the screen-size code and the printer check.
#include <QPointer>
#include <QString>
#include <QWidget>

class QPainter;

namespace kv {

struct CoreState;

// Centres a top-level window on its screen (halves toward zero; a window wider than the
// screen gets a negative left).
void CenterForm(QWidget* form);
// Keeps a window above the others. The caller places and sizes it afterwards.
void MakeTopMost(QWidget* window);
// A thin (one-pixel) or a sunken edge around a window.
void ThinBorder(QWidget* window, bool thin);
// Centres a control of the main window in the free screen area above the tool bar of
// `toolbarHeight` pixels.
void CenterOnFreeSpace(QWidget* control, int toolbarHeight);
// True when a default printer is set up; otherwise the learner is told (once per call).
bool DefaultPrinterExists();
// The screen-size code of the canvas layout for a screen of width by height pixels.
int ScreenResolutionCodeFor(int width, int height);
// The code of the primary screen; also stores its size in `start`.
int GetScreenResolution(CoreState& start);
// A tool tip that shows its text as it is, even when the text looks like markup (file names
// and tile texts come from outside).
QString plainToolTip(const QString& text);
// Gives every control below `root` without an accessible name its caption, else its tool tip,
// so that a screen reader can name picture buttons and lists.
void NameControlsForScreenReaders(QWidget* root);
// A .ui file cannot name a control of an array "Option2(0)": it names it "Option2_0_", and this
// gives `root` and every control below it so named its name with the number in parentheses.
void nameIndexedControls(QWidget* root);
// The fonts a .ui file gives `root` and the controls below it, as the windows draw them: a font
// that names a family is mapped to the desktop's (mappedFont), its whole points drawn at the
// whole pixels the design's 96 dots an inch gave them (8 points are 11 pixels, 8.25 points; 10
// are 9.75). A font that names no family (bold only, say) stays as the control has it.
void mapDesignFonts(QWidget* root);

// The keyboard focus of a control that draws itself: a white ring along the edge of `r` and a
// black one inside it, each `width` pixels wide, seen on any colour, light or dark.
void drawFocusRing(QPainter& p, const QRect& r, int width);

// The hourglass pointer over one window for the life of the guard (nothing for null);
// release() puts the normal pointer back early, e.g. before a message box.
class WindowBusyPointer {
 public:
  explicit WindowBusyPointer(QWidget* w) : w_(w) {
    if (w_) w_->setCursor(Qt::WaitCursor);
  }
  ~WindowBusyPointer() { release(); }
  void release() {
    if (w_) w_->unsetCursor();
  }
  WindowBusyPointer(const WindowBusyPointer&) = delete;
  WindowBusyPointer& operator=(const WindowBusyPointer&) = delete;

 private:
  QPointer<QWidget> w_;
};

}  // namespace kv
