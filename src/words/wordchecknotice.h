#pragma once
// The notice: the word check's verdict rising from the tool bar above the word box, a part of
// the main window laid over its other controls. It shows what the word check's view says
// (words::WordCheckView): its texts, its height while it rises and sinks, and whether it is
// up; the word check decides all of that. A screen reader meets it as an alert.
#include "words/wordcheckmode.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace kv {

// The main window's parts the notice keeps clear of: it rises from the tool bar's top, and
// from above a copying strip placed there.
struct NoticeNeighbours {
  QPointer<QWidget> toolBar, strip;
};

// The notice's controls, each bound once as the notice builds them; the object name each keeps
// stands beside it. The three text lines read as one sentence around the word.
struct WordCheckNoticeControls {
  QWidget* background = nullptr;  // picBackground
  QLabel* verdict = nullptr;      // Label1: the title, "Richtig!"
  QLabel* lineAbove = nullptr;    // lblAlert: the sentence up to the word
  QLabel* word = nullptr;         // Label2
  QLabel* lineBelow = nullptr;    // Label3: the rest of the sentence
  QLabel* smiley = nullptr;       // ImgSmiley: shown with a right word
  QLabel* closeMark = nullptr;    // Image1: the close picture
};

class WordCheckNotice : public QWidget {  // frmMsnStyle
  Q_OBJECT
 public:
  // A notice on `mainWindow`; the word check's UI keeps the one it shows its verdicts in.
  explicit WordCheckNotice(QWidget* mainWindow);
  void setNeighbours(const NoticeNeighbours& n) { neighbours_ = n; }

  // Puts `text` in and answers the height the notice opens to: the design's, or more when
  // wrapped lines need the room.
  int openHeightFor(const words::NoticeText& text);
  // Shows the notice as the word check's view has it; a new notice is filled and placed anew.
  void render(const words::WordCheckView& view);

  const WordCheckNoticeControls& controls() const { return c_; }
  bool smileyShown() const;
  // The height the texts shown need.
  int openHeight() const { return openHeight_; }

  // Pixel sizes of the fully open window as designed and its width.
  static constexpr int kOpenHeight = 113;
  static constexpr int kWidth = 177;

 signals:
  void closeClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill(const words::NoticeText& text);
  void place();
  void layoutLabels();
  // The window keeps its bottom edge at `bottom_` while it grows and shrinks.
  void setOpenHeight(int h);

  QPointer<QWidget> main_;
  NoticeNeighbours neighbours_;
  WordCheckNoticeControls c_;
  int openHeight_ = kOpenHeight;
  int shownNumber_ = 0;
  int left_ = 0, bottom_ = 0;
};

}  // namespace kv
