#pragma once
// The main window's tool bar as the modes want it, worked out in one place. Several modes
// switch the same controls (the word game, the copying exercise, the word check's notice, a
// spread of the tiles); each publishes its view, and the tool bar is the one answer to all of
// them together, never whichever spoke last. The rows name each control once, with when it is
// enabled and when it shows, as the menus' command rows do:
//
//   {.control = ToolBarItem::dictionaryButton, .enabledWhen = [](const ToolBarModes& m) { return ...; }}
//
// The progress bar above the tool bar is shared too: the modes that show one are ranked, and
// the view says whose shows. The window's render (toolbarrender.h) sets the controls from the
// result, reaching each by what it is. It computes from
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

// The tool bar's controls that several modes switch, each by what it is; the object name each
// has in the window stands beside it.
enum class ToolBarItem {
  collectedCount,    // Label1: the words collected in a game
  wordBox,           // Dropper1
  searchBox,         // Text2: the dictionary view's search, lying over the word box
  checkButton,       // Command2
  clearButton,       // Command5
  dictionaryButton,  // Command3
  wordListButton,    // Command4
  aboutLabel,        // Label2
  tileCount,         // Text1: how many stems the stem button lays
  allStems,          // Check1: "Alle"
  stemButton,        // Check2
  stemListName,      // Label3
  allStemsLabel,     // Label6
  optionsButton,     // Command6
  checkDragMode,     // Option1(0)
  normalDragMode,    // Option1(1)
  gameButton,        // Check3
  copyButton,        // Check4
  vowelPanel,        // Picture3
  cancelLabel,       // Label4: "X"
  level1,            // Option2(0)
  level2,            // Option2(1)
  level3,            // Option2(2)
  shortVowelBox,     // ChkVokal(0)
  longVowelBox,      // ChkVokal(1)
};
inline constexpr int kToolBarItemCount = int(ToolBarItem::longVowelBox) + 1;

// A progress bar as a mode shows it: a caption of its own in place of a percentage, and the
// count it tells as the value out of `max`.
struct ProgressView {
  bool visible = false;
  int max = 1;
  int value = 0;
  QString caption;
  bool operator==(const ProgressView&) const = default;
};

// Whose progress the shared bar shows.
enum class BarHolder { none, game, copying, spread };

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
  // The spread's progress as it last handed it over (it hands at most one report a pass).
  ProgressView spreadProgress;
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
// The progress bar is one for all modes: a spread's progress shows over a copying exercise's
// words, and those over the game's minutes (the game's clock runs on beneath and shows again
// when the other is done); none shows, the bar hides.
BarHolder progressBarHolder(const ToolBarModes& m);
}  // namespace toolbar

using ToolBarTest = std::function<bool(const ToolBarModes&)>;

// One shared control: which it is, when it is enabled and when it shows; an empty test
// leaves that side of the control as the window built it.
struct ToolBarRow {
  ToolBarItem control;
  ToolBarTest enabledWhen = {};  // most rows switch one side only
  ToolBarTest visibleWhen = {};
  bool onTop = false;  // raised above its neighbours as it shows
};

// Every control several modes switch, in the tool bar's order.
const std::vector<ToolBarRow>& toolBarRows();

// What one control shows; a side no row switches stays empty.
struct ToolBarControl {
  ToolBarItem control;
  std::optional<bool> enabled;
  std::optional<bool> visible;
  bool onTop = false;
  bool operator==(const ToolBarControl&) const = default;
};

// The whole tool bar for the modes' views: the controls of the rows, the progress bar, and the
// texts and colours the modes give the game button, the word-check button, the copying button
// and the game's counter.
struct ToolBarView {
  std::vector<ToolBarControl> controls;
  BarHolder progressHolder = BarHolder::none;
  ProgressView progress;             // GameProgress: the holder's, hidden when none holds it
  QString collectedCount;            // Label1
  QString gameButtonTip;             // Check3, its accessible name too
  bool gameButtonHighlight = false;  // Check3's text in the desktop's highlight colour
  QString checkButtonTip;            // Command2, its accessible name too
  QString copyButtonTip;             // Check4, its accessible name too
  quint32 copyButtonColour = 0;      // Check4's text (a Windows colour value)
  QString dictionaryButtonTip;       // Command3 (empty: as built)

  // That control; null when no row switches it.
  const ToolBarControl* control(ToolBarItem item) const;
  bool operator==(const ToolBarView&) const = default;
};

ToolBarView toolBarView(const ToolBarModes& modes);

}  // namespace kv
