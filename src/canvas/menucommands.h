#pragma once
// The command registry of the canvas menus, and the steps that close every change of the
// tiles.
//
// A subsystem that carries out menu commands files its rows (what the item shows and what it
// runs) when the main window loads; the menus take each item's look from the row of its key,
// the canvas mouse handler dispatches the key chosen in the menu it showed, and the main
// window's key filter the row of a keyboard shortcut. A key nobody registered does nothing.
//
//   RegisterCommands(board, "MainMenu", {{.key = "401", .caption = "Zeigen", .run = ...}});
//
// A handler runs inside the press that chose it. It throws CommandError(20001, ...) to end
// the press silently (a cancelled dialog); any other exception is logged with the key and
// the press goes on.
#include "canvas/canvasstate.h"
#include "canvas/menuicons.h"
#include "canvas/menus.h"
#include "canvas/tilechanges.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kv {

// What a command gets from the press that chose it.
struct CommandContext {
  QString menu;                // "MainMenu", "PrefixMenu", "SuffixMenu" or "TilvexMenu"
  QString key;                 // the chosen item's key ("104", "1907")
  double X = 0, Y = 0;         // press point in canvas pixels, unrounded
  bool pointed = false;        // X, Y are where the pointer pressed (not a command from a key)
  int filter = 3;              // the kind filter in force at the press (0..3)
  bool backup = false;         // UseBackup as stored, read at the press
  WinColor kind = CanvasBack;  // back colour under the pointer (by the kind filter)
  QString text;                // text of the tile under the pointer
  QString position;            // "left,top" of that tile, "0,0" when none
  TileRef tile;                // that tile (none on empty canvas)

  // A context taken now, for changes made outside a press (keyboard shortcuts, buttons):
  // the pressed kind button and the stored UseBackup.
  static CommandContext now(const CanvasState& board);
};

using MenuCommand = std::function<void(CommandContext&)>;

using MenuFlagTest = std::function<bool(const MenuFlags&)>;

// One command as its subsystem hands it over, spelled once: the key its menu item carries
// (canvas/menukeys.h), what the item shows, when it is enabled or checked, what choosing it
// runs, and the keyboard shortcut that runs it too. A subsystem returns its rows;
// RegisterCommands files them under their menu. The menus (canvas/menus.cpp) hold only
// where each key stands.
struct CommandRow {
  QString key;
  QString caption;
  int icon = IcoNone;
  QString shortcut;          // the hint after the caption: "Strg+B", "Linksklick auf Haken"
  MenuFlagTest enabledWhen;  // empty: always enabled
  MenuFlagTest checkedWhen;  // empty: never checked
  MenuCommand run;
  int keyCode = 0;                 // the shortcut's character code (fill/keyboard.h); 0: none
  std::function<void()> runByKey;  // what the shortcut runs; empty: `run` with a context now
  // The caption in the menu as built, where its submenu shows `caption` only once it is
  // rebuilt on opening; empty: `caption` throughout.
  QString builtCaption;
};

// A row of the plainest kind: always enabled, never checked, no shortcut.
CommandRow commandRow(const char* key, const char* caption, int icon, MenuCommand run);

// Enabled while neither a copying exercise nor a game holds the tiles and the settings.
bool menuIdle(const MenuFlags& f);

// The rows live on the board whose menus show them (CanvasState::commands()).
void RegisterCommands(CanvasState& board, const QString& menu, const std::vector<CommandRow>& rows);
// The row filed under (menu, key); null when there is none.
const CommandRow* FindCommand(const CanvasState& board, const QString& menu, const QString& key);
// Runs the row of `key` among `rows` with a context taken now; false when no row has it.
bool RunCommandRow(const CanvasState& board, const std::vector<CommandRow>& rows, const QString& key);

// Gives the row of (menu, key) this run and keeps what the row shows; a key without a row
// gets a bare one.
void RegisterMenuCommand(CanvasState& board, const QString& menu, const QString& key, MenuCommand command);
bool HasMenuCommand(const CanvasState& board, const QString& menu, const QString& key);
// Runs the command registered on `board` for ctx.menu and ctx.key; false when there is none.
bool DispatchMenuCommand(const CanvasState& board, CommandContext& ctx);
// The main window's keyboard shortcut of the character code: runs the main-menu row that
// carries it (its by-key run, else its run with a context taken now); false when none does.
bool RunShortcut(CanvasState& board, int keyCode);

// The steps that close a change of the tiles (see canvas/tilechanges.h), run in the order given:
//   AfterChange(board, {after::Snapshot, after::Backup, after::Filter, after::sound(123)}, ctx);
// The backup step is announced only when ctx.backup. A failing step is logged and the next
// one runs.
void AfterChange(CanvasState& board, std::initializer_list<AfterStep> steps, const CommandContext& ctx);

// "Event: In procedure picCanvas_MouseDown of Form frmMain " + text.
void LogPressLine(const QString& text);
// The setting UseBackup as stored, as a truth value (false when it is no truth value).
// Action sounds are on (the options' "Töne").

}  // namespace kv
