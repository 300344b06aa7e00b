// The games' windows on a real display with a window manager: the memory game's window destroyed
// from outside (`xdotool windowclose`, as a session tool or xkill does) closes as its close box
// would, and the menu opens it again, also while its best list or its name box stands over it;
// the stem game and the word finder, closed by their close box, leave the main window active
// with the keys where they were.
#include "support/a11yevents.h"
#include "support/modal.h"
#include "x11/mainwindowonx.h"

#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "games/besttimeswindow.h"
#include "games/games.h"
#include "games/memorybestlist.h"
#include "games/memorygamewindow.h"
#include "games/memorykinds.h"
#include "mainwindow/programend.h"
#include "mainwindow/wiring.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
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

  // What the program installs as its application: the watch of windows destroyed from outside,
  // and the log it tells them in (its file).
  QString watchDestroyedWindows() {
    const QString logFile = env->home() + QStringLiteral("/errors.log");
    log::setPath(logFile);
    log::setEnabled(true);
    end_ = std::make_unique<EndOnRequest>();
    watch_ = std::make_unique<WindowDestroyedWatch>(*end_, [this] { return w.get(); });
    qApp->installNativeEventFilter(watch_.get());
    return logFile;
  }
  void TearDown() override {
    if (watch_) {
      qApp->removeNativeEventFilter(watch_.get());
      log::setEnabled(false);
    }
    MainWindowOnX::TearDown();
  }

  // Opens the memory game from the menu, with the keys, and plays its intro through to the deal.
  games::MemoryGameWindow* openMemory() {
    runMenu(menukey::PindaryStem);
    games::MemoryGameWindow* memory = games().memoryWindow();
    if (!memory) return nullptr;
    while (memory->introRunning() && fakes->clock.runNext()) {
    }
    EXPECT_TRUE(waitUntil([&] { return activeXWindow() == memory->winId(); })) << "the memory game never took the keys";
    return memory;
  }

  // Inside a box's own loop: the memory window under it destroyed from outside closes (it hides,
  // the game counts it closed), while the box stands on, with the keys.
  static void destroyUnder(QWidget* box, QPointer<games::MemoryGameWindow> memory) {
    ASSERT_TRUE(memory);
    ASSERT_TRUE(waitUntil([&] { return activeXWindow() == box->winId(); })) << "the box never took the keys";
    ASSERT_TRUE(xdotool({QStringLiteral("windowclose"), QString::number(memory->winId())}));
    ASSERT_TRUE(waitUntil([&] { return !memory || !memory->isVisible(); })) << "the window still counts as shown";
    ASSERT_TRUE(memory) << "the window went while its box stands";
    EXPECT_FALSE(memory->game().view().open);
    EXPECT_TRUE(box->isVisible());
    ASSERT_TRUE(waitUntil([&] { return activeXWindow() == box->winId() && QApplication::activeWindow() == box; }))
        << "the box lost the keys";
  }

  // After the last box: the window is gone, the main window has the keys, the run goes on, the
  // log tells why the window closed, and the menu opens the game again, on the screen.
  void closedAndOpensAgain(QPointer<games::MemoryGameWindow>& memory, const QString& logFile) {
    EXPECT_TRUE(waitUntil([&] { return !memory; })) << "the window stays after its box";
    EXPECT_FALSE(games().memoryOpen());
    EXPECT_TRUE(waitTakesKeys(w.get()));
    EXPECT_FALSE(endingNow());
    EXPECT_TRUE(text::readFile(logFile).contains(
        QStringLiteral("Event: Window \"Tilvex-Memory\" destroyed from outside, closing")))
        << text::readFile(logFile).toStdString();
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

 private:
  std::unique_ptr<EndOnRequest> end_;
  std::unique_ptr<WindowDestroyedWatch> watch_;
};

// The program's own boxes and best lists, on the display.
struct GameBoxes : GameWindows {
  GameBoxes() { realBoxes = true; }
};

TEST_F(GameWindows, TheMemoryGameDestroyedFromOutsideClosesIsLoggedAndOpensAgainFromTheMenu) {
  const QString logFile = watchDestroyedWindows();

  runMenu(menukey::PindaryStem);
  QPointer<games::MemoryGameWindow> first = games().memoryWindow();
  ASSERT_TRUE(first);
  ASSERT_TRUE(waitUntil([&] { return activeXWindow() == first->winId(); })) << "the memory game never took the keys";
  ASSERT_TRUE(xdotool({QStringLiteral("windowclose"), QString::number(first->winId())}));
  // Closed as its close box closes it: gone, the tips no longer held back, the main window has
  // the keys again, and the run goes on.
  closedAndOpensAgain(first, logFile);
}

// The window destroyed while its best list stands (opened by keys: Tab to "Bestenliste",
// Space): the list stays until the learner closes it, then the window goes.
TEST_F(GameBoxes, TheMemoryGameDestroyedUnderItsBestListClosesAfterTheList) {
  const QString logFile = watchDestroyedWindows();
  QPointer<games::MemoryGameWindow> memory = openMemory();
  ASSERT_TRUE(memory);
  ASSERT_TRUE(tabTo(memory->bestListButton()));
  bool answered = false;
  whenShown([&](QWidget* list) {
    ASSERT_EQ(list->objectName(), QLatin1String("frmBestTimes"));
    destroyUnder(list, memory);
    ASSERT_TRUE(typeKey(QStringLiteral("Return")));
    answered = true;
  });
  ASSERT_TRUE(typeKey(QStringLiteral("space")));
  ASSERT_TRUE(waitUntil([&] { return answered; }));
  closedAndOpensAgain(memory, logFile);
}

// The window destroyed while the name box of a won game stands: the name typed goes into the
// list, which then shows it, and the game's record is kept; then the window goes.
TEST_F(GameBoxes, TheMemoryGameDestroyedUnderTheNameBoxOfAWonGameKeepsTheName) {
  const QString logFile = watchDestroyedWindows();
  QPointer<games::MemoryGameWindow> memory = openMemory();
  ASSERT_TRUE(memory);
  bool named = false, listed = false;
  whenShown([&](QWidget* box) {
    ASSERT_EQ(box->objectName(), QLatin1String("frmEnterName"));
    destroyUnder(box, memory);
    // The box takes keys once a child could have read it.
    fakes->clock.advance(1000);
    ASSERT_TRUE(typeKeys({QStringLiteral("N"), QStringLiteral("e"), QStringLiteral("l"), QStringLiteral("e"),
                          QStringLiteral("Return")}));
    named = true;
  });
  whenShown([&](QWidget* shown) {
    auto* list = qobject_cast<games::BestTimesWindow*>(shown);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lblName(1)->text(), QStringLiteral("Nele"));
    ASSERT_TRUE(waitUntil([&] { return activeXWindow() == list->winId(); })) << "the list never took the keys";
    ASSERT_TRUE(typeKey(QStringLiteral("Return")));
    listed = true;
  });
  // Every pair clicked in turn; the last click, which ends the game, comes through the display
  // as a child's does.
  for (int i = 0; i < games::MemoryCards && memory && !named; ++i) {
    if (memory->board().state(i) != games::MemoryBoard::State::Hidden) continue;
    int twin = 0;
    while (twin == i || memory->board().face(twin) != memory->board().face(i)) ++twin;
    QTest::mouseClick(memory->card(i), Qt::LeftButton);
    if (games::MemoryPairs - memory->board().clicks() > 1) {
      QTest::mouseClick(memory->card(twin), Qt::LeftButton);
      continue;
    }
    const QPoint at = memory->card(twin)->mapToGlobal(memory->card(twin)->rect().center());
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                         QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(waitUntil([&] { return named && listed; }));
  }
  ASSERT_TRUE(named);
  ASSERT_TRUE(listed);
  EXPECT_EQ(games::MemoryBestList::read(*games::memoryKind(QStringLiteral("TILVEX"))).entries().front().name,
            QStringLiteral("Nele"));
  EXPECT_EQ(settingsarea::get(QStringLiteral("MemoryGame"), QStringLiteral("Name")), QStringLiteral("Nele"));
  closedAndOpensAgain(memory, logFile);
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
