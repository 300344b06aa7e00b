/*
 * Exposes the drawn tiles to assistive technology. A factory, installed once, gives every
 * CanvasView a CanvasAccessible. That interface lists the shown tiles in ShownTiles order, then
 * the visible child widgets, and gives each tile a TileAccessible that is registered with
 * QAccessible and cached by tile pointer. A TileAccessible holds only weak references, so it reads
 * the tile's text, place and focus live and turns invalid once the tile or the canvas is gone.
 * announceTileFocus uses the same child order, so the index it sends matches child().
 */
#include "canvas/canvasaccessible.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/tilefocus.h"
#include "canvas/tilekind.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <memory>

namespace kv {
namespace {

// Prefix and suffix tiles are named as such; any other kind reads as "Tilvex".
QString kindName(WinColor back) {
  switch (kindOfColor(back)) {
    case KindPrefix:
      return QStringLiteral("Präfix");
    case KindSuffix:
      return QStringLiteral("Suffix");
    default:
      return QStringLiteral("Tilvex");
  }
}

class TileAccessible final : public QAccessibleInterface {
 public:
  TileAccessible(QWidget* canvas, const TileRef& tile) : canvas_(canvas), tile_(tile) {}

  // Invalid once the canvas widget is destroyed or the tile has no owner left; interfaceOf() then
  // discards it.
  bool isValid() const override { return canvas_ && !tile_.expired(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(canvas_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    const TileRef tile = tile_.lock();
    if (!tile) return {};
    if (t == QAccessible::Name) return tile->txt();
    if (t == QAccessible::Description) {
      // A tile the keys carry says so, as a tile held by the pointer shows it.
      const CanvasState& board = static_cast<CanvasView*>(canvas_.data())->board();
      // Carried only when the keyboard focus is carrying this very tile, compared by pointer.
      const bool carried = board.keyFocus.carrying && board.keyFocus.tile.lock() == tile;
      return kindName(tile->BGColor()) + (carried ? QStringLiteral(", aufgenommen") : QString());
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const TileRef tile = tile_.lock();
    if (!tile || !canvas_) return {};
    // Tile coordinates are canvas coordinates, so the top-left corner is mapped to the screen; the
    // height is the fixed tile height.
    const QPoint topLeft = canvas_->mapToGlobal(QPoint(tile->xLeft(), tile->yTop()));
    return QRect(topLeft, QSize(tile->Extent(), MorphemeTile::Height));
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.movable = true;
    const TileRef tile = tile_.lock();
    // Focused only while the canvas itself has the keyboard focus and this tile is its focused
    // tile.
    if (tile && canvas_ && canvas_->hasFocus())
      s.focused = FocusedTile(static_cast<CanvasView*>(canvas_.data())->board()) == tile;
    return s;
  }

 private:
  QPointer<QWidget> canvas_;
  std::weak_ptr<MorphemeTile> tile_;
};

class CanvasAccessible final : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(CanvasView* w) : QAccessibleWidget(w, QAccessible::Canvas) {}
  ~CanvasAccessible() override {
    // Unregisters every cached tile interface, so none outlives the canvas's interface.
    for (QAccessible::Id id : std::as_const(ids_)) QAccessible::deleteAccessibleInterface(id);
  }

  // The tiles, then the panels shown over them (the tip).
  int childCount() const override { return int(shownTiles().size()) + int(panels().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<TileRef> tiles = shownTiles();
    if (index < 0) return nullptr;
    if (index < int(tiles.size())) return interfaceOf(tiles[size_t(index)]);
    const QList<QWidget*> over = panels();
    index -= int(tiles.size());
    // An index past both the tiles and the panels gives null.
    return index < over.size() ? QAccessible::queryAccessibleInterface(over.at(index)) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<TileRef> tiles = shownTiles();
    for (size_t i = 0; i < tiles.size(); ++i)
      if (ids_.contains(tiles[i].get()) && QAccessible::accessibleInterface(ids_.value(tiles[i].get())) == child)
        return int(i);
    // A panel is found by the widget behind the interface; tile interfaces have no object, so they
    // give -1 here.
    const int panel = child ? panels().indexOf(qobject_cast<QWidget*>(child->object())) : -1;
    return panel < 0 ? -1 : int(tiles.size()) + panel;
  }
  QAccessibleInterface* focusChild() const override {
    if (!widget()->hasFocus()) return nullptr;
    const TileRef tile = FocusedTile(static_cast<CanvasView*>(widget())->board());
    return tile ? interfaceOf(tile) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
    const std::vector<TileRef> tiles = shownTiles();
    // The last tile drawn lies on top.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it)
      if ((*it)->Inside(p.x(), p.y())) return interfaceOf(*it);
    return nullptr;
  }

 private:
  std::vector<TileRef> shownTiles() const { return ShownTiles(static_cast<CanvasView*>(widget())->board()); }
  QList<QWidget*> panels() const {
    QList<QWidget*> out;
    // Only visible, non-window child widgets count, such as the tip.
    for (QObject* o : widget()->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden()) out << w;
    return out;
  }

  // One interface per tile for as long as the canvas lives; those of removed tiles go.
  QAccessibleInterface* interfaceOf(const TileRef& tile) const {
    // Dead interfaces are purged before the lookup, so a new tile at the address of a removed one
    // never gets the old tile's interface.
    for (auto it = ids_.begin(); it != ids_.end();) {
      QAccessibleInterface* i = QAccessible::accessibleInterface(it.value());
      if (!i || !i->isValid()) {
        QAccessible::deleteAccessibleInterface(it.value());
        it = ids_.erase(it);
      } else {
        ++it;
      }
    }
    auto it = ids_.constFind(tile.get());
    if (it != ids_.cend()) return QAccessible::accessibleInterface(it.value());
    auto* iface = new TileAccessible(widget(), tile);
    // The Id is kept so that later calls and the destructor find the registered interface.
    ids_.insert(tile.get(), QAccessible::registerAccessibleInterface(iface));
    return iface;
  }

  mutable QHash<const MorphemeTile*, QAccessible::Id> ids_;
};

QAccessibleInterface* canvasFactory(const QString& className, QObject* object) {
  // Any other class gets null here and is left to other factories.
  if (className == QLatin1String("kv::CanvasView") && object && object->isWidgetType())
    return new CanvasAccessible(static_cast<CanvasView*>(object));
  return nullptr;
}

}  // namespace

void announceTileFocus(CanvasView& view, QAccessible::Event event) {
  if (!view.hasFocus()) return;
  const TileRef tile = FocusedTile(view.board());
  if (!tile) return;
  const std::vector<TileRef> tiles = ShownTiles(view.board());
  const auto it = std::find(tiles.begin(), tiles.end(), tile);
  // A focused tile that is not shown sends nothing.
  if (it == tiles.end()) return;
  QAccessibleEvent e(&view, event);
  e.setChild(int(it - tiles.begin()));
  QAccessible::updateAccessibility(&e);
}

void installCanvasAccessibility() {
  static bool installed = false;
  // The static flag makes repeated calls do nothing, so the factory is added once.
  if (installed) return;
  installed = true;
  QAccessible::installFactory(canvasFactory);
}

}  // namespace kv
