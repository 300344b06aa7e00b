#pragma once
// The copying exercise on the main window: its mode (copying/copyingmode.h) with the strip it
// fills, the one place that shows the mode's view, the strip's place and its drag, and the
// rows of the canvas main menu's "Abschreiben".
#include "canvas/menucommands.h"
#include "copying/copyingmode.h"
#include "copying/msgscroller.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>

namespace kv {

// The places of the main window the strip is put in (main window pixels).
struct StripPlaces {
  QSize client;
  int toolBarTop = 0;
  int toolBarHeight = 0;
  int wordListLeft = 0;
  // The welcome note where it shows in a window smaller than designed (a small screen, a large
  // scale), which the strip keeps clear of; empty elsewhere.
  QRect note;
};

class CopyingExercise : public QObject, private CopyingStrip {
  Q_OBJECT
 public:
  // The strip belongs to the window; the exercise fills it and handles its events. `words` is
  // the word material it copies from and generates into (the learner's word list among it);
  // `places` reads where the window's parts are when the strip is placed.
  CopyingExercise(CopyingHost& host, WordsState& words, MsgScroller* strip, std::function<StripPlaces()> places,
                  QObject* parent = nullptr);

  // What the rest of the program asks of the exercise (CopyingPort) and its presses.
  CopyingMode& mode() { return mode_; }

  // Shows the mode's view: the strip here, the window's controls through the host.
  void render(const CopyingView& view);

  // The canvas main menu's rows of "Abschreiben": "Wörterliste", "Wörterbuch",
  // "Unsinnswörter", and the dictionary's narrowed copies of the menu as built, which run
  // nothing. Without an exercise the rows show and run nothing.
  static std::vector<CommandRow> commandRows(QPointer<CopyingExercise> ex);
  // The source of "Abschreiben" that is on by the menu's flags, the first of word list (0),
  // dictionary (1), made-up words (2) and selected words (3); -1 when none is.
  static int menuSourceOn(const MenuFlags& f);
  // The row of source i in "Abschreiben" (0 word list, 1 dictionary, 2 made-up words, 3 the
  // finder's words), without its run: when the submenu opens, the source that is on is ticked
  // and the others wait.
  static CommandRow sourceRow(int i, const char* key, const char* caption, const char* hint);

  void PlaceTheMsgScroller();

  // The strip by keys, while it shows: F8 halts the line or lets it run on, Alt+Left and
  // Alt+Right move its words as a drag does, Alt with Page Up, Page Down, Home or End moves
  // the strip itself up, down, left or right.
  // Answers whether the key was one of these.
  bool stripKey(int key, Qt::KeyboardModifiers modifiers);
  // What the strip's right click does: halts the line or lets it run on, where the options
  // allow it.
  void haltOrRun();
  // What the strip's drag with Shift does: moves it by dx, dy pixels, into or out of the window.
  void moveStripBy(int dx, int dy);

  MsgScroller* strip() const { return strip_; }
  bool scrollerDragging() const { return dragging_; }

 private:
  // The strip's mouse (button 1 left, 2 right; shift 1 Shift): a left drag with Shift moves the
  // strip, a right press halts the line or lets it run on; a click on a word does nothing.
  void stripPressed(int button, int shift, double x, double y);   // MsgScroller_MouseDown
  void stripDragged(int button, int shift, double x, double y);   // MsgScroller_MouseMove
  void stripReleased(int button, int shift, double x, double y);  // MsgScroller_MouseUp
  void wordClicked(int index);                                    // MsgScroller_HotSpotClick

  // ---- CopyingStrip ----
  int count() const override;
  void clear() override;
  void addItem(const QString& text, const QString& key, int index) override;
  void place() override { PlaceTheMsgScroller(); }
  void setAllowPan(bool on) override;
  void setToolTip(const QString& tip) override;
  void setScrollSpeed(int pixels) override;

  CopyingHost& host_;
  QPointer<MsgScroller> strip_;
  std::function<StripPlaces()> places_;
  CopyingMode mode_;
  CopyingView shown_;
  bool dragging_ = false;
  int dragStartX_ = 0, dragStartY_ = 0;
};

}  // namespace kv
