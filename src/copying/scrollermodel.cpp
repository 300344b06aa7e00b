/*
 * Keeps the items of a scrolling text strip and works out, without painting, where each item lies
 * and which pieces a client of a given width shows. Texts are measured when they arrive, through
 * the Measure callback or by character count when there is none. place() turns the widths into
 * left and right spans along the loop only when placed_ has been cleared, so each edit just clears
 * that flag. recalc() decides whether the strip loops and whether its clock runs, and tick() and
 * the panning calls move offset_. layout() folds the offset into the loop, builds the runs and
 * keeps the item runs as hot spots for hotSpotAt().
 */
#include "copying/scrollermodel.h"

#include "platform/convert.h"
#include "platform/log.h"
#include "platform/textcodec.h"
#include "words/wordset.h"

#include <QStringList>
#include <cmath>

namespace kv::copying {

namespace {
// Blank means nothing is left after trimBlanks; the same test is used for texts, keys and the
// separator.
bool blank(const QString& s) { return text::trimBlanks(s).isEmpty(); }
// keys_ holds keys in this folded form, so the duplicate test ignores case, like the equalsNoCase
// search in positionOf.
QString folded(const QString& key) { return words::WordSet::fold(key); }
}  // namespace

// Measuring here gives the separator its width before any item arrives.
ScrollerModel::ScrollerModel(Measure m) : measure_(std::move(m)) { measure(); }

void ScrollerModel::setMeasure(Measure measure) {
  measure_ = std::move(measure);
  this->measure();
}

bool ScrollerModel::addItem(const QString& text, const QString& key, int index) {
  // The checks run in this order: a blank text is refused without a log, then a key already in use
  // is logged, then a position past the end is logged. keys_ changes only after all three pass, so
  // a refused item leaves it as it was.
  if (blank(text)) return false;
  Item it;
  it.text = text;
  // A key of blanks only counts as no key, so any number of items may have no key.
  if (!blank(key)) it.key = key;
  if (!it.key.isEmpty() && keys_.contains(folded(it.key))) {
    log::Scope("AddItem", "Control MsgScroller")
        .error(457, QStringLiteral("This key is already associated with an element of this collection"), 0);
    return false;
  }
  if (index > count()) {
    log::Scope("AddItem", "Control MsgScroller").error(5, QStringLiteral("Invalid procedure call or argument"), 0);
    return false;
  }
  it.width = widthOf(text);
  if (!it.key.isEmpty()) keys_.insert(folded(it.key));
  // With three items, index 2 inserts at vector slot 1, so the new item becomes position 2 and the
  // old second item moves to 3. An index equal to count() still inserts before the last item, not
  // after it.
  if (index > 0)
    items_.insert(items_.begin() + (index - 1), std::move(it));
  else
    items_.push_back(std::move(it));
  // Only the width is known now; left and right wait for the next place().
  placed_ = false;
  return true;
}

int ScrollerModel::positionOf(int position) const { return position >= 1 && position <= count() ? position : 0; }

int ScrollerModel::positionOf(const QString& key) const {
  if (blank(key)) return 0;
  for (int i = 0; i < count(); ++i)
    if (!items_[size_t(i)].key.isEmpty() && text::equalsNoCase(items_[size_t(i)].key, key)) return i + 1;
  return 0;
}

const ScrollerModel::Item* ScrollerModel::item(int position) const {
  if (!positionOf(position)) return nullptr;
  // place() runs before returning, so the returned item's left and right are current; items_ and
  // placed_ are mutable to allow this in a const method.
  place();
  return &items_[size_t(position - 1)];
}

// Takes a 0-based index, which the callers have already checked.
void ScrollerModel::erase(int index) {
  if (!items_[size_t(index)].key.isEmpty()) keys_.remove(folded(items_[size_t(index)].key));
  items_.erase(items_.begin() + index);
  placed_ = false;
}

bool ScrollerModel::removeItem(int position) {
  if (!positionOf(position)) {
    log::Scope("RemoveItem", "Control MsgScroller").error(5, QStringLiteral("Invalid procedure call or argument"), 0);
    return false;
  }
  erase(position - 1);
  return true;
}

bool ScrollerModel::removeItem(const QString& key) {
  const int p = positionOf(key);
  if (!p) {
    log::Scope("RemoveItem", "Control MsgScroller").error(5, QStringLiteral("Invalid procedure call or argument"), 0);
    return false;
  }
  return removeItem(p);
}

void ScrollerModel::clear() {
  items_.clear();
  keys_.clear();
  placed_ = false;
}

int ScrollerModel::findItem(const QString& t) const {
  for (int i = 0; i < count(); ++i)
    if (text::equalsNoCase(items_[size_t(i)].text, t)) return i + 1;
  return 0;
}

bool ScrollerModel::findKey(const QString& key) const { return positionOf(key) > 0; }

QString ScrollerModel::text(int position) const {
  const Item* it = item(position);
  return it ? it->text : QString();
}

void ScrollerModel::setText(int position, const QString& t) {
  if (!positionOf(position)) return;
  Item& it = items_[size_t(position - 1)];
  it.text = t;
  it.width = widthOf(t);
  placed_ = false;
}

qint32 ScrollerModel::colour(int position) const {
  const Item* it = item(position);
  return it ? it->colour : 0;
}

void ScrollerModel::setColour(int position, qint32 c) {
  // A colour does not change any width, so the placing stays valid.
  if (positionOf(position)) items_[size_t(position - 1)].colour = c;
}

QVariant ScrollerModel::data(int position) const {
  const Item* it = item(position);
  return it ? it->data : QVariant();
}

void ScrollerModel::setData(int position, const QVariant& d) {
  if (positionOf(position)) items_[size_t(position - 1)].data = d;
}

QStringList ScrollerModel::texts() const {
  QStringList l;
  for (const Item& it : items_) l << it.text;
  return l;
}

void ScrollerModel::setSeparator(const QString& s) {
  separator_ = s;
  sepWidth_ = widthOf(separatorText());
  placed_ = false;
}

QString ScrollerModel::separatorText() const {
  // Example: a separator "|" is drawn as " | ", with one blank on each side, while a separator of
  // two blanks stays two blanks.
  if (separator_.isEmpty()) return QStringLiteral(" ");
  if (blank(separator_)) return separator_;
  return QLatin1Char(' ') + separator_ + QLatin1Char(' ');
}

void ScrollerModel::setScrollSpeed(int pixels) {
  if (pixels >= 1) speed_ = pixels;
}

void ScrollerModel::setAutoScroll(bool on, int clientWidth) {
  autoScroll_ = on;
  recalc(clientWidth);
}

void ScrollerModel::setScroll(bool on, int clientWidth) {
  scroll_ = on;
  recalc(clientWidth);
}

void ScrollerModel::measure() {
  sepWidth_ = widthOf(separatorText());
  for (Item& it : items_) it.width = widthOf(it.text);
  placed_ = false;
}

// Example: widths 40 and 30 with a separator of 6 give item 1 the span 0..46 and item 2 the span
// 46..76, so total_ is 76. A looping strip's loopLength() is 82, because the closing separator
// completes the ring.
void ScrollerModel::place() const {
  if (placed_) return;
  total_ = 0;
  const int n = count();
  for (int i = 0; i < n; ++i) {
    Item& it = items_[size_t(i)];
    it.left = total_;
    total_ += it.width + (i < n - 1 ? sepWidth_ : 0);
    it.right = total_;
  }
  placed_ = true;
}

int ScrollerModel::totalWidth() const {
  place();
  return total_;
}

void ScrollerModel::recalc(int clientWidth) {
  // While a drag is on, it owns the offset and the clock; recalc takes over again once release()
  // has run.
  if (panning_) return;
  if (count() == 0) {
    // An empty strip keeps its verdict on looping but never moves.
    timer_ = false;
    offset_ = kRestOffset;
    return;
  }
  // Scroll always loops. AutoScroll loops only when the items do not fit, for example a total of
  // 76 in a client 60 wide.
  looping_ = scroll_ || (autoScroll_ && clientWidth < totalWidth());
  if (looping_) {
    timer_ = true;
  } else {
    timer_ = false;
    offset_ = kRestOffset;
  }
}

void ScrollerModel::toggleScroll() {
  if (!looping_ || panning_) return;
  timer_ = !timer_;
}

bool ScrollerModel::pressLeft(double x) {
  if (!allowPan_ || !looping_ || count() == 0) return false;
  panning_ = true;
  panStartX_ = x;
  // The clock's state is saved so that release() resumes it only if it was running.
  timerAtPan_ = timer_;
  timer_ = false;
  panStartOffset_ = offset_;
  return true;
}

bool ScrollerModel::moveTo(double x) {
  if (!panning_) return false;
  // Dragging right lowers the offset. Starting at offset 100 with the press at x 50, the pointer
  // at x 70 gives offset 80, so the line follows the pointer.
  offset_ = int(convert::roundEven(panStartOffset_ - (x - panStartX_)));
  return true;
}

bool ScrollerModel::release() {
  if (!panning_) return false;
  panning_ = false;
  timer_ = timerAtPan_;
  return true;
}

ScrollerModel::Layout ScrollerModel::layout(int width) {
  // Hot spots are rebuilt only here, so hotSpotAt() answers for the last layout; an empty strip
  // leaves none.
  hotSpots_.clear();
  if (count() == 0) return {};
  // Storing the settled offset keeps offset_ inside the loop while ticks keep adding to it.
  offset_ = settledOffset();
  Layout out = runsAt(width, offset_);
  for (const Run& r : out.runs)
    if (r.position > 0 && int(hotSpots_.size()) < kMaxHotSpots) hotSpots_.push_back({r.position, r.x, r.x + r.width});
  return out;
}

QStringList ScrollerModel::textsInView(int width) const {
  QStringList out;
  if (count() == 0) return out;
  for (const Run& r : runsAt(width, settledOffset()).runs)
    if (r.position > 0 && r.x < width && r.x + r.width > 0 && !out.contains(text(r.position))) out << text(r.position);
  return out;
}

int ScrollerModel::settledOffset() const {
  // A static strip shows its items from the first on, at the left edge; the offset it leaves
  // is where a following loop begins. A loop brings the offset into its length.
  if (!looping_ && !panning_) return 0;
  place();
  int offset = offset_;
  const int length = loopLength();
  // Example: with loopLength 82, an offset of 90 settles at 8 and an offset of -10 settles at 72;
  // exactly 82 stays as it is.
  if (length > 0) {
    while (offset < 0) offset += length;
    while (offset > length) offset -= length;
  }
  return offset;
}

ScrollerModel::Layout ScrollerModel::runsAt(int width, int offset) const {
  Layout out;
  const int n = count();
  place();

  int x = 0;
  int first = 1;
  // A static strip starts with item 1 at x 0. A loop starts with the item under the offset,
  // shifted left by how far the offset lies inside it.
  if (looping_ || panning_) {
    const int length = loopLength();
    first = 0;
    for (int i = 0; i < n && n > 1; ++i) {
      // Example: lefts 0 and 46, rights 46 and 76, offset 50. Item 2 has the first right past 50,
      // so it starts at x = 46 - 50 = -4.
      if (items_[size_t(i)].right > offset) {
        first = i + 1;
        break;
      }
    }
    if (first) {
      x = items_[size_t(first - 1)].left - offset;
    } else {
      // In the gap after the last item the ring goes on with the first item.
      first = 1;
      // Example: offset 80 in a loop of 82 lies in the closing separator, so item 1 starts at x 2.
      // A single item always starts at -offset.
      x = (n > 1 && offset > 0 ? length : 0) - offset;
    }
  }

  const int sepWidth = sepWidth_;
  int p = first;
  // Each item appears once per pass of the ring; a strip narrower than the client repeats.
  for (int guard = 0; x < width && guard < 100000; ++guard) {
    const Item& it = items_[size_t(p - 1)];
    out.runs.push_back({p, x, it.width});
    x += it.width;
    // A static strip ends after its last item, and the rest of the client is white. If the strip
    // is wider than the client, the loop stops earlier on x and whiteFrom stays -1.
    if (!panning_ && p == n && !looping_) {
      out.whiteFrom = x;
      break;
    }
    out.runs.push_back({0, x, sepWidth});
    x += sepWidth;
    p = p == n ? 1 : p + 1;
    // Items and a separator of no width would never move x forward. Stopping when the ring returns
    // to its first item, together with the guard, keeps the loop finite.
    if (it.width + sepWidth <= 0 && p == first) break;
  }
  return out;
}

void ScrollerModel::setBand(int clientHeight, int textHeight) {
  // Example: a client 30 high with text 14 high gives m 8 and a band from 9 to 21. Text as tall as
  // the client or taller gives m of 0 or less, and then the whole height counts.
  const int m = int(convert::roundEven(double(clientHeight - textHeight))) / 2;
  if (m > 0) {
    bandTop_ = m + 1;
    bandBottom_ = textHeight + m - 1;
  } else {
    bandTop_ = 0;
    bandBottom_ = clientHeight;
  }
}

int ScrollerModel::hotSpotAt(double x, double y) const {
  if (hotSpots_.empty() || y < bandTop_ || y > bandBottom_) return -1;
  for (const HotSpot& h : hotSpots_)
    if (h.from <= x && x <= h.to) return h.position;
  return -1;
}

}  // namespace kv::copying
