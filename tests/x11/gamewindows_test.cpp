// The games' windows on a real display with a window manager: the memory game's window destroyed
// from outside (`xdotool windowclose`, as a session tool or xkill does) closes as its close box
// would, and the menu opens it again; the stem game and the word finder, closed by their close
// box, leave the main window active with the keys where they were.
#include "support/a11yevents.h"
#include "support/modal.h"
#include "x11/mainwindowonx.h"

#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "games/games.h"
#include "games/memorygamewindow.h"
#include "mainwindow/programend.h"
#include "mainwindow/wiring.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "platform/textcodec.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QTest>
#include <optional>
#include <string>

namespace kv::test {
namespace {

struct GameWindows : MainWindowOnX {
  void runMenu(const char* key) {
    CommandContext c = CommandContext::now(w->board());
    c.menu = QStringLiteral("MainMenu");
    c.key = QLatin1String(key);
    DispatchMenuCommand(w->board(), c);
  }
  games::Games& games() { return *dynamic_cast<games::Games*>(w->ports().games); }

  // The memory window the X server shows by the title "Tilvex-Memory", 0 while none.
  static WId memoryShownOnX() {
    QString found;
    if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QStringLiteral("^Tilvex-Memory$")},
                 &found))
      return 0;
    return WId(found.section(u'\n', 0, 0).toULongLong());
  }
};

TEST_F(GameWindows, TheMemoryGameDestroyedFromOutsideClosesIsLoggedAndOpensAgainFromTheMenu) {
  const QString logFile = env->home() + QStringLiteral("/errors.log");
  log::setPath(logFile);
  log::setEnabled(true);
  // What the program installs as its application is made.
  EndOnRequest end;
  WindowDestroyedWatch watch(end, [this] { return w.get(); });
  qApp->installNativeEventFilter(&watch);
  struct Removed {
    WindowDestroyedWatch& watch;
    ~Removed() {
      qApp->removeNativeEventFilter(&watch);
      log::setEnabled(false);
    }
  } removed{watch};

  runMenu(menukey::PindaryStem);
  QPointer<games::MemoryGameWindow> first = games().memoryWindow();
  ASSERT_TRUE(first);
  ASSERT_TRUE(waitUntil([&] { return activeXWindow() == first->winId(); })) << "the memory game never took the keys";
  ASSERT_TRUE(xdotool({QStringLiteral("windowclose"), QString::number(first->winId())}));

  // Closed as its close box closes it: gone, the tips no longer held back, the main window has
  // the keys again, and the run goes on.
  EXPECT_TRUE(waitUntil([&] { return !first; })) << "the window still counts as shown";
  EXPECT_FALSE(games().memoryOpen());
  EXPECT_TRUE(waitTakesKeys(w.get()));
  EXPECT_FALSE(endingNow());
  EXPECT_TRUE(text::readFile(logFile).contains(
      QStringLiteral("Event: Window \"Tilvex-Memory\" destroyed from outside, closing")))
      << text::readFile(logFile).toStdString();

  // The menu opens the game again, on the screen, with the keys.
  runMenu(menukey::PindaryStem);
  QPointer<games::MemoryGameWindow> again = games().memoryWindow();
  ASSERT_TRUE(again);
  EXPECT_TRUE(waitUntil([&] { return memoryShownOnX() == again->winId() && activeXWindow() == again->winId(); }))
      << "the game did not show again";
  EXPECT_TRUE(games().memoryOpen());
  again->close();
  EXPECT_TRUE(waitUntil([&] { return !again; }));
  EXPECT_FALSE(games().memoryOpen());
  EXPECT_TRUE(waitTakesKeys(w.get()));
}

// Closed as a child closes it (the stem game by its close box, the window manager's Alt+F4; the
// word finder, which has none, by Esc), each window leaves the main window active for the window
// manager and for Qt, with the keys on the control they were on: Tab moves on from there, and a
// reader hears it. So too where the window manager, busy, never got round to giving the window
// the keys before it went (a quick hand).
TEST_F(GameWindows, TheStemGameAndTheWordFinderGiveTheKeysBackAsTheyClose) {
  const struct {
    const char* name;
    const char* key;
    const char* window;
    const char* closingKey;
  } cases[] = {
      {"stem game", menukey::Sarnol, "FrmSarnol", "alt+F4"},
      {"word finder", menukey::CopySelectedWords, "frmChooseTilvex", "Escape"},
  };
  QWidget* wordBox = QApplication::focusWidget();
  ASSERT_TRUE(wordBox);
  for (const bool busy : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (busy ? ", the window manager busy" : ""));
      std::optional<HeldWindowManager> hold;
      if (busy) hold.emplace();
      bool closed = false;
      whenShown([&](QWidget* shown) {
        ASSERT_EQ(shown->objectName(), QLatin1String(c.window));
        if (busy) {
          // The window never had the keys of the X server: Qt's own keys close it.
          if (c.closingKey == std::string("Escape"))
            QTest::keyClick(shown, Qt::Key_Escape);
          else
            shown->close();
        } else {
          ASSERT_TRUE(waitUntil([&] { return activeXWindow() == shown->winId(); })) << "it never took the keys";
          ASSERT_TRUE(typeKey(QLatin1String(c.closingKey)));
        }
        closed = true;
      });
      runMenu(c.key);
      ASSERT_TRUE(closed);
      ASSERT_TRUE(!busy || hold->held()) << "no window manager to hold";
      hold.reset();
      ASSERT_TRUE(waitTakesKeys(w.get()));
      ASSERT_EQ(QApplication::focusWidget(), wordBox);
      A11yUpdates reader;
      ASSERT_TRUE(typeKey(QStringLiteral("Tab")));
      QWidget* next = nullptr;
      EXPECT_TRUE(waitUntil([&] {
        next = QApplication::focusWidget();
        return next && next != wordBox && reader.count(QAccessible::Focus, next) > 0;
      })) << "Tab was not heard";
      ASSERT_TRUE(typeKey(QStringLiteral("shift+Tab")));
      ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == wordBox; }));
    }
}

}  // namespace
}  // namespace kv::test
