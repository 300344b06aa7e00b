#pragma once
// The source lists above the kind buttons: a right press on a kind button shows or hides the
// list of its kind, a left press hides them all; choosing an entry puts a tile of that text
// on the canvas. A click chooses at once; the arrow keys move the highlight and Return or
// Space chooses the highlighted entry. A list opened by key (the context-menu key or Shift+F10
// on its button) takes the focus; Esc closes it and gives the focus back to its button.
class QListView;
class QWidget;

namespace kv {

struct CanvasState;
struct WordsState;
class PlaceTarget;

// The window's controls the source lists work with, handed over by the window that owns them,
// with the word sets the lists show and the board their choices are laid on (all required).
struct SourceListControls {
  QListView* sourceLists[3] = {};  // TilvexList, PrefixList, SuffixList
  QWidget* kinds[4] = {};          // OptType(0..3)
  QWidget* toolBar = nullptr;      // Picture1: the lists stand right above it
  CanvasState* board = nullptr;
  WordsState* words = nullptr;
  // Where an entry chosen by key finds a free place for its tile; none: by the list, as a
  // click lays it.
  PlaceTarget* places = nullptr;
};

// The right press: shows or hides the list of kind `index` (3: all three).
void toggleSourceList(QWidget& w, int index);
// The left press: hides every list and builds the menus anew.
void hideSourceListsAndRestoreMenus(QWidget& w);
void ToggleAllMorphemeLists(QWidget& w);

// Where the list of kind k stands: right above the tool bar, by its kind button.
void PlaceSourceList(QWidget& w, int kind);

// Attaches the handlers to the kind buttons and the three lists of the window `w`, which keeps
// what it is handed for as long as it lives: each window's lists show its own word sets and
// lay their choices on its own board.
void installSourceLists(QWidget& w, const SourceListControls& controls);

}  // namespace kv
