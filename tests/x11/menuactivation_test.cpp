// The windows' activation as a reader hears it, on a real display where the window manager
// activates them (offscreen, a menu that closes hands no activation back).
#include "platform/menucomponent.h"
#include "support/a11yevents.h"
#include "support/modal.h"
#include "support/xdisplay.h"

#include <QLineEdit>
#include <QTest>

namespace kv::test {
namespace {

using MenuActivation = XDisplayTest;

// A command chosen from a menu opens a window: the window behind the menu, which takes the
// activation back as the menu goes, is not told active and inactive again on the way: a reader
// goes from the item straight to the new window.
TEST_F(MenuActivation, AReaderGoesFromTheMenuStraightToTheWindowItsCommandOpens) {
  QWidget owner;
  auto* keys = new QLineEdit(&owner);
  owner.show();
  ASSERT_TRUE(waitTakesKeys(&owner));
  keys->setFocus();
  ASSERT_TRUE(waitUntil([&] { return keys->hasFocus(); }));
  MenuComponent cp;
  cp.setOwner(&owner);
  cp.AddItem(QStringLiteral("Fenster öffnen"), {}, 0, 0, -1, false, true, QStringLiteral("1"));
  A11yUpdates told;
  whenPopupShown([](QWidget*) { ASSERT_TRUE(typeKey(QStringLiteral("Return"))); });
  ASSERT_EQ(cp.ShowPopupMenu(0, 0), 1);
  const size_t commandRan = told.events().size();
  QWidget window;
  auto* field = new QLineEdit(&window);
  window.show();
  ASSERT_TRUE(waitTakesKeys(&window));
  ASSERT_TRUE(waitUntil([&] { return field->hasFocus() && told.count(QAccessible::Focus, field) > 0; }));
  QTest::qWait(50);  // anything told late is told by now
  int ownerActivation = 0, windowActivation = 0;
  for (size_t i = commandRan; i < told.events().size(); ++i) {
    const A11yUpdate& e = told.events()[i];
    if (e.type != QAccessible::StateChanged || !e.changed.active) continue;
    ownerActivation += e.object == &owner;
    windowActivation += e.object == &window;
  }
  EXPECT_EQ(ownerActivation, 0);
  EXPECT_EQ(windowActivation, 1);
}

}  // namespace
}  // namespace kv::test
