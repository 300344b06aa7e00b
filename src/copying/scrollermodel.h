#pragma once
// What the scrolling strip shows, without painting: its items with their keys and widths, the
// separator, the loop (whether it loops, where it stands, whether its clock runs), the
// learner's panning and the hot spots of the last layout. The widget MsgScroller paints a
// layout of this model and drives its clock from it; tests drive the model directly with a
// measure of their own.
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace kv::copying {

class ScrollerModel {
 public:
  struct Item {
    QString text;
    QString key;  // "" for none
    QVariant data;
    int width = 0;
    int left = 0;        // where the item begins on the loop
    int right = 0;       // left + width, plus the separator's width except for the last item
    qint32 colour = -1;  // -1: the strip's fore colour
  };
  // One piece of a layout: an item (position from 1) or a separator (position 0), drawn from
  // x over `width` pixels.
  struct Run {
    int position = 0;
    int x = 0;
    int width = 0;
  };
  struct Layout {
    std::vector<Run> runs;
    int whiteFrom = -1;  // a static strip is white from here to the right edge; -1 none
  };
  // Width of a text in pixels, whole numbers.
  using Measure = std::function<int(const QString&)>;

  static constexpr int kMaxHotSpots = 1024;
  static constexpr int kRestOffset = -250;

  explicit ScrollerModel(Measure measure = {});
  void setMeasure(Measure measure);

  // ---- items (positions count from 1) ----
  int count() const { return int(items_.size()); }
  // Adds an item: `index` > 0 puts it before the item now at that position, 0 or less
  // appends it. A text of blanks only adds nothing; a key in use (case ignored) or a position
  // beyond the list refuses the item (logged). Returns whether it was added.
  bool addItem(const QString& text, const QString& key, int index);
  // 0 when the position or the key names no item.
  int positionOf(int position) const;
  int positionOf(const QString& key) const;
  const Item* item(int position) const;
  bool removeItem(int position);  // logged when there is no such item
  bool removeItem(const QString& key);
  void clear();
  // The first item whose text equals `text` (case ignored); 0 for none.
  int findItem(const QString& text) const;
  bool findKey(const QString& key) const;
  QString text(int position) const;  // "" for a missing item
  void setText(int position, const QString& text);
  qint32 colour(int position) const;  // 0 for a missing item
  void setColour(int position, qint32 colour);
  QVariant data(int position) const;
  void setData(int position, const QVariant& data);
  QStringList texts() const;

  // ---- properties ----
  QString separator() const { return separator_; }
  void setSeparator(const QString& s);
  // The separator as drawn: one blank for none, blanks as they are, else framed by blanks.
  QString separatorText() const;
  int scrollSpeed() const { return speed_; }
  void setScrollSpeed(int pixels);  // below 1 is ignored
  bool autoScroll() const { return autoScroll_; }
  void setAutoScroll(bool on, int clientWidth);
  bool scroll() const { return scroll_; }
  void setScroll(bool on, int clientWidth);
  bool allowPan() const { return allowPan_; }
  void setAllowPan(bool on) { allowPan_ = on; }

  // ---- the loop ----
  // Decides whether the strip loops and its clock runs (after every change of the list,
  // font, separator, AutoScroll, Scroll or size).
  void recalc(int clientWidth);
  // Measures every text again (the font changed). A new item is measured once when it comes;
  // where the items lie on the loop is worked out when it is next needed, so filling a long
  // list costs one measurement per item.
  void measure();
  bool looping() const { return looping_; }
  bool timerRunning() const { return timer_; }
  int offset() const { return offset_; }
  int totalWidth() const;
  int loopLength() const { return looping_ ? totalWidth() + sepWidth_ : totalWidth(); }
  // One clock tick: the line moves left by the scroll speed.
  void tick() { offset_ += speed_; }
  // Pauses a running loop or resumes a paused one; nothing while dragging or static.
  void toggleScroll();

  // ---- panning with the left button ----
  // Starts a drag when panning is allowed and the strip loops; returns whether it did.
  bool pressLeft(double x);
  // While dragging, the line follows the pointer; returns whether it moved.
  bool moveTo(double x);
  // Ends a drag: the clock runs again only if it ran at the press.
  bool release();
  bool dragging() const { return panning_; }

  // ---- painting and hit tests ----
  // The runs that cover a client `width` pixels wide at the present offset (the offset is
  // first brought into the loop's length). Keeps the items' boxes as hot spots.
  Layout layout(int width);
  // The texts of the items a layout `width` pixels wide shows now, each once, from the left.
  QStringList textsInView(int width) const;
  // The vertical band in which hot spots count, from the client's height and the text's.
  void setBand(int clientHeight, int textHeight);
  // Position of the item drawn at the point by the last layout; -1 for none (separators and
  // the margins above and below the text belong to no item).
  int hotSpotAt(double x, double y) const;

 private:
  struct HotSpot {
    int position, from, to;
  };
  int widthOf(const QString& s) const { return measure_ ? measure_(s) : int(s.size()); }
  void place() const;         // lefts, rights and the total, when the list changed
  int settledOffset() const;  // the offset a layout brings the present one to
  Layout runsAt(int width, int offset) const;
  void erase(int index);

  Measure measure_;
  mutable std::vector<Item> items_;
  QSet<QString> keys_;  // the keys in use, case-folded
  mutable bool placed_ = true;
  QString separator_ = QString(QChar(0x00B7));
  int speed_ = 3;
  bool autoScroll_ = false;
  bool scroll_ = false;
  bool allowPan_ = true;
  bool looping_ = false;
  bool timer_ = false;
  mutable int total_ = 0;
  int sepWidth_ = 1;
  int offset_ = 0;
  bool panning_ = false;
  double panStartX_ = 0;
  int panStartOffset_ = 0;
  bool timerAtPan_ = false;
  std::vector<HotSpot> hotSpots_;
  int bandTop_ = 0;
  int bandBottom_ = 0;
};

}  // namespace kv::copying
