#pragma once
// The scrolling strip: one line of items with a separator between them, moved to the left
// step by step in an endless loop. Its steps come from the program clock: how fast the line
// moves is what the learner copies at, and tests move that time on by hand. The learner pauses it (ToggleScroll, called
// by its host), drags its text with the left button (AllowPan) and clicks items; the strip reports which. Nothing in it
// knows about words: the copying exercise fills it.
#include "copying/scrollermodel.h"
#include "platform/clockdelay.h"

#include <QColor>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace kv {

class MsgScroller : public QWidget {
  Q_OBJECT
  // The names the saved properties and the hosting window use.
  Q_PROPERTY(QString Separator READ separator WRITE setSeparator)
  Q_PROPERTY(int ScrollInterval READ ScrollInterval WRITE setScrollInterval)
  Q_PROPERTY(int ScrollSpeed READ ScrollSpeed WRITE setScrollSpeed)
  Q_PROPERTY(bool AllowPan READ AllowPan WRITE setAllowPan)
  Q_PROPERTY(bool AutoScroll READ AutoScroll WRITE setAutoScroll)
  Q_PROPERTY(bool Scroll READ Scroll WRITE setScroll)
  Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)

 public:
  explicit MsgScroller(QWidget* parent = nullptr);

  // ---- properties ----
  QString separator() const { return model_.separator(); }
  void setSeparator(const QString& s);
  int ScrollInterval() const { return interval_; }
  void setScrollInterval(int ms);
  int ScrollSpeed() const { return model_.scrollSpeed(); }
  void setScrollSpeed(int pixels);  // below 1 is ignored
  bool AllowPan() const { return model_.allowPan(); }
  void setAllowPan(bool on) { model_.setAllowPan(on); }
  bool AutoScroll() const { return model_.autoScroll(); }
  void setAutoScroll(bool on);
  bool Scroll() const { return model_.scroll(); }
  void setScroll(bool on);
  int BorderStyle() const { return border_; }
  void setBorderStyle(int style);
  // Kept for the host; nothing in the strip reads it (the widget itself stays enabled so
  // that it can be paused and dragged).
  bool isStripEnabled() const { return stripEnabled_; }
  void setStripEnabled(bool on) { stripEnabled_ = on; }
  // Windows colour values (system colours with the top bit set).
  void setBackColor(quint32 c);
  void setForeColor(quint32 c);
  quint32 foreColor() const { return fore_; }

  // ---- methods ----
  void Refresh();
  void ToggleScroll();
  // Whether a line that loops stands still (paused by the learner or while dragged).
  bool halted() const;
  // Moves the line by `pixels` to the left (negative: to the right), as a drag of the mouse
  // does where panning is allowed.
  void panBy(int pixels);
  // A screen reader's name of the line, before the words it shows.
  void setReaderCaption(const QString& caption);
  bool AddItem(const QString& text, const QString& key, int index);
  int FindItem(const QString& text) const { return model_.findItem(text); }
  bool FindKey(const QString& key) const { return model_.findKey(key); }
  void RemoveItem(int position);
  void RemoveItem(const QString& key);
  int ListCount() const { return model_.count(); }
  void Clear();
  QString List(int position) const { return model_.text(position); }
  void setList(int position, const QString& text);
  qint32 ItemColor(int position) const { return model_.colour(position); }
  void setItemColor(int position, qint32 colour);
  QVariant ItemData(int position) const { return model_.data(position); }
  void setItemData(int position, const QVariant& d) { model_.setData(position, d); }

  const copying::ScrollerModel& model() const { return model_; }
  bool timerRunning() const { return step_.isActive(); }
  // One clock tick (the clock calls it; tests may too).
  void tick();

 signals:
  void HotSpotClick(int index);
  void HotSpotMove(int index);
  void Click();
  void DblClick();
  // Button 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in the strip's pixels.
  void MouseDown(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void recalc();
  void syncTimer();
  // Names the line after the words in view and describes it by all its items.
  void tellReader();
  int clientWidth() const;
  QRect client() const;

  copying::ScrollerModel model_;
  // The next step of the line, every ScrollInterval milliseconds while the model's clock runs.
  ClockDelay step_{[this] {
    tick();
    syncTimer();
  }};
  int interval_ = 120;
  int border_ = 1;
  bool stripEnabled_ = false;
  quint32 back_ = 0x8000000F;
  quint32 fore_ = 0x80000012;
  int lastHit_ = -1;
  QString caption_;
  QTimer readerDue_;
  // Speaks each word as it comes into view: the learner types in the word box, and a reader
  // reads out only the control that has the focus.
  QWidget* speaker_ = nullptr;
  QStringList inView_;
  bool pressed_ = false;
};

// The strip of the main window, with the look the window gives it: white, black text, the
// window's font, two blanks between items, hidden and idle.
MsgScroller* createMsgScroller(QWidget* parent);

}  // namespace kv
