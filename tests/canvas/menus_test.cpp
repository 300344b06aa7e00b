// The four pop-up menus as built, and the submenus rebuilt when they open.
#include "canvas/menukeys.h"
#include "canvasfixture.h"
#include "support/material.h"
#include "support/modal.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

using namespace kv;
using kv::test::CanvasTest;

TEST_F(CanvasTest, MainMenuItemsCarryTheirKeysHintsAndIcons) {
  auto& cp = canvasState().CP();
  ASSERT_TRUE(cp.Restore("MainMenu"));
  struct Row {
    QStringList path;
    const char* key;
    int icon;
    const char* hint;
  } rows[] = {
      {{"Präfix", "Präfix-Liste zeigen"}, "101", 22, "gelbe Taste+Rechtsklick"},
      {{"Tilvex", "Neues Tilvex einfügen", "Voreingestellte Anzahl"}, "213", -1, "Tilvex-Taste+Linksklick"},
      {{"Tilvex", "Alle Tilvexe anordnen", "Alphabetisch"}, "261", -1, "Strg+B"},
      {{"Suffix", "Nur Suffixe zeigen "}, "302", 2, "blaue Taste+Linksklick"},
      {{"Wörterbuch", "Zeigen"}, "401", 10, "Linksklick auf Buch"},
      {{"Wörterbuch", "Laden"}, "402", 21, "Rechtsklick auf Buch"},
      {{"Bestenliste", "Pindary", "Suffix zurücksetzen"}, "2907", 12, ""},
      {{"Sitzung", "Sitzung speichern als Webseite"}, "1907", 28, ""},
      {{"Aktion", "Wiederholen"}, "2802", 34, "Strg+J"},
      {{"Hilfe", "Über Kalvento..."}, "1003", 16, ""},
      {{"Beenden"}, "1906", 6, ""},
      {{"Menü schließen"}, "", -1, "ESC"},
  };
  for (const auto& r : rows) {
    QStringList path;
    for (const auto& p : r.path) path << p;
    const long i = cp.findPath(path);
    ASSERT_GT(i, 0) << path.join('/').toStdString();
    const auto& item = cp.items()[size_t(i - 1)];
    EXPECT_EQ(item.key, r.key);
    EXPECT_EQ(item.icon, r.icon);
    EXPECT_EQ(item.caption.section('\t', 1), QString::fromUtf8(r.hint));
    EXPECT_TRUE(item.enabled);
  }
  EXPECT_EQ(cp.items().front().caption, QString::fromUtf8("-Hauptmenü"));
  // Every command key is unique within the menu.
  QStringList keys;
  for (const auto& it : cp.items())
    if (!it.key.isEmpty()) keys << it.key;
  EXPECT_EQ(keys.removeDuplicates(), 0);
}

TEST_F(CanvasTest, TileMenusDifferOnlyByTitleAndTheCapitalToggle) {
  auto& cp = canvasState().CP();
  for (const char* name : {"PrefixMenu", "TilvexMenu", "SuffixMenu"}) {
    ASSERT_TRUE(cp.Restore(name));
    const auto& first = cp.items().front();
    EXPECT_TRUE(first.title);
    const bool suffix = QLatin1String(name) == QLatin1String("SuffixMenu");
    EXPECT_EQ(cp.findPath({"Groß/klein schreiben"}) > 0, !suffix) << name;
    EXPECT_EQ(cp.ItemKey(cp.findPath({"Kopien hinzufügen", "Hinzufügen 1"})), "116");
    EXPECT_EQ(cp.ItemKey(cp.findPath({"Entfernen"})), "105");
    EXPECT_EQ(cp.ItemKey(cp.findPath({"Bearbeiten"})), "104");
  }
  cp.Restore("PrefixMenu");
  EXPECT_EQ(cp.items().front().caption, QString::fromUtf8("Präfix"));
  EXPECT_EQ(cp.items().front().icon, 56);
}

TEST_F(CanvasTest, BusyFlagsDisableEntriesAndSubmenusFollowThemWhenOpening) {
  MenuFlags flags;
  AddMenuFlagSource(canvasState(), [&](MenuFlags& f) { f = flags; });
  auto& cp = canvasState().CP();
  auto enabled = [&](const QStringList& p) { return cp.Enabled(cp.findPath(p)); };

  flags.RetypeRunning = true;
  flags.RetypeRndWords = true;
  flags.RetypeSelectedWords = true;
  CreateMenus(canvasState());
  cp.Restore("MainMenu");
  for (const QStringList& p :
       {QStringList{"Wörterbuch"}, QStringList{"Wörterliste"}, QStringList{"S p i e l e"},
        QStringList{"Sitzung", "Sitzung laden"}, QStringList{"Sitzung", "Sitzung drucken"}, QStringList{"Optionen"}})
    EXPECT_FALSE(enabled(p)) << p.join('/').toStdString();
  EXPECT_TRUE(enabled({"Abschreiben"}));
  cp.openSubmenu(cp.findPath({"Abschreiben"}));
  cp.Restore("MainMenu");  // the rebuilt submenu was stored
  EXPECT_EQ(cp.findPath({"Abschreiben", "Wörterbuch alle"}), 0);
  EXPECT_TRUE(cp.Checked(cp.findPath({"Abschreiben", "Wörterbuch"})));
  EXPECT_TRUE(enabled({"Abschreiben", "Wörterbuch"}));
  for (const char* other : {"Wörterliste", "Unsinnswörter", "Ausgewählte Wörter"}) {
    EXPECT_FALSE(enabled({"Abschreiben", QString::fromUtf8(other)})) << other;
    EXPECT_FALSE(cp.Checked(cp.findPath({"Abschreiben", QString::fromUtf8(other)})));
  }

  flags = MenuFlags();
  flags.GameRunning = true;
  CreateMenus(canvasState());
  cp.Restore("MainMenu");
  EXPECT_FALSE(enabled({"Abschreiben"}));
  EXPECT_TRUE(enabled({"S p i e l e"}));
  cp.openSubmenu(cp.findPath({"S p i e l e"}));
  EXPECT_TRUE(cp.Checked(cp.findPath({"S p i e l e", "Kobrel"})));
  EXPECT_FALSE(enabled({"S p i e l e", "Sarnol"}));
  EXPECT_FALSE(enabled({"S p i e l e", "Ludrim"}));
  EXPECT_TRUE(enabled({"S p i e l e", "Pindary", "Suffix"}));
  flags.KurzVokalMode = true;
  cp.openSubmenu(cp.findPath({"S p i e l e"}));
  EXPECT_FALSE(cp.Checked(cp.findPath({"S p i e l e", "Kobrel"})));

  // No source flag: the four copying entries are unchecked and enabled.
  flags = MenuFlags();
  CreateMenus(canvasState());
  cp.Restore("MainMenu");
  cp.openSubmenu(cp.findPath({"Abschreiben"}));
  for (const char* e : {"Wörterliste", "Wörterbuch", "Unsinnswörter", "Ausgewählte Wörter"}) {
    EXPECT_TRUE(enabled({"Abschreiben", QString::fromUtf8(e)}));
    EXPECT_FALSE(cp.Checked(cp.findPath({"Abschreiben", QString::fromUtf8(e)})));
  }

  auto help = [&](const QStringList& p) { return cp.items()[size_t(cp.findPath(p) - 1)].help; };
  EXPECT_EQ(help({"Abschreiben"}), QString());

  // A vowel mode copies the learner's list only: the dictionary, the made-up words and the
  // finder, which would start nothing, are not offered, and the submenu says so to a reader,
  // who walking it by keys never meets a greyed entry.
  for (bool shortVowels : {true, false}) {
    flags = MenuFlags();
    (shortVowels ? flags.KurzVokalMode : flags.LangVokalMode) = true;
    CreateMenus(canvasState());
    cp.Restore("MainMenu");
    EXPECT_EQ(help({"Abschreiben"}),
              QString::fromUtf8("Bei kurzen oder langen Vokalen (K oder L) nicht wählbar: Wörterbuch, Unsinnswörter "
                                "und Ausgewählte Wörter."));
    cp.openSubmenu(cp.findPath({"Abschreiben"}));
    EXPECT_TRUE(enabled({"Abschreiben", "Wörterliste"}));
    for (const char* e : {"Wörterbuch", "Unsinnswörter", "Ausgewählte Wörter"})
      EXPECT_FALSE(enabled({"Abschreiben", QString::fromUtf8(e)})) << e;
  }

  // A running exercise greys the other sources whatever the mode: the vowel mode greys nothing
  // more, and the description names nothing.
  flags.RetypeUserWords = true;
  CreateMenus(canvasState());
  cp.Restore("MainMenu");
  EXPECT_EQ(help({"Abschreiben"}), QString());
}

// An item shows what the row under its key says, states included, in the menu as built and in
// a submenu rebuilt as it opens.
TEST_F(CanvasTest, BuiltItemsShowTheirRowsCaptionHintIconAndStates) {
  MenuFlags flags;
  AddMenuFlagSource(canvasState(), [&](MenuFlags& f) { f = flags; });
  auto& cp = canvasState().CP();
  CommandRow row;
  row.key = menukey::SaveSessionAs;
  row.caption = "Ablegen";
  row.shortcut = "Strg+S";
  row.icon = IcoWeb;
  row.enabledWhen = [](const MenuFlags& f) { return f.KurzVokalMode; };
  row.checkedWhen = [](const MenuFlags& f) { return f.LangVokalMode; };
  CommandRow game;
  game.key = menukey::Sarnol;
  game.caption = "Spiel";
  game.enabledWhen = [](const MenuFlags& f) { return f.KurzVokalMode; };
  RegisterCommands(canvasState(), "MainMenu", {row, game});
  auto item = [&](const QStringList& path) -> const PopupMenuItem* {
    const long i = cp.findPath(path);
    return i > 0 ? &cp.items()[size_t(i - 1)] : nullptr;
  };

  struct Case {
    bool shortVowels, longVowels;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    flags.KurzVokalMode = c.shortVowels;
    flags.LangVokalMode = c.longVowels;
    CreateMenus(canvasState());
    cp.Restore("MainMenu");
    const PopupMenuItem* it = item({"Sitzung", "Ablegen"});
    ASSERT_TRUE(it);
    EXPECT_EQ(it->caption, "Ablegen\tStrg+S");
    EXPECT_EQ(it->key, menukey::SaveSessionAs);
    EXPECT_EQ(it->icon, IcoWeb);
    EXPECT_EQ(it->enabled, c.shortVowels);
    EXPECT_EQ(it->checked, c.longVowels);
    EXPECT_EQ(item({"Sitzung", "Sitzung speichern als"}), nullptr);  // the row's caption replaced it
    // Inside the games' submenu the row's states count once it opens.
    ASSERT_TRUE(item({"S p i e l e", "Spiel"}));
    EXPECT_TRUE(item({"S p i e l e", "Spiel"})->enabled);
    cp.openSubmenu(cp.findPath({"S p i e l e"}));
    ASSERT_TRUE(item({"S p i e l e", "Spiel"}));
    EXPECT_EQ(item({"S p i e l e", "Spiel"})->enabled, c.shortVowels);
  }

  // A row may show another caption in the menu as built than once its submenu opened.
  flags = MenuFlags();
  CreateMenus(canvasState());
  cp.Restore("MainMenu");
  ASSERT_TRUE(item({"Abschreiben", "Wörterbuch alle"}));
  EXPECT_EQ(item({"Abschreiben", "Wörterbuch alle"})->key, menukey::CopyFromDictionary);
  EXPECT_TRUE(item({"Abschreiben", "Wörterbuch Kleinschr."}));
  cp.openSubmenu(cp.findPath({"Abschreiben"}));
  ASSERT_TRUE(item({"Abschreiben", "Wörterbuch"}));
  EXPECT_EQ(item({"Abschreiben", "Wörterbuch"})->key, menukey::CopyFromDictionary);
  EXPECT_FALSE(item({"Abschreiben", "Wörterbuch Kleinschr."}));

  // The shape names the keys whatever their rows say.
  const std::vector<QString> shape = MenuShapeKeys("MainMenu");
  EXPECT_NE(std::find(shape.begin(), shape.end(), QString(menukey::SaveSessionAs)), shape.end());
  EXPECT_EQ(MenuShapeKeys("SuffixMenu").size() + 1, MenuShapeKeys("TilvexMenu").size());
}

TEST_F(CanvasTest, ActionSubmenuOffersUndoAndRedoByTheRing) {
  auto& cp = canvasState().CP();
  cp.Restore("MainMenu");
  cp.openSubmenu(cp.findPath({"Aktion"}));
  EXPECT_FALSE(cp.Enabled(cp.findPath({"Aktion", "Rückgängig machen"})));
  EXPECT_FALSE(cp.Enabled(cp.findPath({"Aktion", "Wiederholen"})));
  lay(KindStem, 10, 10, "a");
  SetCollBuffer(canvasState());  // rebuilds the menus
  cp.Restore("MainMenu");
  cp.openSubmenu(cp.findPath({"Aktion"}));
  EXPECT_TRUE(cp.Enabled(cp.findPath({"Aktion", "Rückgängig machen"})));
  EXPECT_FALSE(cp.Enabled(cp.findPath({"Aktion", "Wiederholen"})));
  // Chosen through the menu, undo runs when its key is registered.
  RegisterMenuCommand(canvasState(), "MainMenu", "2801", [](CommandContext&) { UndoAction(canvasState()); });
  choose({"Aktion", "Rückgängig machen"});
  pressOnCanvas(canvasState(), 2, 0, 600, 600);
  EXPECT_EQ(tiles(), 0);
}

TEST(MenuComponent, StoredMenusAreCopiesAndDroppedItemsKeepLaterIndexes) {
  MenuComponent cp;
  const long head = cp.AddItem("A", {}, 0, 0, -1, false, true, {});
  cp.AddItem("a1", {}, 0, head, -1, false, true, "1");
  const long later = cp.AddItem("B", {}, 0, 0, -1, false, true, "2");
  cp.Store("M");
  cp.ClearSubItems(head);
  EXPECT_EQ(cp.children(head).size(), 0u);
  EXPECT_EQ(cp.ItemKey(later), "2");
  const long added = cp.AddItem("a2", {}, 0, head, -1, true, true, "3");
  EXPECT_EQ(added, 4);
  EXPECT_EQ(cp.children(head), std::vector<long>{4});
  ASSERT_TRUE(cp.Restore("M"));
  EXPECT_EQ(cp.children(head), std::vector<long>{2});
  EXPECT_FALSE(cp.Restore("nope"));
  EXPECT_EQ(menuCaptionText("-Präfix"), QString::fromUtf8("Präfix"));
  EXPECT_EQ(menuCaptionText("Zeigen\tF1"), "Zeigen");
}

// The menu as the learner sees it: a real pop-up, inspected while it is open.
TEST_F(CanvasTest, ShownMenuHasHeadingsHintsIconsAndRebuildsSubmenusAsTheyOpen) {
  struct Seen {
    QStringList top;
    bool wortlisteEnabled = true;
    QStringList aktion;
    bool undoEnabled = false;
    bool iconShown = false;
  } seen;
  lay(KindStem, 10, 10, "a");
  SetCollBuffer(canvasState());
  test::whenPopupShown([&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_TRUE(menu);
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      seen.top << a->text();
      if (a->text() == QString::fromUtf8("Wörterliste")) seen.wortlisteEnabled = a->isEnabled();
      if (a->text() == QString::fromUtf8("Präfix")) seen.iconShown = !a->icon().isNull();
      if (a->text() == "Aktion" && a->menu()) {
        QMenu* sub = a->menu();
        sub->popup(QPoint(0, 0));  // opening raises the rebuild first
        for (QAction* s : sub->actions()) {
          if (s->isSeparator()) continue;
          seen.aktion << s->text();
          if (s->text().startsWith(QString::fromUtf8("Rückgängig"))) seen.undoEnabled = s->isEnabled();
        }
        if (qEnvironmentVariableIsSet("KV_GRAB_DIR")) {
          menu->grab().save(qEnvironmentVariable("KV_GRAB_DIR") + "/mainmenu.png");
          sub->grab().save(qEnvironmentVariable("KV_GRAB_DIR") + "/aktion.png");
        }
        sub->close();
      }
    }
    menu->close();
  });
  pressOnCanvas(canvasState(), 2, 0, 600, 400);
  ASSERT_FALSE(seen.top.isEmpty());
  EXPECT_EQ(seen.top.front(), QString::fromUtf8("Hauptmenü"));
  EXPECT_TRUE(seen.top.contains(QString::fromUtf8("Menü schließen\tESC")));
  EXPECT_TRUE(seen.wortlisteEnabled);
  EXPECT_TRUE(seen.iconShown);
  EXPECT_EQ(seen.aktion, QStringList({QString::fromUtf8("Rückgängig machen\tStrg+I"), "Wiederholen\tStrg+J"}));
  EXPECT_TRUE(seen.undoEnabled);
  EXPECT_EQ(tiles(), 1);
}

// A shortcut runs the main-menu row that carries its code: its own by-key run where it has
// one, else its menu run with a context taken at the key.
TEST_F(CanvasTest, ShortcutsRunTheRowThatCarriesTheirCode) {
  std::vector<QString> ran;
  CommandRow byMenu;
  byMenu.key = menukey::SortStems;
  byMenu.caption = "Alphabetisch";
  byMenu.keyCode = 2;
  byMenu.run = [&](CommandContext& c) { ran.push_back(c.menu + "/" + c.key + "/" + QString::number(c.filter)); };
  CommandRow byKey = byMenu;
  byKey.key = menukey::ShuffleStems;
  byKey.keyCode = 6;
  byKey.runByKey = [&] { ran.push_back("by key"); };
  CommandRow tileRow = byMenu;  // tile menus carry no shortcuts
  tileRow.keyCode = 7;
  RegisterCommands(canvasState(), "MainMenu", {byMenu, byKey});
  RegisterCommands(canvasState(), "TilvexMenu", {tileRow});
  RecallFilter(canvasState(), KindSuffix);

  EXPECT_TRUE(RunShortcut(canvasState(), 2));
  EXPECT_TRUE(RunShortcut(canvasState(), 6));
  EXPECT_FALSE(RunShortcut(canvasState(), 7));
  EXPECT_FALSE(RunShortcut(canvasState(), 0));
  EXPECT_EQ(ran, (std::vector<QString>{"MainMenu/261/" + QString::number(KindSuffix), "by key"}));
}

// The rows are filed on the board they are registered on: a second board dispatches, finds and
// runs shortcuts from its own rows, and the test's board keeps the looks it was given.
TEST_F(CanvasTest, EachBoardDispatchesItsOwnRows) {
  std::vector<QString> ran;
  CommandRow row = commandRow(menukey::SortStems, "Anders sortiert", IcoNone,
                              [&](CommandContext& c) { ran.push_back("other " + c.key); });
  row.keyCode = 2;
  CanvasState other;
  EXPECT_EQ(FindCommand(other, "MainMenu", menukey::SortStems), nullptr);  // nothing filed yet
  RegisterCommands(other, "MainMenu", {row});

  CommandContext c = CommandContext::now(other);
  c.menu = "MainMenu";
  c.key = menukey::SortStems;
  EXPECT_TRUE(DispatchMenuCommand(other, c));
  EXPECT_TRUE(RunShortcut(other, 2));
  EXPECT_EQ(ran, (std::vector<QString>{"other 261", "other 261"}));

  // The test's board has the look of the row and nothing to run.
  const CommandRow* mine = FindCommand(canvasState(), "MainMenu", menukey::SortStems);
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine->caption, "Anders sortiert");
  EXPECT_FALSE(HasMenuCommand(canvasState(), "MainMenu", menukey::SortStems));
  EXPECT_FALSE(DispatchMenuCommand(canvasState(), c));
  EXPECT_FALSE(RunShortcut(canvasState(), 2));
  EXPECT_EQ(ran.size(), 2u);
}
