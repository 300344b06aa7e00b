#pragma once
// How a screen reader reads a list: entry by entry, each by its text, and only while the list
// shows. A list that does not show offers no entries: a closed drop-down's entries are not
// there to be read, and a hidden word list may hold a whole dictionary, which a reader would
// otherwise walk.
class QAbstractItemView;
class QComboBox;

namespace kv {

// Has a reader read `view` so (a one-column list; a combo box's `view()` for its drop-down).
// Called as the list is built; an interface made before is made again.
void readEntriesWhileShown(QAbstractItemView* view);

// Has a reader meet `combo` by its accessible name, with the choice it shows as its value (Qt
// on Linux names a combo box by that choice), and read its drop-down's entries while it is open.
void readComboBoxByName(QComboBox* combo);

}  // namespace kv
