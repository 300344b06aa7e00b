// A screen reader hears a pop-up menu's items by what their captions say: a caption spaced out
// letter by letter as its word, an item without the hint shown at its right, a mouse gesture
// as the item's description and a key as its shortcut; the learner sees the captions as built.
#include "platform/menucomponent.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "support/a11yevents.h"
#include "support/modal.h"
#include "support/wait.h"

using namespace kv;

TEST(MenuComponent, ReadersHearTheItemsByTheirWords) {
  MenuComponent cp;
  const long games = cp.AddItem(QStringLiteral("S p i e l e"), {}, 0, 0, -1, false, true, {});
  cp.AddItem(QStringLiteral("Kobrel\tLinksklick auf Stoppuhr"), {}, 0, games, -1, false, true, QStringLiteral("1"));
  cp.AddItem(QStringLiteral("Präfix-Liste zeigen\tgelbe Taste+Rechtsklick"), {}, 0, 0, -1, true, false,
             QStringLiteral("2"));
  cp.AddItem(QStringLiteral("Menü schließen\tESC"), {}, 0, 0, -1, false, true, QStringLiteral("3"));
  cp.AddItem(QStringLiteral("Wörterliste"), {}, 0, 0, -1, false, true, QStringLiteral("4"));
  cp.AddItem(QStringLiteral("A b"), {}, 0, 0, -1, false, true,
             QStringLiteral("5"));  // two letters are no word spaced out
  // A head's help tells what its submenu leaves out.
  const long copying = cp.AddItem(QStringLiteral("Abschreiben"), QStringLiteral("Nicht wählbar: Wörterbuch."), 0, 0, -1,
                                  false, true, {});
  cp.AddItem(QStringLiteral("Wörterliste"), {}, 0, copying, -1, false, true, QStringLiteral("6"));
  struct Heard {
    QString shown, name, description, accelerator;
    QAccessible::State state;
    int children;
  };
  std::vector<Heard> heard;
  QStringList submenuDescriptions;
  test::whenPopupShown([&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_TRUE(menu);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(menu);
    ASSERT_EQ(reader->childCount(), int(menu->actions().size()));
    for (int i = 0; i < reader->childCount(); ++i) {
      QAccessibleInterface* item = reader->child(i);
      ASSERT_TRUE(item);
      EXPECT_EQ(item->role(), QAccessible::MenuItem);
      EXPECT_EQ(item->parent()->object(), menu);
      heard.push_back({menu->actions()[i]->text(), item->text(QAccessible::Name), item->text(QAccessible::Description),
                       item->text(QAccessible::Accelerator), item->state(), item->childCount()});
      if (QAccessibleInterface* submenu = item->child(0))
        submenuDescriptions << submenu->text(QAccessible::Description);
    }
    menu->close();
  });
  EXPECT_EQ(cp.ShowPopupMenu(0, 0), 0);
  const Heard want[] = {
      {"S p i e l e", "Spiele", "", "", {}, 1},
      {"Präfix-Liste zeigen\tgelbe Taste+Rechtsklick", "Präfix-Liste zeigen", "gelbe Taste+Rechtsklick", "", {}, 0},
      {"Menü schließen\tESC", "Menü schließen", "", "ESC", {}, 0},
      {"Wörterliste", "Wörterliste", "", "", {}, 0},
      {"A b", "A b", "", "", {}, 0},
      {"Abschreiben", "Abschreiben", "Nicht wählbar: Wörterbuch.", "", {}, 1},
  };
  ASSERT_EQ(heard.size(), std::size(want));
  for (size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE(want[i].shown.toStdString());
    EXPECT_EQ(heard[i].shown, want[i].shown);  // the learner sees the caption as built
    EXPECT_EQ(heard[i].name, want[i].name);
    EXPECT_EQ(heard[i].description, want[i].description);
    EXPECT_EQ(heard[i].accelerator, want[i].accelerator);
    EXPECT_EQ(heard[i].children, want[i].children);
  }
  // A head's help is heard once, with the head: its submenu, the part a reader meets with it,
  // does not say it again.
  EXPECT_EQ(submenuDescriptions, (QStringList{QString(), QString()}));
  // The states a reader tells stay those of the items: the checked one disabled, the head a pop-up.
  EXPECT_TRUE(heard[0].state.hasPopup);
  EXPECT_TRUE(heard[1].state.disabled);
  EXPECT_TRUE(heard[1].state.checked);
  EXPECT_FALSE(heard[2].state.disabled);
}

// A menu opened by a key is heard at once: by its heading, and with its first usable item active
// (the heading and a greyed item are passed over), so that no Down is needed to hear it.
TEST(MenuComponent, OpensNamedWithItsFirstUsableItemActive) {
  MenuComponent cp;
  cp.AddItem(QStringLiteral("-Hauptmenü"), {}, 0, 0, -1, false, false, {});
  cp.AddItem(QStringLiteral("Präfix-Liste zeigen"), {}, 0, 0, -1, false, false, QStringLiteral("1"));
  cp.AddItem(QStringLiteral("Wörterliste"), {}, 0, 0, -1, false, true, QStringLiteral("2"));
  cp.AddItem(QStringLiteral("Menü schließen\tESC"), {}, 0, 0, -1, false, true, QStringLiteral("3"));
  cp.Store(QStringLiteral("MainMenu"));
  ASSERT_TRUE(cp.Restore(QStringLiteral("MainMenu")));
  test::A11yUpdates told;
  QString name, active;
  QPointer<QMenu> shown;
  test::whenPopupShown([&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_TRUE(menu);
    shown = menu;
    name = QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name);
    active = menu->activeAction() ? menu->activeAction()->text() : QString();
    menu->close();
  });
  EXPECT_EQ(cp.ShowPopupMenu(0, 0), 0);
  EXPECT_EQ(name, QStringLiteral("Hauptmenü"));
  EXPECT_EQ(active, QStringLiteral("Wörterliste"));
  // A reader is told where the keys stand as the menu shows.
  bool focusToldOnItem = false;
  for (const test::A11yUpdate& e : told.events())
    focusToldOnItem |= e.type == QAccessible::Focus && e.name == QStringLiteral("Wörterliste");
  EXPECT_TRUE(focusToldOnItem);
}

// A command that goes on working under the wait pointer and puts the keys elsewhere as it ends
// (the copying exercise starting from the menu, into its word box): a reader goes from the item
// straight to where the work put the keys, without the control the keys were on in between.
TEST(MenuComponent, AReaderHearsWhereTheChosenCommandsWorkPutsTheKeys) {
  QWidget owner;
  auto* keys = new QLineEdit(&owner);
  keys->setObjectName(QStringLiteral("keys"));
  auto* wordBox = new QLineEdit(&owner);
  owner.show();
  owner.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
  keys->setFocus();
  ASSERT_TRUE(test::waitUntil([&] { return keys->hasFocus(); }));
  MenuComponent cp;
  cp.setOwner(&owner);
  cp.AddItem(QStringLiteral("Abschreiben"), {}, 0, 0, -1, false, true, QStringLiteral("1"));
  test::A11yUpdates told;
  test::whenPopupShown([](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Return); });
  ASSERT_EQ(cp.ShowPopupMenu(0, 0), 1);
  // The command: its work runs on from the event loop under the wait pointer.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QTimer::singleShot(60, wordBox, [wordBox] {
    QGuiApplication::restoreOverrideCursor();
    wordBox->setFocus(Qt::OtherFocusReason);
  });
  ASSERT_TRUE(test::waitUntil([&] { return told.count(QAccessible::Focus, wordBox) > 0; }));
  QTest::qWait(50);  // anything told late is told by now
  EXPECT_EQ(told.count(QAccessible::Focus, keys), 0);
  EXPECT_TRUE(wordBox->hasFocus());
}

// A menu walked by keys and closed by Return: a reader goes from the item straight to the window
// the chosen command opens, without the control the keys were on in between; a command that
// opens nothing gives the focus back to that control, told once and only after it has run.
TEST(MenuComponent, AReaderHearsTheKeysControlAgainOnlyWhenTheChosenCommandOpensNoWindow) {
  for (const bool opensWindow : {true, false}) {
    SCOPED_TRACE(opensWindow ? "opens a window" : "opens nothing");
    QWidget owner;
    auto* keys = new QLineEdit(&owner);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    keys->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return keys->hasFocus(); }));
    MenuComponent cp;
    cp.setOwner(&owner);
    cp.AddItem(QStringLiteral("Eins"), {}, 0, 0, -1, false, true, QStringLiteral("1"));
    cp.AddItem(QStringLiteral("Zwei"), {}, 0, 0, -1, false, true, QStringLiteral("2"));
    test::A11yUpdates told;
    test::whenPopupShown([](QWidget* popup) {
      QTest::keyClick(popup, Qt::Key_Down);
      QTest::keyClick(popup, Qt::Key_Return);
    });
    ASSERT_EQ(cp.ShowPopupMenu(0, 0), 2);
    // The chosen command runs once the menu is gone.
    const size_t commandRan = told.events().size();
    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    if (opensWindow) {
      window = std::make_unique<QWidget>();
      field = new QLineEdit(window.get());
      window->show();
      window->activateWindow();
      ASSERT_TRUE(test::waitUntil([&] { return field->hasFocus() && told.count(QAccessible::Focus, field) > 0; }));
    } else {
      ASSERT_TRUE(test::waitUntil([&] { return told.count(QAccessible::Focus, keys) > 0; }));
      EXPECT_TRUE(keys->hasFocus());
    }
    QTest::qWait(50);  // anything told late is told by now
    std::vector<size_t> keysTold;
    for (size_t i = 0; i < told.events().size(); ++i)
      if (told.events()[i].type == QAccessible::Focus && told.events()[i].object == keys) keysTold.push_back(i);
    if (opensWindow) {
      EXPECT_TRUE(keysTold.empty()) << "the keys' control was told " << keysTold.size() << " times";
    } else {
      ASSERT_EQ(keysTold.size(), 1u);
      EXPECT_GE(keysTold.front(), commandRan) << "told before the command ran";
    }
  }
}
