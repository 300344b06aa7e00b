// The keys' control after the main menu closes, on a real display: however the menu goes (Esc,
// a command that opens nothing, a click outside it), the control the keys were on has the
// keyboard focus again, shows its ring, and its arrows move the tile focus and tell a reader.
#include "support/a11yevents.h"
#include "support/modal.h"
#include "x11/mainwindowonx.h"

#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/tilefocus.h"

#include <QAction>
#include <QMenu>

namespace kv::test {
namespace {

// How the open main menu is closed.
enum class MenuEnd { Escape, CommandOpeningNothing, ClickOutside };

struct MenuFocus : MainWindowOnX, ::testing::WithParamInterface<MenuEnd> {};

TEST_P(MenuFocus, TheCanvasKeepsTheKeyboardFocusItsRingAndItsReaderAfterTheMenuCloses) {
  const MenuEnd end = GetParam();
  A11yUpdates reader;
  CanvasView* canvas = w->controls().canvas;
  ASSERT_TRUE(canvas);
  ASSERT_FALSE(ShownTiles(canvasState()).empty());
  ASSERT_TRUE(tabTo(canvas));

  // Twice: the second time after the focus came back from the first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The context-menu key opens the main menu where no tile is ringed: Esc takes the ring away.
    if (FocusedTile(canvasState())) {
      ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
      ASSERT_TRUE(waitUntil([&] { return !FocusedTile(canvasState()); }));
    }
    bool closed = false;
    whenPopupShown([&](QWidget* menu) {
      switch (end) {
        case MenuEnd::Escape:
          EXPECT_TRUE(typeKey(QStringLiteral("Escape")));
          break;
        case MenuEnd::CommandOpeningNothing:
          for (QAction* a : menu->actions())
            if (a->text().startsWith(QStringLiteral("Menü schließen"))) static_cast<QMenu*>(menu)->setActiveAction(a);
          EXPECT_TRUE(typeKey(QStringLiteral("Return")));
          break;
        case MenuEnd::ClickOutside: {
          // On the window's title bar: openbox's frame, which takes no focus in the window.
          const QRect frame = w->frameGeometry();
          const QPoint at(frame.center().x(), (frame.top() + w->geometry().top()) / 2);
          EXPECT_FALSE(menu->geometry().contains(at));
          EXPECT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                               QStringLiteral("click"), QStringLiteral("1")}));
          break;
        }
      }
      closed = true;
    });
    ASSERT_TRUE(typeKey(QStringLiteral("Menu")));
    ASSERT_TRUE(waitUntil([&] { return closed && !QApplication::activePopupWidget(); }));

    // The canvas has the keyboard focus, in the active window, and draws its ring.
    ASSERT_TRUE(waitUntil([&] { return takesKeys(w.get()) && QApplication::focusWidget() == canvas; }))
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing")
        << ", the window's focus child is "
        << (w->focusWidget() ? w->focusWidget()->objectName().toStdString() : "none");
    EXPECT_TRUE(canvas->hasFocus());
    EXPECT_EQ(canvas->grab().toImage().pixelColor(1, 1), QColor(Qt::white));

    // An arrow rings a tile, and a reader hears that tile.
    reader.clear();
    ASSERT_TRUE(typeKey(QStringLiteral("Right")));
    ASSERT_TRUE(waitUntil([&] { return FocusedTile(canvasState()) != nullptr; }));
    const std::vector<TileRef> shown = ShownTiles(canvasState());
    const auto ringed = std::find(shown.begin(), shown.end(), FocusedTile(canvasState()));
    ASSERT_NE(ringed, shown.end());
    EXPECT_TRUE(waitUntil([&] { return reader.count(QAccessible::Focus, canvas, int(ringed - shown.begin())) > 0; }));
  }
}

INSTANTIATE_TEST_SUITE_P(ClosedBy, MenuFocus,
                         ::testing::Values(MenuEnd::Escape, MenuEnd::CommandOpeningNothing, MenuEnd::ClickOutside),
                         [](const ::testing::TestParamInfo<MenuEnd>& info) {
                           switch (info.param) {
                             case MenuEnd::Escape:
                               return "Escape";
                             case MenuEnd::CommandOpeningNothing:
                               return "ACommandThatOpensNothing";
                             case MenuEnd::ClickOutside:
                               return "AClickOutside";
                           }
                           return "";
                         });

}  // namespace
}  // namespace kv::test
