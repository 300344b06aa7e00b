#pragma once
// The source lists above the kind buttons: a right press on a kind button shows or hides the
// list of its kind, a left press hides them all; choosing an entry puts a tile of that text
// on the canvas.
class QWidget;

namespace kv {


// Button: 1 left, 2 right, 4 middle.
void OptType_MouseDown(QWidget& w, int index, int button);
void ToggleAllMorphemeLists(QWidget& w);
// A new selection in the source list of kind k (0 stems, 1 prefixes, 2 suffixes).
void SourceList_Click(QWidget& w, int kind);

// Where the list of kind k stands: right above the tool bar, by its kind button.
void PlaceSourceList(QWidget& w, int kind);

// Attaches the handlers to the kind buttons and the three lists.
void installSourceLists(QWidget& w);

}  // namespace kv
