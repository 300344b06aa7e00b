#pragma once
// Filling and arranging the canvas: refills, spreads, line-up, shuffles, sorts, random stems.
// None of them takes an undo snapshot, writes the backup or plays a sound; the command that
// calls them does. Each works on the canvas state's tile collection and reaches the window
// through a FillHost.
//
// The spread of every tile runs in steps (in the window, from its event loop); while it is under
// way every other operation returns false at once and changes nothing.
#include "fill/fillhost.h"

#include <QRect>
#include <functional>

namespace kv {

// An arranging operation is under way on the host.
bool fillBusy(const FillHost& h);

// Clears the canvas and lays the stems of the count box (or the whole list with "Alle") and
// the home rows with their copies.
bool Refill(FillHost& h);
// The home rows as the start-up lays them: the first 20 entries of each affix list, prefixes
// along the top, suffixes along the bottom at `suffixTop`, kept with the host; the refills put
// them back from there.
void RecordHomeRows(FillHost& h, const QStringList& prefixes, const QStringList& suffixes, int suffixTop);
// The tiles kept in the part of the canvas that shows (`shownPart()`; a small screen or a large
// scale shows less than the canvas was laid for): the home places move as `homeRowPlacesIn`
// says, and the tiles lying on a home place with its text (the home tile and its copies) move
// with it; the dealt stems the view does not show whole, or that lie on a home place it moved,
// or, in a window smaller than designed, under the welcome note's corner, are dealt again
// between the home rows. True when a tile moved.
bool KeepTilesInView(FillHost& h);
// The start-up canvas: n stems at random places (through the no-overlap placer when set),
// then the recorded home rows.
void LayStartupCanvas(FillHost& h, int n);
// The start's board: the home rows of the host's affix lists recorded (suffixes at
// `suffixTop`), then laid with n stems as LayStartupCanvas does.
void LayStartupBoard(FillHost& h, int suffixTop, int n);
// The refill of the vowel mode: "Alle" always lays the list in order, never without overlap.
bool Refill_Vokals(FillHost& h);
// Clears the canvas and lays n random stems and the home rows; n = 0 leaves it empty (a
// session's tiles are laid on it next), or with `homeRowsAtZero` lays the home rows alone, as
// the menu's "remove all" and an empty preset number do.
bool RefillWithSpecNum(FillHost& h, int n, bool homeRowsAtZero = false);

// Re-places every tile without overlap (fill/spread.h), in steps on the host; `then` runs when
// the spread has finished, also after a stop. False (and nothing runs) while another operation
// is under way.
bool SpreadAllMorpheme(FillHost& h, bool removeDuplicates, std::function<void()> then = {});
// Re-places the tiles of one back colour as stems without overlap; the others stay.
bool SpreadMorpheme(FillHost& h, quint32 colour);

bool LineUpTilvexes(FillHost& h, bool sortFirst, bool removeDuplicates);

bool ShuffleAllTilvex(FillHost& h);
bool ShuffleAllPrefix(FillHost& h);
bool ShuffleAllSuffix(FillHost& h);
bool ShuffleAllMorpheme(FillHost& h);

bool AddRandomTilvex(FillHost& h, int n);
bool ReplaceAllTilvex(FillHost& h);
// One stem of the list at a random place (Ctrl+A and the menu's "Hinzufügen 1").
TileRef AddOneRandomTilvex(FillHost& h);
// One stem where the no-overlap placer finds room (Ctrl+A when the start lays without overlap).
void AddOneStemWithoutOverlap(FillHost& h);
// A tile of `kind` (0 prefix, 1 stem, 2 suffix) laid at `at` and counted; one laid by keys
// gets the focus ring and is told, since no pointer shows where it went.
TileRef LayKindTile(CanvasState& board, QPoint at, const QString& text, int kind, bool byKey);

}  // namespace kv
