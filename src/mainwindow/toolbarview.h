#pragma once
// The main window's tool bar as the modes want it, worked out in one place. Several modes
// switch the same controls (the word game, the copying exercise, the word check's notice, a
// spread of the tiles); each publishes its view, and the tool bar is the one answer to all of
// them together, never whichever spoke last. The rows name each control once, with when it is
// enabled and when it shows, as the menus' command rows do:
//
//   {.control = "Command3", .enabledWhen = [](const ToolBarModes& m) { return ...; }}
//
// The window's render (toolbarrender.h) sets the controls from the result. It computes from
// the modes' views, so it stands above the modes' folders; it needs no widgets and builds into
// the model library.
#include "copying/copyinghost.h"
#include "games/wordgameview.h"
#include "words/wordcheckmode.h"
#include "words/wordstoolbarview.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kv {

// Each mode's view as it last published it; the defaults are the window between modes.
struct ToolBarModes {
  games::WordGameView game;
  bool gameRunning = false;
  CopyingView copying;
  words::WordCheckView check;
  // A spread of the tiles is under way and holds the tool bar (its controls off); its "X"
  // that stops it shows.
  bool spreading = false;
  bool spreadCancel = false;
  WordsToolBarView words;
  // "Alle" was ticked: the stem count box waits, until a mode gives the stem controls back.
  bool allStemsHoldCount = false;
};

// The rules where one mode's word outranks another's, each named once.
namespace toolbar {
// A preparation (of a copying exercise, or a spread of the tiles) locks the tool bar.
bool preparing(const ToolBarModes& m);
// A running copying exercise hides the stem controls and greys the list buttons and the
// word-check drag mode.
bool exerciseLayout(const ToolBarModes& m);
// While a notice is up the word box's buttons take no press.
bool noticeHolds(const ToolBarModes& m);
// A notice's close turns the dictionary and word-list buttons back on unless a game runs: a
// game keeps its own hold on them, and a notice shown during it leaves them to the game.
bool listButtonsFreeOfNotice(const ToolBarModes& m);
// The dictionary view lies over the word box: the word check and its drag mode wait.
bool dictionaryHoldsWordCheck(const ToolBarModes& m);
// Opened by a search from the word-check button, the view holds the word-list button too.
bool dictionaryHoldsWordList(const ToolBarModes& m);
// The stem controls wait while the stem button loads stem lists.
bool stemListLoading(const ToolBarModes& m);
// The dictionary view's search box lies over the word box, above it, while the view shows.
bool searchBoxOverWordBox(const ToolBarModes& m);
// The copy button is the game's to switch off (a game holds it); the exercise it starts never
// greys it, as it is the exercise's stop button too.
bool gameHoldsCopyButton(const ToolBarModes& m);
// A mode that gives the stem controls back (a preparation's or a game phase's end) switches the
// count box on, "Alle" ticked or not: the hold of "Alle" ends there.
bool stemControlsGivenBack(const ToolBarModes& before, const ToolBarModes& now);
}  // namespace toolbar

using ToolBarTest = std::function<bool(const ToolBarModes&)>;

// One shared control: its object name, when it is enabled and when it shows; an empty test
// leaves that side of the control as the window built it.
struct ToolBarRow {
  QString control;
  ToolBarTest enabledWhen;
  ToolBarTest visibleWhen;
  bool onTop = false;  // raised above its neighbours as it shows
};

// Every control several modes switch, in the tool bar's order.
const std::vector<ToolBarRow>& toolBarRows();

// What one control shows; a side no row switches stays empty.
struct ToolBarControl {
  QString control;
  std::optional<bool> enabled;
  std::optional<bool> visible;
  bool onTop = false;
  bool operator==(const ToolBarControl&) const = default;
};

// The whole tool bar for the modes' views: the controls of the rows, and the texts and
// colours the modes give the game button, the word-check button, the copying button and the
// game's counter.
struct ToolBarView {
  std::vector<ToolBarControl> controls;
  QString collectedCount;            // Label1
  QString gameButtonTip;             // Check3, its accessible name too
  bool gameButtonHighlight = false;  // Check3's text in the desktop's highlight colour
  QString checkButtonTip;            // Command2, its accessible name too
  QString copyButtonTip;             // Check4, its accessible name too
  quint32 copyButtonColour = 0;      // Check4's text (a Windows colour value)
  QString dictionaryButtonTip;       // Command3 (empty: as built)

  // The control of that name; null when no row names it.
  const ToolBarControl* control(const QString& name) const;
  bool operator==(const ToolBarView&) const = default;
};

ToolBarView toolBarView(const ToolBarModes& modes);

}  // namespace kv
