/*
 * Runs the fill menu commands and keyboard shortcuts through the TestHost fixture. Each test seeds
 * the canvas, scripts the fake prompts, random draws and settings, then runs a command by menu key
 * or shortcut code. It then checks the prompts asked, the tiles left, and the snapshot, backup and
 * sound counts the host recorded. Loops that reuse one host reset these records between rows,
 * because the fixture only starts fresh for each test.
 */
#include <gtest/gtest.h>
#include "support/material.h"

#include "canvas/tilefocus.h"
#include "fill/fillcommands.h"
#include "fill/fillops.h"
#include "fill/keyboard.h"
#include "fillhelpers.h"
#include "platform/settingsarea.h"
#include "words/dropper.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kv;
using namespace kv::test;

namespace {

struct Commands : FillFixture {
  // Builds a pointed press at (100, 200), so commands that place a tile beside the press land at a
  // known offset. TypedTileLandsBesideThePress expects (120, 220).
  MenuPress press(const char* key, bool backup = false, int filter = 3) {
    MenuPress p;
    p.key = QLatin1String(key);
    p.x = 100;
    p.y = 200;
    p.pointed = true;
    p.filter = filter;
    p.backupFlag = backup;
    return p;
  }
  // Returns whether RunFillMenuCommand took the key. It is false only for keys outside the fill
  // set, and true even when a command refuses.
  bool run(const char* key, bool backup = false, int filter = 3) {
    return RunFillMenuCommand(host, press(key, backup, filter));
  }
  // Puts two kind 0 tiles ("Haus", "Baum") and one tile each of kinds 1 and 2. The recount then
  // brings the counters, which captions read, in line with the tiles just drawn.
  void someTiles() {
    put(0, 0, QStringLiteral("ver"), 1);
    put(300, 300, QStringLiteral("Haus"), 0);
    put(400, 300, QStringLiteral("Baum"), 0);
    put(0, 580, QStringLiteral("ung"), 2);
    canvasState().counters.recount(tiles());
  }
  // Stores the UseBackup setting as "1" or "0". The shortcut tests toggle it to see whether a
  // backup is written.
  void useBackup(bool on) {
    settingsarea::save(QStringLiteral("Settings"), QStringLiteral("UseBackup"),
                       on ? QStringLiteral("1") : QStringLiteral("0"));
  }
  std::vector<int> sounds() const { return fakes.sound.resources; }
};

}  // namespace

// On an empty canvas every guarded key shows exactly one info box with its own text. No tile,
// snapshot, backup or sound follows.
TEST_F(Commands, EveryGuardRefusesOnAnEmptyCanvas) {
  const std::pair<const char*, const char*> rows[] = {
      {"105", "Es sind keine Präfixe auf dem Bildschirm"},
      {"108", "Es gibt keine Präfixe zu vertauschen"},
      {"104", "Es gibt keine Präfixe zu entfernen"},
      {"235", "Es sind keine Tilvexe auf dem Bildschirm."},
      {"236", "Es gibt keine Tilvexe zu vertauschen."},
      {"240", "Es gibt keine Tilvexe zu ersetzen."},
      {"241", "Es gibt keine Tilvexe zu platzieren."},
      {"260", "Es gibt keine Tilvexe anzuordnen."},
      {"261", "Es gibt keine Tilvexe anzuordnen."},
      {"264", "Es gibt keine Tilvexe anzuordnen."},
      {"234", "Es gibt keine Tilvexe zu entfernen"},
      {"308", "Es gibt keine Suffixe zu vertauschen"},
      {"304", "Es gibt keine Suffixe zu entfernen"},
      {"1504", "Es sind keine Morpheme auf dem Bildschirm"},
      {"1522", "Es gibt keine Morpheme, die \"ohne Überdeckung\" platziert werden könnten"},
      {"1505", "Es gibt keine Morpheme, die \"ohne Überdeckung\" platziert werden könnten"},
      {"1503", "Es gibt keine Morpheme zu entfernen"},
  };
  for (const auto& [key, text] : rows) {
    SCOPED_TRACE(key);
    // Cleared per row, so the size check below sees only this key's prompts.
    fakes.prompts.asked.clear();
    EXPECT_TRUE(run(key, true));
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);  // no question after a refusal
    EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::InfoBox);
    EXPECT_EQ(fakes.prompts.asked[0].text, QString::fromUtf8(text));
    EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Kalvento"));
  }
  EXPECT_EQ(tiles().Count(), 0);
  EXPECT_EQ(host.snapshots, 0);
  EXPECT_EQ(host.backups, 0);
  EXPECT_TRUE(sounds().empty());
}

// With ConfirmBeforeErase on, answering button 1 to the question leaves the tile list identical
// for every destructive key.
TEST_F(Commands, DeclinedQuestionChangesNothing) {
  someTiles();
  // Copies the tile references, so equality after each run proves no tile was added, removed,
  // moved in order or replaced.
  const auto objects = tiles().tiles();
  for (const char* key : {"240", "241", "234", "104", "304", "1503"}) {
    SCOPED_TRACE(key);
    fakes.prompts.answerButton(1);  // "Abbrechen"
    run(key, true);
    EXPECT_EQ(fakes.prompts.asked.back().kind, PromptKind::MBox);
    EXPECT_EQ(tiles().tiles(), objects);
  }
  EXPECT_EQ(textsOf(0), (QStringList{"Haus", "Baum"}));
  EXPECT_EQ(host.snapshots, 0);
  EXPECT_EQ(host.backups, 0);

  // Without confirmations the command acts at once.
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
  fakes.prompts.asked.clear();
  // With confirmations off, "234" erases the kind 0 tiles at once. It takes one snapshot and one
  // backup and plays sound 122.
  run("234", true);
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_TRUE(textsOf(0).isEmpty());
  EXPECT_EQ(host.snapshots, 1);
  EXPECT_EQ(host.backups, 1);
  EXPECT_EQ(sounds(), std::vector<int>{122});
}

// Each row gives the snapshot count and sound list one command takes with the backup flag set.
// Every row expects exactly one backup.
TEST_F(Commands, ClosingSequencesTakeSnapshotBackupAndSoundAsListed) {
  struct Case {
    const char* key;
    int snapshots;
    std::vector<int> sounds;
  };
  const Case cases[] = {
      {"206", 1, {120}},
      {"212", 1, {120}},
      {"217", 1, {120}},
      {"216", 1, {120}},
      {"236", 1, {109}},
      {"108", 1, {109}},
      {"308", 1, {109}},
      {"261", 1, {109}},
      {"240", 0, {109}},  // texts change in place: no
                          // snapshot
      {"1504", 0, {109}},
      {"1505", 1, {}},
      {"241", 1, {}},
  };
  // Confirmations off, so commands that would ask before erasing or replacing act without a
  // scripted answer.
  settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
  // Spread-out draws, so the placing commands find free places instead of exhausting their tries.
  varied();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A fresh FillState, a cleared canvas and new tiles for each row, so no case sees what an
    // earlier one left.
    program().state<FillState>() = FillState{};
    ClearCanvas(canvasState());
    someTiles();
    host.snapshots = host.backups = 0;
    fakes.sound.resources.clear();
    run(c.key, true);
    EXPECT_EQ(host.snapshots, c.snapshots);
    EXPECT_EQ(host.backups, 1);
    EXPECT_EQ(sounds(), c.sounds);
  }
  // Without the backup flag no command writes the backup.
  host.backups = 0;
  // The same command without the backup flag leaves the backup count at 0.
  run("206", false);
  EXPECT_EQ(host.backups, 0);
}

// The count box text decides how many tiles are added. Empty text adds none: after "213" only the
// 40 home row tiles remain, from loadWords' 20 prefix and 20 suffix places.
TEST_F(Commands, InsertAndAddUseThePresetNumber) {
  host.count = QString();
  run("213");
  EXPECT_EQ(tiles().Count(), 40);  // the home rows alone
  EXPECT_TRUE(textsOf(0).isEmpty());
  host.snapshots = 0;
  // Even with nothing added, "223" still takes a snapshot and plays sound 120.
  run("223");
  EXPECT_EQ(tiles().Count(), 40);  // nothing added, still a snapshot and the sound
  EXPECT_EQ(host.snapshots, 1);
  EXPECT_EQ(sounds().back(), 120);
  // With "7", "223" adds seven kind 0 tiles and caption 0 reads "7". A following "211" brings the
  // kind 0 count to 10.
  host.count = QStringLiteral("7");
  run("223");
  EXPECT_EQ(textsOf(0).size(), 7);
  EXPECT_EQ(caption(0), QStringLiteral("7"));
  run("211");
  EXPECT_EQ(textsOf(0).size(), 10);
  EXPECT_EQ(caption(3), QStringLiteral("50"));
}

// Answering button 0 to the CONFIRM-style question removes everything. The home rows are laid
// again (40 tiles) and caption 0 drops to "0".
TEST_F(Commands, RemovingAllMorphemesLaysTheHomeRowsAgain) {
  someTiles();
  fakes.prompts.answerButton(0);
  run("1503", true);
  EXPECT_EQ(fakes.prompts.asked.back().style, QStringLiteral("CONFIRM"));
  EXPECT_EQ(tiles().Count(), 40);
  EXPECT_EQ(caption(0), QStringLiteral("0"));
  EXPECT_EQ(sounds(), std::vector<int>{122});
}

// The typed prefix lands 20 pixels right of and below the press. The press's KindStem filter stays
// pressed afterwards.
TEST_F(Commands, TypedTileLandsBesideThePress) {
  fakes.prompts.answerText(QStringLiteral("vor"));
  run("103", false, KindStem);
  const PromptRequest& r = fakes.prompts.asked.back();
  EXPECT_EQ(r.kind, PromptKind::TileInput);
  EXPECT_EQ(r.title, QStringLiteral("Präfix: Einfügen"));
  ASSERT_EQ(tiles().Count(), 1);
  EXPECT_EQ(tiles().Item(1)->xLeft(), 120);
  EXPECT_EQ(tiles().Item(1)->yTop(), 220);
  EXPECT_EQ(tiles().Item(1)->kind(), KindPrefix);
  EXPECT_EQ(caption(1), QStringLiteral("1"));
  EXPECT_EQ(PressedKind(canvasState()), KindStem);  // the press's filter hides it again
  EXPECT_EQ(sounds(), std::vector<int>{123});

  // An empty answer adds no tile. Across both runs only one snapshot is counted.
  fakes.prompts.answerText(QString());
  run("303");
  EXPECT_EQ(tiles().Count(), 1);
  EXPECT_EQ(host.snapshots, 1);
}

// Typed from a menu the keys opened, there is no press to stand by: each tile goes to a place
// of its own, clear of the others, where a learner (and a screen reader) finds it, and takes
// the keyboard's tile focus.
TEST_F(Commands, TilesTypedFromKeysLandOnFreePlaces) {
  // Each tile's first candidate is the first tile's place, taken after the first.
  fakes.random.values = {0.5, 0.5, 0.5, 0.5, 0.2, 0.3, 0.5, 0.5, 0.2, 0.3, 0.8, 0.6};
  // Collects each placed tile's box, so each new tile can be checked against all earlier ones.
  std::vector<QRect> boxes;
  for (int i = 0; i < 3; ++i) {
    fakes.prompts.answerText(QStringLiteral("vor"));
    MenuPress p = press("103");
    // An unpointed press at (0, 0) stands for a menu opened from the keys, so there is no press
    // position to place beside.
    p.pointed = false;
    p.x = p.y = 0;
    ASSERT_TRUE(RunFillMenuCommand(host, p));
    ASSERT_EQ(tiles().Count(), i + 1);
    const TileRef t = tiles().Item(i + 1);
    // QRect takes a width and height, so the inclusive box edges TileBoxRight and TileBoxBottom
    // each add one.
    const QRect box(t->xLeft(), t->yTop(), TileBoxRight + 1, TileBoxBottom + 1);
    for (const QRect& other : boxes) EXPECT_FALSE(box.intersects(other)) << i;
    EXPECT_TRUE(QRect(QPoint(0, 0), host.area()).contains(box)) << i;
    EXPECT_EQ(FocusedTile(canvasState()), t) << i;  // the keys go on from it
    boxes.push_back(box);
  }
}

// "1002" and "401" are refused. Every key listed by fillMenuKeys is accepted.
TEST_F(Commands, UnknownKeysAreNotOurs) {
  EXPECT_FALSE(run("1002"));
  EXPECT_FALSE(run("401"));
  for (const QString& k : fillMenuKeys())
    EXPECT_TRUE(RunFillMenuCommand(host, press(qPrintable(k)))) << k.toStdString();
}

// A delete and a Ctrl+A fired from the first pause of a running spread must do nothing. The tiles,
// texts and snapshot count stay as before the spread.
TEST_F(Commands, CommandsWaitWhileASpreadRuns) {
  someTiles();
  varied();
  bool once = true;
  // The once flag limits the injected commands to the first pump. EXPECT_FALSE(once) then proves a
  // pause really happened.
  host.onPump = [&] {
    if (!once) return;
    once = false;
    settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 0);
    run("234", true);
    runShortcut(host, 1);
  };
  SpreadAllMorpheme(host, false);
  EXPECT_FALSE(once);
  EXPECT_EQ(textsOf(0), (QStringList{"Haus", "Baum"}));
  EXPECT_EQ(tiles().Count(), 4);
  EXPECT_EQ(host.snapshots, 0);
}

// ---- keyboard ----

TEST_F(Commands, KeysBecomeShortcutCodes) {
  // Ctrl+letter gives the letter's position in the alphabet, except Ctrl+C, which gives 0.
  // Backspace alone matches Ctrl+H (8) and Ctrl+Return matches Ctrl+J (10). Unmodified keys give
  // 0.
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    int code;
  };
  const Case cases[] = {
      {Qt::Key_A, Qt::ControlModifier, 1},       {Qt::Key_B, Qt::ControlModifier, 2},
      {Qt::Key_C, Qt::ControlModifier, 0},       {Qt::Key_D, Qt::ControlModifier, 4},
      {Qt::Key_E, Qt::ControlModifier, 5},       {Qt::Key_F, Qt::ControlModifier, 6},
      {Qt::Key_H, Qt::ControlModifier, 8},       {Qt::Key_Backspace, Qt::NoModifier, 8},
      {Qt::Key_I, Qt::ControlModifier, 9},       {Qt::Key_J, Qt::ControlModifier, 10},
      {Qt::Key_Return, Qt::ControlModifier, 10}, {Qt::Key_A, Qt::NoModifier, 0},
      {Qt::Key_Return, Qt::NoModifier, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(keyAsciiOf(c.key, c.mods), c.code) << c.key;

  // The children are owned by window and deleted with it. The gate is shut for line edits, check
  // boxes and anything inside a Dropper, and open for plain buttons or no widget at all.
  QWidget window;
  auto* edit = new QLineEdit(&window);
  auto* check = new QCheckBox(&window);
  auto* button = new QPushButton(&window);
  auto* dropper = new Dropper(&window);
  auto* inDropper = new QPushButton(dropper);
  EXPECT_FALSE(shortcutGateOpen(edit));
  EXPECT_FALSE(shortcutGateOpen(check));
  EXPECT_FALSE(shortcutGateOpen(inDropper));
  EXPECT_TRUE(shortcutGateOpen(button));
  EXPECT_TRUE(shortcutGateOpen(nullptr));
}

// Code 1 adds one stem with a snapshot and a backup, keeps the pressed prefix filter and plays no
// sound. With UseBackup off, a second run writes no backup.
TEST_F(Commands, CtrlAAddsAStemWithSnapshotBackupAndFilter) {
  useBackup(true);
  PressKindButton(canvasState(), KindPrefix);
  runShortcut(host, 1);
  EXPECT_EQ(textsOf(0).size(), 1);
  EXPECT_EQ(caption(0), QStringLiteral("1"));
  EXPECT_EQ(host.snapshots, 1);
  EXPECT_EQ(host.backups, 1);
  EXPECT_EQ(PressedKind(canvasState()), KindPrefix);
  EXPECT_TRUE(sounds().empty());
  useBackup(false);
  runShortcut(host, 1);
  EXPECT_EQ(host.backups, 1);
}

// With only a prefix on the canvas, each stem shortcut refuses with its own text and touches
// nothing.
TEST_F(Commands, StemShortcutsRefuseWithoutStems) {
  const std::pair<int, const char*> rows[] = {{2, "Es gibt keine Tilvexe anzuordnen."},
                                              {4, "Es gibt keine Tilvexe zu platzieren."},
                                              {5, "Es gibt keine Tilvexe zu ersetzen."},
                                              {6, "Es gibt keine Tilvexe zu vertauschen."}};
  useBackup(true);
  put(0, 0, QStringLiteral("ver"), 1);
  canvasState().counters.recount(tiles());
  for (const auto& [code, text] : rows) {
    runShortcut(host, code);
    EXPECT_EQ(lastText(), QString::fromUtf8(text));
  }
  EXPECT_EQ(tiles().Count(), 1);
  EXPECT_EQ(host.snapshots + host.backups, 0);
}

TEST_F(Commands, StemShortcutsFollowTheirOwnRules) {
  useBackup(true);
  someTiles();
  varied();

  runShortcut(host, 2);  // line up: no snapshot, backup or sound
  EXPECT_EQ(textsOf(0), (QStringList{"Baum", "Haus"}));
  EXPECT_EQ(host.snapshots + host.backups, 0);

  fakes.prompts.answerButton(1);
  runShortcut(host, 5);  // replace, cancelled
  EXPECT_EQ(textsOf(0), (QStringList{"Baum", "Haus"}));
  EXPECT_EQ(host.backups, 0);
  fakes.prompts.answerButton(0);
  runShortcut(host, 5);  // replace: backup only
  EXPECT_EQ(host.snapshots, 0);
  EXPECT_EQ(host.backups, 1);
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Bestätigen"));
  EXPECT_EQ(fakes.prompts.asked.back().style, QStringLiteral("TILVEX"));

  const auto before = tiles().tiles();
  fakes.prompts.answerButton(0);
  runShortcut(host, 4);  // spread stems: neither
  // Item is 1-based, so Item(2) and before[1] are the same slot. A different reference there shows
  // that spreading replaced the tile.
  EXPECT_NE(tiles().Item(2), before[1]);
  EXPECT_EQ(host.snapshots, 0);
  EXPECT_EQ(host.backups, 1);

  runShortcut(host, 6);  // shuffle: the sound first, then snapshot and backup
  EXPECT_EQ(sounds(), std::vector<int>{109});
  EXPECT_EQ(host.snapshots, 1);
  EXPECT_EQ(host.backups, 2);
}

// Code 8 shows the tip only while it is hidden.
TEST_F(Commands, TipUndoAndRedo) {
  runShortcut(host, 8);
  EXPECT_EQ(host.tips, 1);
  host.tipShown = true;
  runShortcut(host, 8);
  EXPECT_EQ(host.tips, 1);

  runShortcut(host, 9);  // nothing to undo
  EXPECT_EQ(host.undos, 0);
  // Clearing the collection buffer first means CanUndo can only come from the snapshot Ctrl+A
  // takes. Undo then empties the canvas and redo brings the one tile back.
  ClearCollBuffer(canvasState());
  runShortcut(host, 1);
  ASSERT_TRUE(CanUndo(canvasState()));
  runShortcut(host, 9);
  EXPECT_EQ(host.undos, 1);
  EXPECT_EQ(tiles().Count(), 0);
  runShortcut(host, 10);
  EXPECT_EQ(host.redos, 1);
  EXPECT_EQ(tiles().Count(), 1);
  // Code 3 has no action, so runShortcut reports it unhandled.
  EXPECT_FALSE(runShortcut(host, 3));
}
