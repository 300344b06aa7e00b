#include "fill/fillops.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/tilefocus.h"
#include "canvas/tilesurface.h"
#include "core/settingsstore.h"
#include "fill/fillmath.h"
#include "fill/homerows.h"
#include "fill/placer.h"
#include "fill/spread.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "words/wordsstate.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_set>

namespace kv {

bool fillBusy(const FillHost& h) { return h.fillState().running; }

namespace {

using fill::kindOfBack;

MorphemeColl& coll(FillHost& h) { return h.board().MorphemeColl; }
KindCounters& counters(FillHost& h) { return h.board().counters; }

// The counters show what lies on the canvas, whatever the lists or the placers promised.
void recount(FillHost& h) { counters(h).recount(coll(h)); }

// One arranging operation at a time: a spread runs in steps, and an operation arriving between
// two of them would rebuild the collection under its feet.
class Running {
 public:
  explicit Running(FillHost& h) : state_(h.fillState()), ok_(!state_.running) {
    if (ok_) state_.running = true;
  }
  ~Running() {
    if (ok_) state_.running = false;
  }
  explicit operator bool() const { return ok_; }

 private:
  FillState& state_;
  bool ok_;
};

// Painting lock with an explicit end (the operations resume painting before they re-apply
// the filter) that also ends on every other way out.
class PaintLock {
 public:
  explicit PaintLock(FillHost& h) : h_(h) { h_.lockCanvas(true); }
  ~PaintLock() { release(); }
  void release() {
    if (held_) {
      held_ = false;
      h_.lockCanvas(false);
    }
  }

 private:
  FillHost& h_;
  bool held_ = true;
};

// After an arrangement: draw every tile once, let the canvas paint again and show the kind
// filter that was on.
void showArranged(FillHost& h, PaintLock& lock, int filterKind) {
  h.redrawAll();
  lock.release();
  h.recallFilter(filterKind);
}

class BusyPointer {
 public:
  explicit BusyPointer(FillHost& h) : h_(h) { h_.busyPointer(true); }
  ~BusyPointer() { h_.busyPointer(false); }

 private:
  FillHost& h_;
};

std::vector<TileRef> takeAll(FillHost& h) {
  std::vector<TileRef> v = coll(h).tiles();
  coll(h).Clear();
  return v;
}

TileRef draw(FillHost& h, int x, int y, const QString& text, quint32 back, quint32 fore, const char* proc) {
  try {
    return h.drawTilvex(x, y, text, back, fore);
  } catch (const std::exception& e) {
    log::Scope(proc).error(5, QString::fromUtf8(e.what()), 0);
    return nullptr;
  }
}

void putBack(FillHost& h, const TileRef& t, const char* proc) {
  try {
    h.putBack(t);
  } catch (const std::exception& e) {
    log::Scope(proc).error(5, QString::fromUtf8(e.what()), 0);
    // The tile stays on the canvas even when it could not be drawn.
    if (coll(h).Count() == 0 || coll(h).Item(coll(h).Count()) != t) coll(h).Add(t);
  }
}

// ---- refills ----

enum class RefillKind { Normal, Vowels, SpecNum };

// Lays the stems of a refill one at a time at random places until the canvas holds `target`
// tiles.
void stemLoop(FillHost& h, int target, RefillKind kind, const char* proc) {
  const QStringList list = h.stemList();
  const int L = int(list.size());
  if (L == 0) return;  // an empty stem list has no stem to lay
  const auto area = kind == RefillKind::SpecNum ? fill::StemArea::Spread : fill::StemArea::Refill;
  int i = 0;
  while (coll(h).Count() < target) {
    const QSize wh = h.area();
    const fill::Place p = fill::randomStemPlace(rng(), wh.width(), wh.height(), area);
    QString text;
    if (kind == RefillKind::SpecNum || h.allBox() != 1) {
      text = list.at(fill::randomIndex(rng(), L));
    } else {
      if (i >= L) break;
      text = list.at(i++);
    }
    draw(h, p.x, p.y, text, fill::StemBack, fill::StemFore, proc);
  }
}

QList<QSize> homeSizes(const HomeRows& rows, int kind) {
  QList<QSize> sizes;
  for (const QString& text : rows.texts(kind)) sizes.append(QSize(TileExtent(text), MorphemeTile::Height));
  return sizes;
}

// The places of a row's tiles in `shown`: the recorded places, fitted to what shows.
QList<QPoint> homePlaces(const HomeRows& rows, int kind, const ShownPart& shown) {
  const QList<QPoint> recorded = rows.recorded(kind);
  return shown.room.isEmpty() ? recorded : homeRowPlacesIn(recorded, homeSizes(rows, kind), shown);
}

// The boxes of a row's tiles in `shown`; only those the fitting moved when `movedOnly`.
QList<QRect> homeBoxes(const HomeRows& rows, int kind, const ShownPart& shown, bool movedOnly = false) {
  const QList<QPoint> recorded = rows.recorded(kind), places = homePlaces(rows, kind, shown);
  const QList<QSize> sizes = homeSizes(rows, kind);
  QList<QRect> boxes;
  for (qsizetype i = 0; i < places.size(); ++i)
    if (!movedOnly || places.at(i) != recorded.value(i)) boxes.append(QRect(places.at(i), sizes.value(i)));
  return boxes;
}

// Lays one home row at its places, each text with the copies the settings ask for. A place
// that was never recorded, or holds no text (the affix list was shorter than the row), stays
// empty; the rest of the row goes on. The kind's counter follows the tiles laid.
void homeRow(FillHost& h, int kind, const QList<QPoint>& at, const QStringList& texts, const char* proc) {
  const quint32 back = kind == KindPrefix ? fill::PrefixBack : fill::SuffixBack;
  const quint32 fore = kind == KindPrefix ? fill::PrefixFore : fill::SuffixFore;
  const bool withCopies = settings().fillAffix();
  // A hand-edited setting beyond what the options allow is held to the limit.
  const int copies = withCopies ? std::max(0, fill::affixCopies(settings().value(Setting::NumAffixToFill))) : 0;
  const qsizetype places = std::min(at.size(), qsizetype(HomeRows::Places));
  int laid = 0;
  for (qsizetype i = 0; i < places; ++i) {
    const QString text = i < texts.size() ? texts.at(i) : QString();
    if (!text.isEmpty()) {
      for (int c = 0; c <= copies; ++c) draw(h, at.at(i).x(), at.at(i).y(), text, back, fore, proc);
      laid += copies + 1;
    }
    counters(h).setCaption(kind, QString::number(laid));
    if (withCopies && !counters(h).updateTotal()) log::error(convert::ErrOverflow, 0, log::Scope(proc).tail());
  }
}

void layHomeRows(FillHost& h, const ShownPart& shown, const char* proc) {
  HomeRows& home = h.homeRows();
  home.laidIn = shown;
  homeRow(h, KindPrefix, homePlaces(home, KindPrefix, shown), home.PrefixTextColl, proc);
  homeRow(h, KindSuffix, homePlaces(home, KindSuffix, shown), home.SuffixTextColl, proc);
}

// The stems among the tiles from `from` on, as a deal laid them.
void recordDealt(FillHost& h, int from, int to) {
  std::vector<DealtStem>& dealt = h.fillState().dealt;
  const MorphemeColl::Tiles& all = coll(h).tiles();
  for (size_t i = size_t(std::max(from, 0)); i < size_t(to) && i < all.size(); ++i)
    if (all[i]->kind() == KindStem) dealt.push_back({all[i], QPoint(all[i]->xLeft(), all[i]->yTop())});
}

// Where dealt stems go that the canvas does not show whole: the room between the home rows' lines
// (all of it when no tile's height is left there).
QRect dealBand(const HomeRows& rows, const ShownPart& shown) {
  constexpr int Gap = 5;
  int top = shown.room.top(), bottom = shown.room.bottom();
  for (const QPoint& p : homePlaces(rows, KindPrefix, shown)) top = std::max(top, p.y() + MorphemeTile::Height + Gap);
  for (const QPoint& p : homePlaces(rows, KindSuffix, shown)) bottom = std::min(bottom, p.y() - Gap - 1);
  const QRect band(QPoint(shown.room.left(), top), QPoint(shown.room.right(), bottom));
  return band.height() >= MorphemeTile::Height ? band : shown.room;
}

// The dealt stems that still lie where they were dealt and that the canvas does not show whole, or
// that lie on a home place the fitting moved, are dealt again where it shows them, clear of the
// home rows. In a window smaller than designed the welcome note's corner counts as not shown:
// the stems keep clear of it wherever the room beside it has a place; and a stem that lies on
// one kept before it is dealt again too. At the designed size none moves: the deal's places
// stay. True when a stem moved.
bool keepDealtStemsInView(FillHost& h, const ShownPart& shown) {
  std::vector<DealtStem>& dealt = h.fillState().dealt;
  if (shown.room.isEmpty() || dealt.empty()) return false;
  std::unordered_set<const MorphemeTile*> onCanvas;
  for (const auto& t : coll(h)) onCanvas.insert(t.get());
  // A stem the learner moved, or that went, is theirs.
  std::erase_if(dealt, [&onCanvas](const DealtStem& d) {
    const TileRef t = d.tile.lock();
    return !t || !onCanvas.contains(t.get()) || QPoint(t->xLeft(), t->yTop()) != d.at;
  });
  const HomeRows& rows = h.homeRows();
  const QList<QRect> movedHome = homeBoxes(rows, KindPrefix, shown, true) + homeBoxes(rows, KindSuffix, shown, true);
  const QRect band = dealBand(rows, shown);
  const QRect note = shown.designed() ? QRect() : shown.freeCorner & shown.room;
  // In a window smaller than designed no dealt stem lies on another: the deal's formula, made
  // for the designed window, counts each as a fixed box narrower than a long stem.
  QList<QRect> kept;
  const auto onKept = [&kept, &shown](const QRect& box) {
    return !shown.designed() &&
           std::any_of(kept.begin(), kept.end(), [&box](const QRect& k) { return k.intersects(box); });
  };
  bool moved = false;
  for (DealtStem& d : dealt) {
    const TileRef t = d.tile.lock();
    const QRect box(d.at, QSize(t->Extent(), MorphemeTile::Height));
    const bool shownWhole =
        shown.room.contains(box) &&
        std::none_of(movedHome.begin(), movedHome.end(), [&box](const QRect& r) { return r.intersects(box); });
    if (shownWhole && !note.intersects(box) && !onKept(box)) {
      kept << box;
      continue;
    }
    bool found = false;
    QPoint at = FreePlaceIn(h, band, box.size(), note, &found);
    // A band full between the home rows leaves the rest of what shows.
    if (bool inRoom = false; !found && band != shown.room) {
      const QPoint p = FreePlaceIn(h, shown.room, box.size(), note, &inRoom);
      if (inRoom) {
        at = p;
        found = true;
      }
    }
    // Where what shows has no free place, a stem shown whole stays rather than move under the
    // note or onto another stem again at each layout.
    if (shownWhole && !found) {
      kept << box;
      continue;
    }
    kept << QRect(at, box.size());
    d.at = at;
    t->setXLeft(d.at.x());
    t->setYTop(d.at.y());
    moved = true;
  }
  return moved;
}

// A dealt stem drawn anew with another text at its place stays a dealt stem.
void followDealt(FillHost& h, const TileRef& was, const TileRef& now) {
  for (DealtStem& d : h.fillState().dealt)
    if (d.tile.lock() == was) d.tile = now;
}

// In a window smaller than designed, a dealt stem whose new text no longer shows whole, or
// reaches under the note, is dealt again; at the designed size the places stay.
void keepDealtStemsWithNewTexts(FillHost& h) {
  if (const ShownPart shown = h.shownPart(); !shown.designed()) keepDealtStemsInView(h, shown);
}

void redrawMoved(FillHost& h) {
  if (PressedKind(h.board()) == KindAll)
    h.redrawAll();
  else
    CanvasFilterAndDraw(h.board());
}

bool refill(FillHost& h, RefillKind kind, int n, bool homeRowsAtZero = false) {
  const char* proc = kind == RefillKind::Normal   ? "Refill"
                     : kind == RefillKind::Vowels ? "Refill_Vokals"
                                                  : "RefillWithSpecNum";
  Running running(h);
  if (!running) return false;
  h.clearCanvas();
  PaintLock lock(h);
  const int k = h.filterKind();

  int target = 0;
  bool lay = false;
  if (kind == RefillKind::SpecNum) {
    target = std::clamp(n, 0, fill::MaxStemCount);
    lay = target > 0 || homeRowsAtZero;
  } else {
    // Whether anything is laid follows the count box alone, also with "Alle" checked.
    const int c = fill::clampStemCount(convert::val(h.countBoxText()));
    lay = c > 0;
    target = h.allBox() == 1 ? int(h.stemList().size()) : c;
  }

  const ShownPart shown = h.shownPart();
  h.fillState().dealt.clear();
  if (lay) {
    counters(h).reset(0);
    const bool noOverlap = settings().noOverlapOnStart();
    bool viaPlacer = false;
    if (kind == RefillKind::Normal)
      viaPlacer = noOverlap;
    else if (kind == RefillKind::Vowels)
      viaPlacer = noOverlap && h.allBox() != 1;
    if (viaPlacer) {
      try {
        NoTilvexCollision(h, target);
      } catch (const std::exception& e) {
        log::Scope(proc).error(5, QString::fromUtf8(e.what()), 0);
      }
    } else {
      stemLoop(h, target, kind, proc);
    }
    recordDealt(h, 0, coll(h).Count());
    layHomeRows(h, shown, proc);
    if (keepDealtStemsInView(h, shown)) redrawMoved(h);
  } else {
    h.clearCanvas();
  }
  h.recallFilter(k);
  lock.release();
  recount(h);
  return true;
}

}  // namespace

void RecordHomeRows(FillHost& h, const QStringList& prefixes, const QStringList& suffixes, int suffixTop) {
  HomeRows& rows = h.homeRows();
  rows.clear();
  for (int i = 0; i < HomeRows::Places; ++i) {
    rows.PrefixLeftColl.append(homePrefixX(i));
    rows.PrefixTopColl.append(5);
    rows.PrefixTextColl.append(prefixes.value(i));
    rows.SuffixLeftColl.append(homeSuffixX(i));
    rows.SuffixTopColl.append(suffixTop);
    rows.SuffixTextColl.append(suffixes.value(i));
  }
}

bool KeepTilesInView(FillHost& h) {
  const ShownPart shown = h.shownPart();
  if (shown.room.isEmpty()) return false;
  HomeRows& rows = h.homeRows();
  bool moved = false;
  if (shown != rows.laidIn) {
    // The tiles lying on a home place with its text (the home tile and its copies) move with it.
    for (const int kind : {KindPrefix, KindSuffix}) {
      const QList<QPoint> was = homePlaces(rows, kind, rows.laidIn), now = homePlaces(rows, kind, shown);
      for (qsizetype i = 0; i < was.size() && i < now.size(); ++i) {
        if (was.at(i) == now.at(i)) continue;
        const QString text = rows.texts(kind).value(i);
        for (const auto& t : coll(h)) {
          if (t->kind() != kind || t->txt() != text || QPoint(t->xLeft(), t->yTop()) != was.at(i)) continue;
          t->setXLeft(now.at(i).x());
          t->setYTop(now.at(i).y());
          moved = true;
        }
      }
    }
    rows.laidIn = shown;
  }
  if (keepDealtStemsInView(h, shown)) moved = true;
  if (moved) redrawMoved(h);
  return moved;
}

void LayStartupBoard(FillHost& h, int suffixTop, int n) {
  const WordsState& ws = h.words();
  RecordHomeRows(h, ws.PrefixList.toStringList(), ws.SuffixList.toStringList(), suffixTop);
  LayStartupCanvas(h, n);
}

void LayStartupCanvas(FillHost& h, int n) {
  const char* proc = "ProgInit";
  const int from = coll(h).Count();
  if (settings().noOverlapOnStart()) {
    try {
      NoTilvexCollision(h, n);
    } catch (const std::exception& e) {
      log::Scope(proc).error(5, QString::fromUtf8(e.what()), 0);
    }
  } else {
    stemLoop(h, n, RefillKind::Normal, proc);
  }
  // The window is not laid out yet: the rows go to their recorded places and the stems stay
  // where the deal put them until the window's first layout shows what it shows.
  h.fillState().dealt.clear();
  recordDealt(h, from, coll(h).Count());
  layHomeRows(h, ShownPart{}, proc);
  recount(h);
}

namespace {

// ---- the stems sorted (without a guard of its own: the line-up calls it inside its guard) ----

void SortTilvexAscending(FillHost& h, bool removeDuplicates) {
  BusyPointer pointer(h);
  const int k = h.filterKind();
  PaintLock lock(h);
  QStringList texts;
  for (const auto& t : coll(h))
    if (t->kind() == 0) texts << t->txt();
  fill::sortBinary(texts);

  std::vector<TileRef> keep;
  keep.reserve(size_t(coll(h).Count()));
  std::unordered_set<QString> keys;
  int c = 0;
  for (const auto& t : coll(h)) {
    if (t->kind() == 0) {
      t->setTxt(texts.at(c++));
      if (removeDuplicates && !keys.insert(fill::duplicateKey(t->txt())).second) continue;
    }
    keep.push_back(t);
  }
  coll(h).Clear();
  for (const auto& t : keep) putBack(h, t, "SortTilvexAscending");
  showArranged(h, lock, k);
}

// ---- shuffles ----

QString shuffledText(int kind, const QString& text) {
  if (kind == 0) return settings().lCaseOnShuffle() ? text::lcase(text) : text;
  return text::lcase(text);
}

bool shuffleKind(FillHost& h, int kind, const char* proc) {
  Running running(h);
  if (!running) return false;
  BusyPointer pointer(h);
  const int k = h.filterKind();
  PaintLock lock(h);
  QStringList texts;
  for (const auto& t : coll(h))
    if (t->kind() == kind) texts << t->txt();
  if (texts.isEmpty()) return true;
  const std::vector<int> perm = fill::RandomArray(rng(), int(texts.size()));
  const std::vector<TileRef> temp = takeAll(h);
  size_t c = 0;
  for (const auto& t : temp) {
    if (t->kind() == kind) {
      const QString text = shuffledText(kind, texts.at(perm[c++]));
      if (const TileRef made =
              draw(h, t->xLeft(), t->yTop(), text, fill::backOfKind(kind), fill::foreOfKind(kind), proc))
        followDealt(h, t, made);
      else
        putBack(h, t, proc);  // a place the canvas cannot take keeps its old tile
    } else {
      putBack(h, t, proc);
    }
  }
  keepDealtStemsWithNewTexts(h);
  showArranged(h, lock, k);
  return true;
}

}  // namespace

bool Refill(FillHost& h) { return refill(h, RefillKind::Normal, 0); }
bool Refill_Vokals(FillHost& h) { return refill(h, RefillKind::Vowels, 0); }
bool RefillWithSpecNum(FillHost& h, int n, bool homeRowsAtZero) {
  return refill(h, RefillKind::SpecNum, n, homeRowsAtZero);
}

bool SpreadAllMorpheme(FillHost& h, bool removeDuplicates, std::function<void()> then) {
  if (fillBusy(h)) return false;
  auto spread = std::make_shared<Spread>(h, removeDuplicates);
  h.runSteps([spread] { return spread->step(); }, std::move(then));
  return true;
}

bool SpreadMorpheme(FillHost& h, quint32 colour) {
  Running running(h);
  if (!running) return false;
  log::Scope("SpreadMorpheme").enter();
  BusyPointer pointer(h);
  const int k = h.filterKind();
  PaintLock lock(h);
  const std::vector<TileRef> temp = takeAll(h);
  counters(h).reset(0);
  for (const auto& t : temp) {
    if (t->BGColor() == colour) {
      const int before = coll(h).Count();
      try {
        NoTilvexCollision2(h, 1, t->txt());
      } catch (const std::exception& e) {
        log::Scope("SpreadMorpheme").error(5, QString::fromUtf8(e.what()), 0);
      }
      // A stem the placer could not take keeps its old place rather than vanish.
      if (coll(h).Count() == before) putBack(h, t, "SpreadMorpheme");
      counters(h).addOne(0);
    } else {
      putBack(h, t, "SpreadMorpheme");
    }
  }
  showArranged(h, lock, k);
  recount(h);
  return true;
}

bool LineUpTilvexes(FillHost& h, bool sortFirst, bool removeDuplicates) {
  Running running(h);
  if (!running) return false;
  log::Scope("LineUpTilvexes").enter();
  if (sortFirst) SortTilvexAscending(h, removeDuplicates);
  BusyPointer pointer(h);
  const int k = h.filterKind();
  PaintLock lock(h);
  const std::vector<TileRef> temp = takeAll(h);
  counters(h).reset(0);
  long long j = 0;
  for (const auto& t : temp) {
    if (t->kind() == 0) {
      fill::LineUpGrid grid;
      grid.columns = settings().columnsOnLineUp();
      grid.hSpace = settings().horizSpaceOnLineUp();
      grid.vSpace = settings().vertSpaceOnLineUp();
      grid.top = settings().startPosTopOnLineUp();
      const fill::Place p = grid.place(j);
      if (!draw(h, p.x, p.y, t->txt(), fill::StemBack, fill::StemFore, "GetLineUpPos")) putBack(h, t, "LineUpTilvexes");
      counters(h).addOne(0);
      ++j;
    } else {
      putBack(h, t, "LineUpTilvexes");
    }
  }
  showArranged(h, lock, k);
  recount(h);
  return true;
}

bool ShuffleAllTilvex(FillHost& h) { return shuffleKind(h, 0, "ShuffleAllTilvex"); }
bool ShuffleAllPrefix(FillHost& h) { return shuffleKind(h, 1, "ShuffleAllPrefix"); }
bool ShuffleAllSuffix(FillHost& h) { return shuffleKind(h, 2, "ShuffleAllSuffix"); }

bool ShuffleAllMorpheme(FillHost& h) {
  Running running(h);
  if (!running) return false;
  BusyPointer pointer(h);
  const int k = h.filterKind();
  for (int kind = 0; kind < 3; ++kind) {
    QStringList texts;
    for (const auto& t : coll(h))
      if (t->kind() == kind) texts << t->txt();
    if (texts.isEmpty()) continue;
    const std::vector<int> perm = fill::RandomArray(rng(), int(texts.size()));
    size_t c = 0;
    for (const auto& t : coll(h))
      if (t->kind() == kind) t->setTxt(texts.at(perm[c++]));
    const std::vector<TileRef> temp = takeAll(h);
    for (const auto& t : temp) putBack(h, t, "ShuffleAllMorpheme");
    h.redrawAll();
  }
  h.recallFilter(k);
  return true;
}

namespace {
TileRef addOneRandomStem(FillHost& h) {
  const QStringList list = h.stemList();
  if (list.isEmpty()) return nullptr;
  const int index = fill::randomIndex(rng(), int(list.size()));
  const QSize wh = h.area();
  const fill::Place p = fill::randomStemPlace(rng(), wh.width(), wh.height(), fill::StemArea::Spread);
  TileRef t = draw(h, p.x, p.y, list.at(index), fill::StemBack, fill::StemFore, "AddRandomTilvex");
  if (t) {
    counters(h).addOne(0);
    recordDealt(h, coll(h).Count() - 1, coll(h).Count());
  }
  return t;
}
}  // namespace

TileRef AddOneRandomTilvex(FillHost& h) {
  TileRef t = addOneRandomStem(h);
  if (t && keepDealtStemsInView(h, h.shownPart())) redrawMoved(h);
  return t;
}

void AddOneStemWithoutOverlap(FillHost& h) {
  const int from = coll(h).Count();
  NoTilvexCollision(h, 1);
  recordDealt(h, from, coll(h).Count());
  if (keepDealtStemsInView(h, h.shownPart())) redrawMoved(h);
}

bool AddRandomTilvex(FillHost& h, int n) {
  Running running(h);
  if (!running) return false;
  log::Scope("AddRandomTilvex").enter();
  const int k = h.filterKind();
  const int count = std::clamp(n, 0, fill::MaxStemCount);
  for (int i = 0; i < count; ++i) addOneRandomStem(h);
  if (keepDealtStemsInView(h, h.shownPart())) redrawMoved(h);
  h.recallFilter(k);
  recount(h);
  return true;
}

bool ReplaceAllTilvex(FillHost& h) {
  Running running(h);
  if (!running) return false;
  log::Scope("ReplaceAllTilvex").enter();
  BusyPointer pointer(h);
  const int k = h.filterKind();
  PaintLock lock(h);
  const QStringList list = h.stemList();
  const std::vector<TileRef> temp = takeAll(h);
  for (const auto& t : temp) {
    if (t->kind() == 0 && !list.isEmpty()) t->setTxt(list.at(fill::randomIndex(rng(), int(list.size()))));
    putBack(h, t, "ReplaceAllTilvex");
  }
  keepDealtStemsWithNewTexts(h);
  showArranged(h, lock, k);
  return true;
}

TileRef LayKindTile(CanvasState& board, QPoint at, const QString& text, int kind, bool byKey) {
  const TileRef made = CanvasDrawTilvex(board, at.x(), at.y(), text, fill::backOfKind(kind), fill::foreOfKind(kind));
  if (made) board.counters.addOne(kind);
  if (made && byKey) RingLaidTile(board, made);
  return made;
}

}  // namespace kv
