#pragma once
// What the rest of the window may ask of the word box and its neighbours on the tool bar: the
// tiles carried to it, the vowel boxes, the dictionary view, the stem lists. The word check's
// controller implements it (words/wordsui.h); the main window's wiring puts it on its board.
// Until the words are attached, and once they have gone, the callers get wordBoxNone(): no word
// box, both vowel boxes clear, nothing happens.
#include <QString>

namespace kv {

class Dropper;
class WordSetView;

class WordBoxPort {
 public:
  virtual ~WordBoxPort() = default;

  // A tile carried over the word box (state 0 entering, 1 leaving, 2 moving over), and dropped
  // on it with the drag proxy's caption.
  virtual void acceptTileDrag(bool fromProxy, int state) = 0;
  virtual void dropTileText(const QString& proxyCaption, bool fromProxy = true) = 0;
  // The vowel box `index` (0 "K", 1 "L"); setting it from code runs its value change.
  virtual bool vowelBoxSet(int index) const = 0;
  virtual void setVowelBox(int index, bool set) = 0;
  // The modes and the word list follow the vowel boxes; the stems of the vowel exercise `index`.
  virtual void applyVowelBoxes() = 0;
  virtual void prepareVowelExercise(int index) = 0;
  // The dictionary view shown or hidden.
  virtual void showDictionaryView(bool shown) = 0;
  // Other stem lists chosen from files and laid.
  virtual void chooseStemLists() = 0;
  // The word box given the focus (a mode that held it gives it back). Switching it on and
  // showing it is the tool bar's render's.
  virtual void focusWordBox() = 0;
  // The word box and the word list's control (null where there are none).
  virtual Dropper* wordBox() const = 0;
  virtual WordSetView* wordListView() const = 0;
};

// The stand-in used while no word box is attached.
WordBoxPort& wordBoxNone();

}  // namespace kv
