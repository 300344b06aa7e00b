// The canvas press, its boxes and its after-change steps, through the window it is attached to.
#include "canvasfixture.h"
#include "support/material.h"

#include "boxes/boxes.h"
#include "canvas/canvaserror.h"
#include "canvas/menucommands.h"
#include "canvas/tilechanges.h"

using namespace kv;
using kv::test::CanvasTest;

namespace {
// Walks the requests from the newest back, so with several prompts of one kind the latest wins;
// returns nullptr when none matches. The pointer points into the vector and is only good until the
// vector is next changed.
const kv::PromptRequest* lastOf(const std::vector<kv::PromptRequest>& asked, kv::PromptKind kind) {
  for (auto it = asked.rbegin(); it != asked.rend(); ++it)
    if (it->kind == kind) return &*it;
  return nullptr;
}
}  // namespace

// Each case clears the canvas, zeroes the counters and scripts the answer "ver". Only shift values
// 1, 2, 4, 5 and 6 ask for a box, and only when the recalled filter is not 0. Shift 3, or filter
// 0, makes neither a prompt nor a tile.
TEST_F(CanvasTest, ModifierLeftPressOnEmptyCanvasAsksForATypedTile) {
  struct Case {
    int shift;
    int filter;
    int kind;  // -1: no box
    const char* title;
  } cases[] = {
      {1, 3, KindPrefix, "Präfix: Einfügen"},
      {2, 3, KindStem, "Tilvex: Eingeben"},
      {4, 3, KindSuffix, "Suffix: Einfügen"},
      {5, 3, KindSuffix, "Suffix: Einfügen"},
      {6, 3, KindSuffix, "Suffix: Einfügen"},
      {3, 3, -1, ""},
      {1, 0, -1, ""},
      {1, 1, KindPrefix, "Präfix: Einfügen"},
  };
  for (const Case& c : cases) {
    // Labels a failure with the case, e.g. 13 for shift 1 under filter 3.
    SCOPED_TRACE(c.shift * 10 + c.filter);
    ClearCanvas(canvasState());
    // Counters start at zero so that the captions checked below read "1" after one tile, whatever
    // earlier cases laid.
    for (int k = 0; k < 3; ++k) canvasState().counters.reset(k);
    RecallFilter(canvasState(), c.filter);
    // Emptied so that the size check below counts only this case's prompt.
    fakes.prompts.asked.clear();
    fakes.prompts.answerText("ver");
    pressOnCanvas(canvasState(), 1, c.shift, 100.4, 200.6);
    // With no box, the scripted "ver" is never used. It is dropped so that it cannot answer the
    // next case's prompt.
    if (c.kind < 0) {
      EXPECT_TRUE(fakes.prompts.asked.empty());
      EXPECT_EQ(tiles(), 0);
      fakes.prompts.script.clear();
      continue;
    }
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    const auto& r = fakes.prompts.asked[0];
    EXPECT_EQ(r.kind, PromptKind::TileInput);
    EXPECT_EQ(r.title, QString::fromUtf8(c.title));
    // The box gets the kind's input-box number, not the kind itself.
    EXPECT_EQ(r.args.value("kind").toInt(), inputBoxKind(c.kind));
    ASSERT_EQ(tiles(), 1);
    // The collection is indexed from 1.
    const auto& t = canvasState().MorphemeColl.Item(1);
    // From the press at 100.4, 200.6 the tile lands at 120, 221, which fits a point rounded to
    // 100, 201 with 20 added on each axis.
    EXPECT_EQ(t->xLeft(), 120);
    EXPECT_EQ(t->yTop(), 221);
    EXPECT_EQ(t->BGColor(), backOfKind(c.kind));
    EXPECT_EQ(t->txt(), "ver");
    EXPECT_EQ(caption(c.kind), "1");
    EXPECT_EQ(caption(KindAll), "1");
  }
  // After the loop, the last sound played by a typed tile is resource 123.
  EXPECT_EQ(fakes.sound.resources.back(), 123);
  EXPECT_TRUE(CanUndo(canvasState()));
}

// With UseBackup set to "1", each of the three typed tiles (prefix, stem, suffix) calls
// backupWanted once on the attached listener.
TEST_F(CanvasTest, TypedTileWritesTheBackup) {
  struct Counter : TileChangeListener {
    int wanted = 0;
    void backupWanted() override { ++wanted; }
  } listener;
  setTileChangeListener(canvasState(), &listener);
  settingsarea::save("Settings", "UseBackup", "1");
  RecallFilter(canvasState(), 3);
  for (int shift : {1, 2, 4}) {
    fakes.prompts.answerText("ver");
    pressOnCanvas(canvasState(), 1, shift, 100, 100);
  }
  EXPECT_EQ(tiles(), 3);
  EXPECT_EQ(listener.wanted, 3);
  // The listener lives on this test's stack, so it is detached before it goes out of scope.
  setTileChangeListener(canvasState(), nullptr);
}

// A cancelled box leaves no tile, no snapshot and no sound. An answer of only blanks is still text
// and makes a tile holding it.
TEST_F(CanvasTest, CancelledOrBlankTypedTile) {
  fakes.prompts.answerCancel();
  pressOnCanvas(canvasState(), 1, 1, 50, 50);
  EXPECT_EQ(tiles(), 0);
  EXPECT_FALSE(CanUndo(canvasState()));  // no snapshot
  EXPECT_TRUE(fakes.sound.resources.empty());
  fakes.prompts.answerText("  ");  // blanks are a text
  pressOnCanvas(canvasState(), 1, 2, 50, 50);
  ASSERT_EQ(tiles(), 1);
  EXPECT_EQ(canvasState().MorphemeColl.Item(1)->txt(), "  ");
}

// With canvas input off, neither a left press with shift nor a right press prompts or writes to
// the log.
TEST_F(CanvasTest, PressWhileInputIsOffIsDroppedWithoutATrace) {
  canvasState().CanvasInputEnabled = false;
  const QString before = logText();
  pressOnCanvas(canvasState(), 1, 1, 50, 50);
  pressOnCanvas(canvasState(), 2, 0, 50, 50);
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_EQ(logText(), before);
}

// The press lands where b lies over a; the grab takes a, the earlier tile in the collection. The
// move proxy takes a's top-left corner and a height of 26.
TEST_F(CanvasTest, LeftPressGrabsTheTileAndTheDragMovesIt) {
  auto a = lay(KindStem, 100, 100, "lauf");
  auto b = lay(KindPrefix, 120, 110, "ver");     // over a
  pressOnCanvas(canvasState(), 1, 1, 125, 115);  // in the overlap, with Shift: grabs, no box
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_TRUE(canvasState().MorphemeGrabbed);
  EXPECT_EQ(canvasState().CurrentMorpheme, a);  // the one drawn underneath
  EXPECT_TRUE(a->Selected());
  auto* proxy = host->findChild<QWidget*>("BtnMove1");
  ASSERT_TRUE(proxy);
  EXPECT_TRUE(proxy->isVisibleTo(host.get()));
  // The drag caption is the tile text with a trailing blank.
  EXPECT_EQ(canvasState().drag.caption, "lauf ");
  EXPECT_EQ(proxy->pos(), QPoint(100, 100));
  EXPECT_EQ(proxy->height(), 26);

  // The move handler takes the coordinates by reference and may clamp them in place; see nx below.
  double x = 300, y = 250;
  moveOnCanvas(canvasState(), 1, 0, x, y);
  double bx = 400, by = 260;
  moveOnCanvas(canvasState(), 2, 0, bx, by);  // right button: nothing
  moveOnCanvas(canvasState(), 1, 1, bx, by);  // with Shift: nothing
  double nx = -5, ny = -7;
  EXPECT_EQ(a->xLeft(), 300);
  // A point left of or above the canvas is clamped to 0 on each axis, both in nx and in the tile's
  // position.
  moveOnCanvas(canvasState(), 1, 0, nx, ny);
  EXPECT_EQ(nx, 0);
  EXPECT_EQ(a->xLeft(), 0);
  EXPECT_EQ(a->yTop(), 0);
  // That is 995 on a 1024-wide canvas: the move is dropped, and a keeps its position.
  double fx = 1024 - 29, fy = 100;  // within 30 pixels of the right edge: ignored
  moveOnCanvas(canvasState(), 1, 0, fx, fy);
  EXPECT_EQ(a->xLeft(), 0);
  // Releasing hides the proxy, deselects the tile and clears the current tile. b never moved.
  releaseOnCanvas(canvasState(), 1, 0, 0, 0);
  EXPECT_FALSE(proxy->isVisibleTo(host.get()));
  EXPECT_FALSE(a->Selected());
  EXPECT_EQ(canvasState().CurrentMorpheme, nullptr);
  EXPECT_EQ(b->xLeft(), 120);
  EXPECT_FALSE(CanUndo(canvasState()));  // dragging takes no snapshot

  // A plain press on empty canvas grabs nothing and hides the proxy; a border grabs nothing.
  pressOnCanvas(canvasState(), 1, 0, 120, 110);  // top-left corner of b
  // The corner point lies on b's border and Inside is strict there, so nothing is grabbed.
  EXPECT_FALSE(canvasState().MorphemeGrabbed);
}

// With MoveableInFilter at 0, a drag moves the current tile only if the filter shows it. With 1, a
// hidden stem moves too.
TEST_F(CanvasTest, DragFollowsTheFilterOnlyWhenMoveableInFilterIsOff) {
  auto stem = lay(KindStem, 100, 100, "lauf");
  auto pre = lay(KindPrefix, 300, 100, "ver");
  settings().setCheck(QStringLiteral("MoveableInFilter"), 0);
  RecallFilter(canvasState(), KindPrefix);
  canvasState().CurrentMorpheme = stem;  // left over by a hit test on a hidden stem
  double x = 500, y = 300;
  moveOnCanvas(canvasState(), 1, 0, x, y);
  EXPECT_EQ(stem->xLeft(), 100);
  canvasState().CurrentMorpheme = pre;
  moveOnCanvas(canvasState(), 1, 0, x, y);
  EXPECT_EQ(pre->xLeft(), 500);
  settings().setCheck(QStringLiteral("MoveableInFilter"), 1);
  canvasState().CurrentMorpheme = stem;
  moveOnCanvas(canvasState(), 1, 0, x, y);
  EXPECT_EQ(stem->xLeft(), 500);
}

// Shift value 1 with the right button copies the tile under the pointer to 130, 112 and raises the
// stem counter to 2.
TEST_F(CanvasTest, RightPressWithShiftDuplicatesTheShownTile) {
  auto s1 = lay(KindStem, 100, 100, "lauf");
  pressOnCanvas(canvasState(), 2, 1, 110.0, 112.0);
  ASSERT_EQ(tiles(), 2);
  const auto& copy = canvasState().MorphemeColl.Item(2);
  EXPECT_EQ(copy->txt(), "lauf");
  EXPECT_EQ(copy->xLeft(), 130);
  EXPECT_EQ(copy->yTop(), 112);
  EXPECT_EQ(caption(KindStem), "2");
  EXPECT_TRUE(CanUndo(canvasState()));
  // On empty canvas nothing is made, but the snapshot is taken all the same.
  ClearCollBuffer(canvasState());
  pressOnCanvas(canvasState(), 2, 1, 600, 600);
  EXPECT_EQ(tiles(), 2);
  EXPECT_TRUE(CanUndo(canvasState()));
  EXPECT_TRUE(logText().contains("Rightclick + shift: Duplicate object"));
}

// Shift value 2 with the right button removes the tile. When ConfirmBeforeErase is on, the answer
// button 1 keeps the tile and takes no snapshot; button 0 removes it and brings both the prefix
// and the total caption to "0".
TEST_F(CanvasTest, RightPressWithCtrlRemovesAfterTheConfirmation) {
  lay(KindPrefix, 100, 100, "ver");
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 1);
  fakes.prompts.answerButton(1);  // "Abbrechen"
  pressOnCanvas(canvasState(), 2, 2, 110, 110);
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, QString::fromUtf8("Präfix entfernen?"));
  EXPECT_EQ(fakes.prompts.asked[0].style, "PREFIX");
  EXPECT_EQ(fakes.prompts.asked[0].title, "Entfernen");
  EXPECT_EQ(tiles(), 1);
  EXPECT_FALSE(CanUndo(canvasState()));
  fakes.prompts.answerButton(0);
  pressOnCanvas(canvasState(), 2, 2, 110, 110);
  EXPECT_EQ(tiles(), 0);
  EXPECT_EQ(caption(KindPrefix), "0");
  EXPECT_EQ(caption(KindAll), "0");
  EXPECT_TRUE(CanUndo(canvasState()));
  // Without confirmations the tile goes at once; a counter already at 0 stays at 0.
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
  // Laid directly through CanvasDrawTilvex, so the stem counter is still 0 when this tile is
  // removed.
  CanvasDrawTilvex(canvasState(), 100, 100, "lauf", StemBack, StemText);
  const size_t asked = fakes.prompts.asked.size();
  pressOnCanvas(canvasState(), 2, 2, 110, 110);
  EXPECT_EQ(fakes.prompts.asked.size(), asked);
  EXPECT_EQ(tiles(), 0);
  EXPECT_EQ(caption(KindStem), "0");
}

// The press point lies over both tiles. The hidden stem comes first in the collection, yet removal
// and editing act on the shown prefix.
TEST_F(CanvasTest, RemoveAndEditWithAFilterActOnTheShownTileNotAHiddenOneUnderIt) {
  auto stem = lay(KindStem, 100, 100, "lauf");  // first in creation order
  auto pre = lay(KindPrefix, 105, 105, "ver");  // over it
  RecallFilter(canvasState(), KindPrefix);
  pressOnCanvas(canvasState(), 2, 2, 120, 115);
  ASSERT_EQ(tiles(), 1);
  EXPECT_EQ(canvasState().MorphemeColl.Item(1), stem);
  EXPECT_EQ(caption(KindPrefix), "0");
  EXPECT_EQ(caption(KindStem), "1");

  // The re-laid prefix is Item 2. Editing keeps it there, with the same colour and position, and
  // changes only its text.
  pre = lay(KindPrefix, 105, 105, "ver");
  fakes.prompts.answerText("vor");
  choose({"Bearbeiten"});
  pressOnCanvas(canvasState(), 2, 0, 120, 115);
  EXPECT_EQ(shownMenu, "PrefixMenu");
  const auto* box = lastOf(fakes.prompts.asked, PromptKind::TileInput);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->args.value("defaultText").toString(), "ver");  // the shown tile's text
  ASSERT_EQ(tiles(), 2);
  EXPECT_EQ(canvasState().MorphemeColl.Item(1), stem);
  EXPECT_EQ(stem->txt(), "lauf");
  const auto& edited = canvasState().MorphemeColl.Item(2);
  EXPECT_EQ(edited->txt(), "vor");
  EXPECT_EQ(edited->BGColor(), PrefixBack);
  EXPECT_EQ(QPoint(edited->xLeft(), edited->yTop()), QPoint(105, 105));
  EXPECT_EQ(caption(KindPrefix), "1");
}

// The menu follows the kind of the tile shown under the pointer, and an empty spot opens MainMenu.
// Under filter 1 the stem is hidden, so a press on it opens MainMenu.
TEST_F(CanvasTest, RightPressOpensTheMenuOfTheShownKind) {
  lay(KindStem, 100, 100, "lauf");
  lay(KindPrefix, 300, 100, "ver");
  lay(KindSuffix, 500, 100, "ung");
  struct Case {
    double x, y;
    int filter;
    const char* menu;
  } cases[] = {
      {110, 110, 3, "TilvexMenu"}, {310, 110, 3, "PrefixMenu"}, {510, 110, 3, "SuffixMenu"},
      {700, 400, 3, "MainMenu"},   {110, 110, 1, "MainMenu"},   {310, 110, 1, "PrefixMenu"},
  };
  for (const auto& c : cases) {
    RecallFilter(canvasState(), c.filter);
    shownMenu.clear();
    // No choice: the menu is dismissed.
    choose({});
    pressOnCanvas(canvasState(), 2, 0, c.x, c.y);
    EXPECT_EQ(shownMenu, c.menu) << c.x;
  }
  EXPECT_EQ(tiles(), 3);  // dismissing changes nothing
}

// The command registered for key "1502" receives the press as context: menu, filter, backup
// setting, the unrounded X, and CanvasBack as the kind of the spot pressed.
TEST_F(CanvasTest, MainMenuKeysReachTheRegisteredCommand) {
  CommandContext seen;
  int runs = 0;
  RegisterMenuCommand(canvasState(), "MainMenu", "1502", [&](CommandContext& c) {
    seen = c;
    ++runs;
  });
  RecallFilter(canvasState(), KindSuffix);
  settingsarea::save("Settings", "UseBackup", "1");
  choose({"Alle Morpheme", "Alle Morpheme zeigen"});
  pressOnCanvas(canvasState(), 2, 0, 700.5, 400.25);
  // Exactly one run, so the key was not dispatched twice.
  ASSERT_EQ(runs, 1);
  EXPECT_EQ(seen.key, "1502");
  EXPECT_EQ(seen.menu, "MainMenu");
  EXPECT_EQ(seen.filter, KindSuffix);
  EXPECT_TRUE(seen.backup);
  EXPECT_DOUBLE_EQ(seen.X, 700.5);
  EXPECT_EQ(seen.kind, CanvasBack);
  // A key nobody registered does nothing; so does "Menü schließen" (no key).
  choose({"Alle Morpheme", "Alle drei Listen zeigen"});
  pressOnCanvas(canvasState(), 2, 0, 700, 400);
  choose({QString::fromUtf8("Menü schließen")});
  pressOnCanvas(canvasState(), 2, 0, 700, 400);
  EXPECT_EQ(runs, 1);

  // A cancelled dialog ends the press silently; another failure is logged with the key.
  RegisterMenuCommand(canvasState(), "MainMenu", "1905",
                      [](CommandContext&) { throw CommandError(20001, "User selected cancel."); });
  RegisterMenuCommand(canvasState(), "MainMenu", "1904",
                      [](CommandContext&) { throw CommandError(53, "File not found"); });
  choose({"Sitzung", "Druckereinstellungen"});
  pressOnCanvas(canvasState(), 2, 0, 700, 400);
  // A CommandError with number 20001 ends the press and writes nothing.
  EXPECT_FALSE(logText().contains("Error 20001"));
  choose({"Sitzung", "Sitzung drucken"});
  pressOnCanvas(canvasState(), 2, 0, 700, 400);
  // Any other CommandError is logged with its number, its text, the procedure and form, and the
  // menu key.
  EXPECT_TRUE(
      logText().contains("Error 53 (File not found) 0 in procedure picCanvas_MouseDown of Form frmMain. Index: 1904"));
}

// The steps run with the given context. The Filter step presses the button of ctx.filter, and a
// sound step plays only while SoundOnActions is on.
TEST_F(CanvasTest, AfterChangeStepsFollowTheirOrderAndSettings) {
  lay(KindStem, 100, 100, "lauf");
  CommandContext ctx = CommandContext::now(canvasState());
  ctx.filter = KindPrefix;
  settings().setCheck(QStringLiteral("SoundOnActions"), 0);
  AfterChange(canvasState(), {after::Snapshot, after::Filter, after::sound(122), after::Yield}, ctx);
  EXPECT_TRUE(CanUndo(canvasState()));
  EXPECT_EQ(PressedKind(canvasState()), KindPrefix);
  EXPECT_TRUE(fakes.sound.resources.empty());
  settings().setCheck(QStringLiteral("SoundOnActions"), 1);
  AfterChange(canvasState(), {after::sound(109)}, ctx);
  EXPECT_EQ(fakes.sound.resources, std::vector<int>{109});
}

// Each menu command acts on the tile under the pointer.
TEST_F(CanvasTest, TileMenuCommands) {
  auto t = lay(KindPrefix, 100, 100, "vor");
  // Capital toggle on the tile under the pointer.
  choose({QString::fromUtf8("Groß/klein schreiben")});
  pressOnCanvas(canvasState(), 2, 0, 110, 110);
  ASSERT_EQ(tiles(), 1);
  EXPECT_EQ(canvasState().MorphemeColl.Item(1)->txt(), "Vor");
  EXPECT_EQ(caption(KindPrefix), "1");
  // Copies near the right edge stop before the last 30 pixels of the window.
  auto s = lay(KindStem, 800, 300, "lauf");
  choose({QString::fromUtf8("Kopien hinzufügen"), QString::fromUtf8("Hinzufügen 15")});
  // The copies step 42 pixels to the right of the stem at 800, so only four of the fifteen fit.
  pressOnCanvas(canvasState(), 2, 0, 810, 310);
  // Copies at 852, 894, 936, 978; 1020 > 1024 - 30.
  EXPECT_EQ(tiles(), 2 + 4);
  EXPECT_EQ(caption(KindStem), "5");
  EXPECT_EQ(canvasState().MorphemeColl.Item(6)->xLeft(), 978);
  // The preset number with an empty count box makes none but takes the snapshot.
  ClearCollBuffer(canvasState());
  // An empty count box with the preset-number command makes no copy, yet a snapshot is still
  // taken.
  controls.tileCount->setText("");
  choose({QString::fromUtf8("Kopien hinzufügen"), QString::fromUtf8("Hinzufügen: voreingestellte Anzahl")});
  pressOnCanvas(canvasState(), 2, 0, 110, 110);
  EXPECT_EQ(tiles(), 6);
  EXPECT_TRUE(CanUndo(canvasState()));
  // A count of 2 adds two copies of the prefix: 6 + 2 = 8 tiles, and the prefix counter reaches 3.
  controls.tileCount->setText("2");
  choose({QString::fromUtf8("Kopien hinzufügen"), QString::fromUtf8("Hinzufügen: voreingestellte Anzahl")});
  pressOnCanvas(canvasState(), 2, 0, 110, 110);
  EXPECT_EQ(tiles(), 8);
  EXPECT_EQ(caption(KindPrefix), "3");
  // Edit cancelled: nothing changes, no snapshot.
  ClearCollBuffer(canvasState());
  fakes.prompts.answerCancel();
  choose({"Bearbeiten"});
  pressOnCanvas(canvasState(), 2, 0, 110, 110);
  EXPECT_EQ(tiles(), 8);
  EXPECT_FALSE(CanUndo(canvasState()));
  // Remove from the menu.
  choose({"Entfernen"});
  // The stem at 800, 300 is the earliest tile under 810, 310, so it is the one removed, and the
  // stem counter drops from 5 to 4.
  pressOnCanvas(canvasState(), 2, 0, 810, 310);
  EXPECT_EQ(tiles(), 7);
  EXPECT_EQ(caption(KindStem), "4");
  EXPECT_TRUE(CanUndo(canvasState()));
  // t and s are kept only for reading; these lines silence unused-variable warnings.
  Q_UNUSED(t);
  Q_UNUSED(s);
}

// Undo brings back the collection of the last snapshot and recounts the captions. Snapshots hold
// the same tile objects, so a's move to 150 survives the undo.
TEST_F(CanvasTest, UndoAndRedoRebuildTheCanvasAndCounters) {
  auto a = lay(KindStem, 100, 100, "lauf");
  ClearCollBuffer(canvasState());
  fakes.prompts.answerText("ver");
  pressOnCanvas(canvasState(), 1, 1, 300, 300);  // typed prefix: snapshot
  EXPECT_EQ(tiles(), 2);
  a->setXLeft(150);  // a drag after the snapshot stays
  RecallFilter(canvasState(), KindPrefix);
  UndoAction(canvasState());
  EXPECT_EQ(tiles(), 1);
  EXPECT_EQ(canvasState().MorphemeColl.Item(1), a);
  EXPECT_EQ(a->xLeft(), 150);
  EXPECT_EQ(caption(KindPrefix), "0");
  EXPECT_EQ(caption(KindStem), "1");
  EXPECT_EQ(caption(KindAll), "1");
  EXPECT_EQ(PressedKind(canvasState()), KindPrefix);  // the button stays, all kinds are drawn
  // Red at 155, 102 is the stem, drawn even though the prefix filter button stays pressed.
  EXPECT_EQ(canvasState().surface.image().pixelColor(155, 102), QColor(255, 0, 0));
  EXPECT_FALSE(CanUndo(canvasState()));
  EXPECT_TRUE(CanRedo(canvasState()));
  RedoAction(canvasState());
  EXPECT_EQ(tiles(), 2);
  EXPECT_EQ(caption(KindPrefix), "1");
  EXPECT_FALSE(CanRedo(canvasState()));
}

// With UseUndo at "0", SetCollBuffer records nothing, and the Aktion entry of MainMenu is disabled
// with no children. Setting it to "1" takes effect on the next snapshot.
TEST_F(CanvasTest, UndoSwitchedOffDoesNothingAndSwitchedOnWorksWithoutRestart) {
  settingsarea::save("Settings", "UseUndo", "0");
  ClearCanvas(canvasState());
  ClearCollBuffer(canvasState());
  lay(KindStem, 100, 100, "a");
  SetCollBuffer(canvasState());
  EXPECT_FALSE(CanUndo(canvasState()));
  EXPECT_FALSE(CanRedo(canvasState()));
  CreateMenus(canvasState());
  auto& cp = canvasState().CP();
  ASSERT_TRUE(cp.Restore("MainMenu"));
  const long aktion = cp.findPath({"Aktion"});
  ASSERT_GT(aktion, 0);
  EXPECT_FALSE(cp.Enabled(aktion));
  EXPECT_FALSE(cp.hasChildren(aktion));

  settingsarea::save("Settings", "UseUndo", "1");  // switched on in the options
  lay(KindStem, 200, 100, "b");
  SetCollBuffer(canvasState());
  lay(KindStem, 300, 100, "c");
  SetCollBuffer(canvasState());
  ASSERT_TRUE(CanUndo(canvasState()));
  UndoAction(canvasState());
  EXPECT_EQ(tiles(), 2);
  // A value that is not a number makes undo fail. The failure is logged, and the tiles stay as
  // they are.
  settingsarea::save("Settings", "UseUndo", "x");  // no number: the operations fail, logged
  UndoAction(canvasState());
  EXPECT_EQ(tiles(), 2);
  EXPECT_TRUE(logText().contains("in procedure UndoAction of Form frmMain"));
}

// Six snapshots leave five undos. Undoing all of them leaves the first snapshot's single tile.
TEST_F(CanvasTest, SixChangesKeepFiveUndos) {
  for (int i = 1; i <= 6; ++i) {
    lay(KindStem, 50 * i, 100, QString::number(i));
    SetCollBuffer(canvasState());
  }
  int undos = 0;
  // Bounded, so a ring that never empties fails here instead of hanging.
  for (; undos < 10 && CanUndo(canvasState()); ++undos) UndoAction(canvasState());
  EXPECT_EQ(undos, 5);
  EXPECT_EQ(tiles(), 1);
}
