#pragma once
// The notice window: the word check's verdict rises from the tool bar above the word box,
// stays a few seconds and sinks back. While it is up the canvas and the check buttons are
// off, so that two verdicts never overlap.
#include "words/wordsports.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace kv {

struct CanvasState;

// The main window's parts the notice keeps clear of (the tool bar, the copying strip) and the
// buttons it switches off while it is up.
struct NoticeNeighbours {
  QPointer<QWidget> toolBar, copyingStrip;
  QPointer<QWidget> checkButton, clearButton, wordListButton, dictionaryButton;
};

class frmMsnStyle : public QWidget {
  Q_OBJECT
 public:
  // A notice over `mainWindow`; the word check's UI keeps the one it shows its verdicts in.
  // While it is up, the tiles of `board` (which must outlive it) take no input.
  frmMsnStyle(QWidget* mainWindow, CanvasState& board);
  void setNeighbours(const NoticeNeighbours& n) { neighbours_ = n; }
  // The exercise and the games the notice asks while it switches the buttons (stand-ins
  // until handed).
  void setPorts(const WordsPorts& ports) { ports_ = ports; }

  // Puts the texts in, slides the window open and starts the display timer; returns when
  // the window is fully open.
  void Display(const QString& title, const QString& line1, const QString& word, const QString& line2,
               int seconds, int soundId, bool wordBold, bool showSmiley);

  // Event handlers (also called by tests).
  void AlertTimer_Tick();
  void Image1_Click();
  // Makes way for the next verdict at once: hidden, timer and slides stopped, the main
  // window's controls back on.
  void cutShort();

  QTimer* AlertTimer() const { return alertTimer_; }
  QLabel* label(const char* name) const;
  bool smileyShown() const;
  // The height the notice opens to: the design's, or more when wrapped lines need the room.
  int openHeight() const { return openHeight_; }

  // Pixel sizes of the fully open window and of the strip it starts from.
  static constexpr int kOpenHeight = 113;
  static constexpr int kStartHeight = 6;
  static constexpr int kClosedHeight = 8;
  static constexpr int kWidth = 177;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tmrOpen(int seconds);
  int openHeight_ = kOpenHeight;
  void tmrClose();
  void switchMainControls(bool enabled);
  void hideKeepingMainActive();
  void layoutLabels();
  // The window keeps its bottom edge at `bottom_` while it grows and shrinks.
  void setOpenHeight(int h);

  QPointer<QWidget> main_;
  CanvasState& board_;
  NoticeNeighbours neighbours_;
  WordsPorts ports_;
  QWidget* picBackground_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* lblAlert_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* imgSmiley_ = nullptr;
  QLabel* image1_ = nullptr;
  QTimer* alertTimer_ = nullptr;
  int generation_ = 0;
  int left_ = 0, bottom_ = 0;
};

}  // namespace kv
