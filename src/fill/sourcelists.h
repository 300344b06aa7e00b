#pragma once
// The source lists above the kind buttons: a right press on a kind button shows or hides the
// list of its kind, a left press hides them all; choosing an entry puts a tile of that text
// on the canvas.
namespace kv {

class frmMain;

// Button: 1 left, 2 right, 4 middle.
void OptType_MouseDown(frmMain& w, int index, int button);
void ToggleAllMorphemeLists(frmMain& w);
// A new selection in the source list of kind k (0 stems, 1 prefixes, 2 suffixes).
void SourceList_Click(frmMain& w, int kind);

// Where the list of kind k stands: right above the tool bar, by its kind button.
void PlaceSourceList(frmMain& w, int kind);

// Attaches the handlers to the kind buttons and the three lists.
void installSourceLists(frmMain& w);

}  // namespace kv
