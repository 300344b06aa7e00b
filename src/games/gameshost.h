#pragma once
// What the word game needs of the window around it: render the game's view, a few sizes to
// place the hint and the word list, and the operations of its neighbours the game runs
// (close the dictionary view, enter a vowel mode, put the canvas back). The main window's
// wiring maps them onto its controls; tests fake it. The game never names a control, and
// never reads or presses one through its host: the level and the vowel boxes come to it as
// events, and its presses go out as its signals.
#include "games/wordgameview.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

class QWidget;

namespace kv {

struct WordsState;
struct CanvasState;

// The sizes the game places the word hint and the word list by: the window's inner size,
// the top of the tool bar, the word list's left edge and height, the hint box's size.
struct GamesLayout {
  QSize client;
  int toolbarTop = 0;
  int wordListLeft = 0;
  int wordListHeight = 0;
  QSize hintSize;
};

class GamesHost {
 public:
  virtual ~GamesHost() = default;

  virtual QWidget* window() = 0;  // owner of the game's windows; may be null in tests
  virtual GamesLayout layout() const = 0;
  // Shows the game's view. The window sets what changed since the view it showed last, so
  // that between games the controls stay with whoever else switches them (the copying
  // exercise greys the game button, the word check its buttons).
  virtual void render(const games::WordGameView& view) = 0;
  // The word box enabled, shown and given the keyboard; its text emptied.
  virtual void focusWordBox() = 0;
  virtual void clearWordBox() = 0;

  // --- the vowel modes of the boxes K (0) and L (1) ---
  // Applies the box's value to the vowel modes (the word list keeps the words of that mode).
  virtual void applyVowelBox(int index) = 0;
  // Applies the set box and enters its vowel mode (the vowel game's material on the canvas).
  virtual void enterVowelMode(int index) = 0;

  // --- the word material, the canvas, the menus ---
  // The main window's word material: the game collects its words there, fills the learner's
  // word list with them at the end and takes the stem list's path for the memory game.
  virtual WordsState& words() = 0;
  // The board the games' commands close their changes on.
  virtual CanvasState& board() = 0;
  // The tiles in collection order: text and back colour.
  virtual QList<QPair<QString, quint32>> canvasTiles() const = 0;
  virtual void unselectAllTiles() = 0;
  virtual void recallFilter(int kind) = 0;
  // All kinds of tiles drawn (the kind button "all" pressed).
  virtual void showAllKinds() = 0;
  // Closes the dictionary view when it is open (its button's buttons come back).
  virtual void closeDictionaryView() = 0;
  virtual void rebuildMenus() = 0;
  // The stem game window or the word finder is open (the memory window is the game's own).
  virtual bool sarnolOrChooseOpen() const = 0;
};

}  // namespace kv
