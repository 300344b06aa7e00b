#include "copying/copyingexercise.h"

#include "canvas/menukeys.h"
#include "core/settingsstore.h"
#include "core/windowhelpers.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv {

CopyingExercise::CopyingExercise(CopyingHost& host, WordsState& words, MsgScroller* strip,
                                 std::function<StripPlaces()> places, QObject* parent)
    : QObject(parent), host_(host), strip_(strip), places_(std::move(places)), mode_(host, words, *this) {
  connect(&mode_, &CopyingMode::viewChanged, this, &CopyingExercise::render);
  if (strip_) {
    connect(strip_, &MsgScroller::MouseDown, this, &CopyingExercise::stripPressed);
    connect(strip_, &MsgScroller::MouseMove, this, &CopyingExercise::stripDragged);
    connect(strip_, &MsgScroller::MouseUp, this, &CopyingExercise::stripReleased);
    connect(strip_, &MsgScroller::HotSpotClick, this, &CopyingExercise::wordClicked);
  }
}

void CopyingExercise::render(const CopyingView& v) {
  if (strip_) {
    strip_->setForeColor(v.stripColor);
    strip_->setStripEnabled(v.stripEnabled);
    // The learner pauses the strip with a right click: only the mode's changes move it.
    if (v.stripScroll != shown_.stripScroll) strip_->setScroll(v.stripScroll);
    if (v.stripVisible != shown_.stripVisible) {
      strip_->setVisible(v.stripVisible);
      if (v.stripVisible) strip_->raise();
    }
  }
  const CopyingView before = shown_;
  shown_ = v;
  host_.render(v, before);
}

int CopyingExercise::count() const { return strip_ ? strip_->ListCount() : 0; }
void CopyingExercise::clear() {
  if (strip_) strip_->Clear();
}
void CopyingExercise::addItem(const QString& text, const QString& key, int index) {
  if (strip_) strip_->AddItem(text, key, index);
}
void CopyingExercise::setAllowPan(bool on) {
  if (strip_) strip_->setAllowPan(on);
}
void CopyingExercise::setToolTip(const QString& tip) {
  if (strip_) strip_->setToolTip(tip);
}
void CopyingExercise::setScrollSpeed(int pixels) {
  if (strip_) strip_->setScrollSpeed(pixels);
}

void CopyingExercise::PlaceTheMsgScroller() {
  log::Scope("PlaceTheMsgScroller").enter();
  if (!strip_) return;
  auto& s = settings();
  const StripPlaces places = places_ ? places_() : StripPlaces();
  if (s.scrollerRndPos()) {
    const QSize area = places.client;
    const double r1 = rng().next(), r2 = rng().next();
    float x = float(std::fabs(std::floor(r1 * area.width() - 100)));
    float y = float(std::fabs(std::floor(r2 * area.height() - 300)) + 80);
    if (area.width() - strip_->width() < x) x -= float(strip_->width() + 10);
    if (area.height() - strip_->height() < y) y -= float(strip_->height() + 10);
    strip_->move(int(x), int(y));
  } else if (s.scrollerLeftDownPos()) {
    strip_->move(places.wordListLeft, places.toolBarTop - strip_->height());
  } else if (s.scrollerMiddlePos()) {
    CenterOnFreeSpace(strip_, places.toolBarHeight);
  } else if (s.scrollerLeftUpPos()) {
    strip_->move(0, 0);
  }
  // The place drawn or chosen stays on the canvas above the tool bar, however small the window
  // (a small screen, a large scale): a strip lower down would cover the word box. The learner
  // may still move it anywhere.
  if (places.client.isEmpty()) return;
  const int right = std::max(0, places.client.width() - strip_->width());
  const int floor = places.toolBarTop > 0 ? places.toolBarTop : places.client.height();
  const int bottom = std::max(0, floor - strip_->height());
  QPoint kept(std::clamp(strip_->x(), 0, right), std::clamp(strip_->y(), 0, bottom));
  // Where the welcome note stands in its way, the strip goes beside it or above it, whichever
  // is nearer, where the room has such a place: the words to copy are read whole.
  if (const QRect note = places.note; note.intersects(QRect(kept, strip_->size()))) {
    constexpr int Gap = 4;
    const QRect room(0, 0, right + 1, bottom + 1);  // the places of the strip's corner
    const QPoint options[] = {{note.left() - Gap - strip_->width(), kept.y()},
                              {kept.x(), note.top() - Gap - strip_->height()},
                              {note.right() + 1 + Gap, kept.y()}};
    std::optional<QPoint> best;
    for (const QPoint& p : options)
      if (room.contains(p) && (!best || (p - kept).manhattanLength() < (*best - kept).manhattanLength())) best = p;
    if (best) kept = *best;
  }
  if (kept != strip_->pos()) strip_->move(kept);
}

void CopyingExercise::stripPressed(int button, int shift, double x, double y) {
  log::Scope("MsgScroller_MouseDown").enter();
  if (button == 1 && shift == 1) {
    dragging_ = true;
    dragStartX_ = int(convert::roundEven(x));
    dragStartY_ = int(convert::roundEven(y));
  } else if (button == 2 && shift == 0) {
    haltOrRun();
  }
}

void CopyingExercise::haltOrRun() {
  if (strip_ && settings().scrollerCanPan()) strip_->ToggleScroll();
}

void CopyingExercise::moveStripBy(int dx, int dy) {
  // No bounds: the strip may be moved partly or wholly out of the window.
  if (strip_) strip_->move(strip_->x() + dx, strip_->y() + dy);
}

bool CopyingExercise::stripKey(int key, Qt::KeyboardModifiers modifiers) {
  if (!strip_ || !strip_->isVisible()) return false;
  const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key == Qt::Key_F8 && mods == Qt::NoModifier) {
    haltOrRun();
    return true;
  }
  // About half a word's width a press, the step a learner can follow.
  constexpr int kPanStep = 24, kMoveStep = 10;
  const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
  const int sign = key == Qt::Key_Left ? -1 : 1;
  if (mods == Qt::AltModifier && horizontal) {
    // The words follow the arrow, as they follow the pointer of a drag.
    strip_->panBy(-sign * kPanStep);
    return true;
  }
  // Alt with Page Up, Page Down, Home and End moves the whole strip up, down, left and right:
  // the window managers' own defaults take Alt with Shift or Ctrl and an arrow.
  if (mods != Qt::AltModifier) return false;
  switch (key) {
    case Qt::Key_PageUp:
      moveStripBy(0, -kMoveStep);
      return true;
    case Qt::Key_PageDown:
      moveStripBy(0, kMoveStep);
      return true;
    case Qt::Key_Home:
      moveStripBy(-kMoveStep, 0);
      return true;
    case Qt::Key_End:
      moveStripBy(kMoveStep, 0);
      return true;
    default:
      return false;
  }
}

void CopyingExercise::stripDragged(int button, int shift, double x, double y) {
  if (button != 1 || shift != 1 || !dragging_ || !strip_) return;
  moveStripBy(int(convert::roundEven(x)) - dragStartX_, int(convert::roundEven(y)) - dragStartY_);
}

void CopyingExercise::stripReleased(int button, int shift, double, double) {
  if (button == 1 && shift == 1) dragging_ = false;
}

void CopyingExercise::wordClicked(int) { log::Scope("MsgScroller_HotSpotClick").enter(); }

int CopyingExercise::menuSourceOn(const MenuFlags& f) {
  const bool on[4] = {f.RetypeUserWords, f.RetypeRndWords, f.RetypePseudoWords, f.RetypeSelectedWords};
  for (int i = 0; i < 4; ++i)
    if (on[i]) return i;
  return -1;
}

CommandRow CopyingExercise::sourceRow(int i, const char* key, const char* caption, const char* hint) {
  CommandRow r = commandRow(key, caption, IcoNone, {});
  r.shortcut = QString::fromUtf8(hint);
  r.enabledWhen = [i](const MenuFlags& f) {
    const int on = menuSourceOn(f);
    // In a vowel mode only the learner's list is copied (its short- or long-vowel words): the
    // dictionary, the made-up words and the finder, which would start nothing, are not offered.
    const bool vowelMode = f.KurzVokalMode || f.LangVokalMode;
    return on == i || (on < 0 && !(vowelMode && i != 0));
  };
  r.checkedWhen = [i](const MenuFlags& f) { return menuSourceOn(f) == i; };
  return r;
}

std::vector<CommandRow> CopyingExercise::commandRows(QPointer<CopyingExercise> self) {
  auto row = [self](int i, const char* key, const char* caption, const char* hint, void (CopyingMode::*method)()) {
    CommandRow r = sourceRow(i, key, caption, hint);
    if (self)
      r.run = [self, method](CommandContext&) {
        if (self) (self->mode().*method)();
      };
    return r;
  };
  std::vector<CommandRow> rows = {
      row(0, menukey::CopyFromWordList, "Wörterliste", "Linksklick auf Abschreiben", &CopyingMode::menuCopyWordList),
      row(1, menukey::CopyFromDictionary, "Wörterbuch", "Rechtsklick auf Abschreiben",
          &CopyingMode::menuCopyDictionary),
      row(2, menukey::CopyMadeUpWords, "Unsinnswörter", "Umschalt+Rechtsklick auf Abschreiben",
          &CopyingMode::menuCopyMadeUpWords),
  };
  rows[1].builtCaption = QStringLiteral("Wörterbuch alle");
  const std::pair<const char*, const char*> narrowed[] = {
      {menukey::CopyDictionaryLower, "Wörterbuch Kleinschr."},
      {menukey::CopyDictionaryUpper, "Wörterbuch Großschr."},
      {menukey::CopyDictionaryWithPrefix, "Wörterbuch mit Präfix"},
      {menukey::CopyDictionaryWithStem, "Wörterbuch mit Tilvex"},
      {menukey::CopyDictionaryWithSuffix, "Wörterbuch mit Suffix"},
  };
  for (const auto& [key, caption] : narrowed) rows.push_back(commandRow(key, caption, IcoNone, {}));
  return rows;
}

}  // namespace kv