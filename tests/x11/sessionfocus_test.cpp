// The main window after its file dialogs, on a real display: a session saved and loaded again
// and again by keys, through the menu and the program's own file dialog, leaves the window
// active each time with the keys on the control they were on.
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
#include <QTemporaryDir>
#include <optional>

namespace kv::test {
namespace {

struct SessionFocus : MainWindowOnX {
  SessionFocus() { realBoxes = true; }

  // Opens the main menu by the context-menu key and walks it by keys to the entry `path`
  // names (each level by its caption), which Return chooses.
  ::testing::AssertionResult chooseByKeys(const QStringList& path) {
    auto walked = std::make_shared<int>(0);
    for (int level = 0; level < path.size(); ++level)
      whenPopupShown([caption = path[level], last = level + 1 == path.size(), walked](QWidget* shown) {
        auto* menu = qobject_cast<QMenu*>(shown);
        ASSERT_TRUE(menu);
        QAction* entry = nullptr;
        for (QAction* a : menu->actions())
          if (a->text().section(u'\t', 0, 0) == caption) entry = a;
        ASSERT_TRUE(entry) << caption.toStdString();
        menu->setActiveAction(entry);
        ASSERT_TRUE(typeKey(last ? QStringLiteral("Return") : QStringLiteral("Right")));
        ++*walked;
      });
    if (auto typed = typeKey(QStringLiteral("Menu")); !typed) return typed;
    if (!waitUntil([&] { return *walked == path.size(); }))
      return ::testing::AssertionFailure() << "the menu was walked " << *walked << " levels deep";
    return ::testing::AssertionSuccess();
  }

  // Answers the next file dialog by typing `file` into it and Return.
  void typeIntoFileDialog(const QString& file, bool* answered) {
    whenShown([file, answered](QWidget* shown) {
      ASSERT_TRUE(qobject_cast<QFileDialog*>(shown));
      ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"), file}));
      ASSERT_TRUE(typeKey(QStringLiteral("Return")));
      *answered = true;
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

  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // The tiles go, so that the load is seen to bring them back.
    ClearCanvas(canvasState());
    ASSERT_EQ(QApplication::focusWidget(), canvas);
    answered = false;
    typeIntoFileDialog(file, &answered);
    ASSERT_TRUE(chooseByKeys({QStringLiteral("Sitzung"), QStringLiteral("Sitzung laden")}));
    ASSERT_TRUE(waitUntil(
        [&] { return answered && !QApplication::activeModalWidget() && canvasState().MorphemeColl.Count() == tiles; }));
    // The window is active for the window manager and for Qt, the canvas has the keys, and they
    // reach it: an arrow rings a tile, Esc takes the ring away again.
    ASSERT_TRUE(waitUntil([&] { return takesKeys(w.get()) && QApplication::focusWidget() == canvas; }))
        << takesKeys(w.get()).message() << "; the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    ASSERT_TRUE(waitTakesKeys(w.get()));
    ASSERT_TRUE(typeKey(QStringLiteral("Right")));
    ASSERT_TRUE(waitUntil([&] { return FocusedTile(canvasState()) != nullptr; }));
    ASSERT_TRUE(typeKey(QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntil([&] { return FocusedTile(canvasState()) == nullptr; }));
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
