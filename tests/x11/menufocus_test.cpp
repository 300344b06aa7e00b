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
#include <QDeadlineTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>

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

namespace kv::test {
namespace {

using SubmenuKeys = MainWindowOnX;

// Counts the activation changes Qt hands a window, which Qt's bridge tells a reader.
class ActivationCount : public QObject {
 public:
  explicit ActivationCount(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~ActivationCount() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    count += o == window_ && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate);
    return false;
  }

 private:
  QWidget* window_;
};

// The first submenu, opened by Right from the entry that is active as the menu shows, takes the
// next keys: Down moves in it, not in the menu behind it. Esc closes it and a reader hears the
// head that is active again, once. The main window stays active all along, and a reader is told
// nothing of its activation.
TEST_F(SubmenuKeys, TheFirstSubmenuTakesDownAndEscBackToItsHeadIsHeard) {
  CanvasView* canvas = w->controls().canvas;
  ASSERT_TRUE(canvas);
  ASSERT_TRUE(tabTo(canvas));
  A11yUpdates reader;
  ActivationCount activations(w.get());
  QPointer<QMenu> main, sub;
  whenPopupShown([&](QWidget* shown) {
    main = qobject_cast<QMenu*>(shown);
    ASSERT_TRUE(main);
    ASSERT_TRUE(main->activeAction());
    EXPECT_EQ(main->activeAction()->text(), QStringLiteral("Präfix"));
    ASSERT_TRUE(typeKey(QStringLiteral("Right")));
  });
  whenPopupShown([&](QWidget* shown) {
    sub = qobject_cast<QMenu*>(shown);
    ASSERT_TRUE(sub);
    ASSERT_TRUE(typeKey(QStringLiteral("Down")));
  });

  // What follows happens while the menu's own loop runs: a timer watches and types.
  enum class Step { Down, Escape, Settle, Done } step = Step::Down;
  QString movedTo;
  int headTold = -1;
  bool headActive = false;
  // How long a reader may wait for what a key brings about, with room for a busy machine.
  QDeadlineTimer deadline(kHangDeadlineMs), heard, settle;
  QTimer watch;
  auto finish = [&] {
    step = Step::Done;
    watch.stop();
    if (QApplication::activePopupWidget()) typeKeys({QStringLiteral("Escape"), QStringLiteral("Escape")});
  };
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (step != Step::Done && (!main || !sub)) {
      if (step != Step::Down || deadline.hasExpired()) {
        movedTo = QStringLiteral("no submenu open");
        finish();
      }
      return;
    }
    QAction* head = sub->menuAction();
    const int headIndex = int(main->actions().indexOf(head));
    switch (step) {
      case Step::Down: {
        QList<QAction*> usable;
        for (QAction* a : sub->actions())
          if (a->isEnabled() && a->isVisible() && !a->isSeparator()) usable << a;
        if (!sub->isVisible() || main->activeAction() != head) {
          movedTo = main->activeAction() ? main->activeAction()->text() : QStringLiteral("nothing");
          finish();
          return;
        }
        if (usable.size() < 2 || sub->activeAction() != usable[1]) {
          if (deadline.hasExpired()) {
            movedTo = QStringLiteral("nowhere");
            finish();
          }
          return;
        }
        reader.clear();
        typeKey(QStringLiteral("Escape"));
        heard = QDeadlineTimer(20000);
        step = Step::Escape;
        return;
      }
      case Step::Escape:
        if ((sub->isVisible() || reader.count(QAccessible::Focus, main, headIndex) == 0) && !heard.hasExpired()) return;
        settle = QDeadlineTimer(200);  // anything told late is told by now
        step = Step::Settle;
        return;
      case Step::Settle:
        if (!settle.hasExpired()) return;
        headTold = reader.count(QAccessible::Focus, main, headIndex);
        headActive = main->activeAction() == head;
        finish();
        return;
      case Step::Done:
        return;
    }
  });
  watch.start(20);
  ASSERT_TRUE(typeKey(QStringLiteral("Menu")));
  ASSERT_TRUE(waitUntil([&] { return step == Step::Done && !QApplication::activePopupWidget(); }));
  // Down reached the submenu's second entry, and the submenu stayed up.
  EXPECT_TRUE(movedTo.isEmpty()) << "Down moved the menu behind the submenu, to " << movedTo.toStdString();
  EXPECT_EQ(headTold, 1) << "a reader heard the head active again this often after Esc";
  EXPECT_TRUE(headActive || !movedTo.isEmpty());

  ASSERT_TRUE(waitUntil([&] { return takesKeys(w.get()) && QApplication::focusWidget() == canvas; }));
  waitUntil([] { return false; }, 200);
  EXPECT_EQ(activations.count, 0);
  int told = 0;
  for (const A11yUpdate& e : reader.events())
    told += e.object == w.get() && e.type == QAccessible::StateChanged && e.changed.active;
  EXPECT_EQ(told, 0) << "a reader was told the main window's activation, which never changed";
}

}  // namespace
}  // namespace kv::test
