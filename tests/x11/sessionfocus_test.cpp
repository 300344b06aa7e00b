// The main window after its file dialogs, on a real display: a session saved and loaded again
// and again by keys, through the menu and the program's own file dialog, leaves the window
// active each time with the keys on the control they were on.
#include "support/a11yevents.h"
#include "support/modal.h"
#include "x11/mainwindowonx.h"

#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "canvas/tilefocus.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

namespace kv::test {
namespace {

struct SessionFocus : MainWindowOnX {
  SessionFocus() { realBoxes = true; }

  // Opens the main menu by the context-menu key and walks it by keys to the entry `path`
  // names (each level by its caption), as a child does: Down from the entry active as the menu
  // shows to the one wanted, then Right into its submenu or Return on the last.
  ::testing::AssertionResult chooseByKeys(const QStringList& path) {
    auto walked = std::make_shared<int>(0);
    for (int level = 0; level < path.size(); ++level)
      whenPopupShown([caption = path[level], last = level + 1 == path.size(), walked](QWidget* shown) {
        auto* menu = qobject_cast<QMenu*>(shown);
        ASSERT_TRUE(menu);
        QList<QAction*> usable;
        for (QAction* a : menu->actions())
          if (a->isEnabled() && a->isVisible() && !a->isSeparator()) usable << a;
        const qsizetype from = usable.indexOf(menu->activeAction());
        qsizetype to = -1;
        for (qsizetype i = 0; i < usable.size(); ++i)
          if (usable[i]->text().section(u'\t', 0, 0) == caption) to = i;
        ASSERT_GE(to, 0) << caption.toStdString();
        // Qt makes the first entry of a submenu opened by keys active; a menu that shows with
        // none active takes the first Down to its first entry.
        QStringList keys;
        for (qsizetype i = from < 0 ? -1 : from; i < to; ++i) keys << QStringLiteral("Down");
        keys << (last ? QStringLiteral("Return") : QStringLiteral("Right"));
        ASSERT_TRUE(typeKeys(keys));
        ++*walked;
      });
    if (auto typed = typeKey(QStringLiteral("Menu")); !typed) return typed;
    if (!waitUntil([&] { return *walked == path.size(); }))
      return ::testing::AssertionFailure() << "the menu was walked " << *walked << " levels deep";
    return ::testing::AssertionSuccess();
  }

  // Answers the next file dialog by typing `file` into it and Return, a key at a time as a child
  // types while the dialog goes on working: the names that complete what is typed come up as a
  // list meanwhile, and Return comes while that list is up where `file` exists.
  void typeIntoFileDialog(const QString& file, bool* answered) {
    whenShown([file, answered](QWidget* shown) {
      ASSERT_TRUE(qobject_cast<QFileDialog*>(shown));
      // Once the dialog has the keys for the window manager and for Qt.
      auto* ready = new QTimer(shown);
      QObject::connect(ready, &QTimer::timeout, shown, [ready, shown, file, answered] {
        if (!takesKeys(shown) || activeXWindow() != shown->winId()) return;
        ready->stop();
        *answered = QProcess::startDetached(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("xdotool type --delay 20 \"$1\" && sleep 0.3 && xdotool key Return"),
             QStringLiteral("sh"), file});
      });
      ready->start(20);
    });
  }

  // Gives the canvas the keys and saves the board by keys, through the menu and the file dialog,
  // as `file`, which the loads then read.
  void focusCanvasAndSaveByKeys(const QString& file) {
    CanvasView* canvas = w->controls().canvas;
    ASSERT_TRUE(canvas);
    canvas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == canvas; }));
    bool answered = false;
    typeIntoFileDialog(file, &answered);
    ASSERT_TRUE(chooseByKeys({QStringLiteral("Sitzung"), QStringLiteral("Sitzung speichern als")}));
    ASSERT_TRUE(waitUntil([&] { return answered && QFile::exists(file); }));
    ASSERT_TRUE(waitTakesKeys(w.get()));
  }
};

TEST_F(SessionFocus, TwentyLoadsByKeysEachLeaveTheWindowActiveWithTheKeysOnTheCanvas) {
  CanvasView* canvas = w->controls().canvas;
  ASSERT_TRUE(canvas);
  const int tiles = canvasState().MorphemeColl.Count();
  ASSERT_GT(tiles, 0);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.path() + QStringLiteral("/sitzung.tvq");
  ASSERT_NO_FATAL_FAILURE(focusCanvasAndSaveByKeys(file));

  bool answered = false;

  A11yUpdates reader;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // The tiles go, so that the load is seen to bring them back.
    ClearCanvas(canvasState());
    ASSERT_EQ(QApplication::focusWidget(), canvas);
    answered = false;
    typeIntoFileDialog(file, &answered);
    ASSERT_TRUE(chooseByKeys({QStringLiteral("Sitzung"), QStringLiteral("Sitzung laden")}));
    reader.clear();
    ASSERT_TRUE(waitUntil(
        [&] { return answered && !QApplication::activeModalWidget() && canvasState().MorphemeColl.Count() == tiles; }));
    // The window is active for the window manager and for Qt, the canvas has the keys, and a
    // reader is told so.
    ASSERT_TRUE(waitUntil([&] { return takesKeys(w.get()) && QApplication::focusWidget() == canvas; }))
        << takesKeys(w.get()).message() << "; the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    ASSERT_TRUE(waitTakesKeys(w.get()));
    ASSERT_TRUE(waitUntil([&] { return reader.count(QAccessible::Focus, canvas) > 0; }));
    // The keys reach it: an arrow rings a tile, Esc takes the ring away again; Tab moves on to
    // the next control, and a reader hears it, and Shift+Tab comes back.
    ASSERT_TRUE(typeKey(QStringLiteral("Right")));
    ASSERT_TRUE(waitUntil([&] { return FocusedTile(canvasState()) != nullptr; }));
    ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return FocusedTile(canvasState()) == nullptr; }));
    reader.clear();
    ASSERT_TRUE(typeKey(QStringLiteral("Tab")));
    QWidget* next = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      next = QApplication::focusWidget();
      return next && next != canvas && reader.count(QAccessible::Focus, next) > 0;
    }));
    ASSERT_TRUE(typeKey(QStringLiteral("shift+Tab")));
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == canvas; }));
  }
}

// A dialog answered before the window manager got round to it (a busy desktop, a quick hand):
// the menu that opened it had Qt's keys, the dialog never got them, and as it goes the main
// window has to get them back. The last load is of a file that holds no session, whose box
// goes the same way after the dialog.
TEST_F(SessionFocus, ALoadWhoseDialogClosesBeforeTheWindowManagerShowedItLeavesTheWindowActive) {
  CanvasView* canvas = w->controls().canvas;
  ASSERT_TRUE(canvas);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.path() + QStringLiteral("/sitzung.tvq");
  ASSERT_NO_FATAL_FAILURE(focusCanvasAndSaveByKeys(file));
  bool answered = false;
  const int tiles = canvasState().MorphemeColl.Count();
  const QString broken = dir.path() + QStringLiteral("/kaputt.tvq");
  TempEnv::writeFile(broken, "keine Sitzung");

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const bool withBox = round == 2;
    // The tiles go, so that the load is seen to bring them back; the file that holds no session
    // leaves them where they are.
    if (!withBox) ClearCanvas(canvasState());
    std::optional<HeldWindowManager> hold;
    answered = false;
    bool boxAnswered = !withBox;
    // The prompt service's answer, as the dialog's own Return would give it: the name typed
    // in its field, then accepted.
    whenShown([&](QWidget* shown) {
      auto* dialog = qobject_cast<QFileDialog*>(shown);
      ASSERT_TRUE(dialog);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(name);
      name->setText(withBox ? broken : file);
      QMetaObject::invokeMethod(dialog, "accept");
      answered = true;
    });
    if (withBox)
      whenShown([&](QWidget* box) {
        EXPECT_FALSE(qobject_cast<QFileDialog*>(box));
        QMetaObject::invokeMethod(box, "reject");
        boxAnswered = true;
      });
    auto walked = std::make_shared<int>(0);
    whenPopupShown([&, walked](QWidget* shown) {
      auto* menu = qobject_cast<QMenu*>(shown);
      ASSERT_TRUE(menu);
      for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Sitzung")) menu->setActiveAction(a);
      ASSERT_TRUE(typeKey(QStringLiteral("Right")));
      ++*walked;
    });
    whenPopupShown([&, walked](QWidget* shown) {
      auto* menu = qobject_cast<QMenu*>(shown);
      ASSERT_TRUE(menu);
      for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Sitzung laden")) menu->setActiveAction(a);
      // The window manager is held from the menu's last key until the dialog has gone.
      ASSERT_TRUE(typeKey(QStringLiteral("Return")));
      hold.emplace();
      ++*walked;
    });
    ASSERT_TRUE(typeKey(QStringLiteral("Menu")));
    ASSERT_TRUE(waitUntil([&] {
      return answered && boxAnswered && !QApplication::activeModalWidget() &&
             canvasState().MorphemeColl.Count() == tiles;
    }));
    ASSERT_TRUE(hold && hold->held());
    hold.reset();
    ASSERT_TRUE(waitUntil([&] { return takesKeys(w.get()) && QApplication::focusWidget() == canvas; }))
        << takesKeys(w.get()).message();
    ASSERT_TRUE(waitTakesKeys(w.get()));
    ASSERT_TRUE(typeKey(QStringLiteral("Right")));
    ASSERT_TRUE(waitUntil([&] { return FocusedTile(canvasState()) != nullptr; }));
    ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return FocusedTile(canvasState()) == nullptr; }));
  }
}

}  // namespace
}  // namespace kv::test
