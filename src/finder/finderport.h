#pragma once
// How the rest of the program reaches the word finder (FinderPort), and what the finder needs
// of the program around it (FinderHost).
//
// The finder is the modal window FinderDialog (frmChooseTilvex). It is opened in one of two
// states: for the copying exercise (the canvas menu's "Abschreiben" > "Ausgewählte Wörter", key 1608, and the
// dictionary view's "Auswahlfenster") or for the stem game (its "Einfügen" while the word
// list is empty). A hand-over empties the main window's word list, fills it with the chosen
// words, closes the finder and then starts the copying exercise or lets the stem game take
// the word list through the callback it gave when it opened the finder.
#include <QString>
#include <functional>

class QWidget;

namespace kv {

class CopyingPort;
struct WordsState;

class FinderPort {
 public:
  virtual ~FinderPort() = default;
  // Opens the finder modally in its copying state: InsertIntoStemGame cleared, "Abschreiben:
  // Alle Wörter" shown, the marked-words button captioned "Abschreiben: Ausgewählte Wörter".
  // Returns when the finder is closed and its hand-over done.
  virtual void openForCopying(QWidget* owner) = 0;
  // Opens it in its stem-game state: InsertIntoStemGame set, "Abschreiben: Alle Wörter"
  // hidden, the marked-words button captioned "Ausgewählte Wörter einfügen". After a
  // hand-over of the marked words, with the finder gone and the word list refilled,
  // `takeWords` runs (the stem game's "Einfügen" pressed in code) before this returns.
  virtual void openForStemGame(QWidget* owner, std::function<void()> takeWords) = 0;
  virtual bool insertIntoStemGame() const = 0;
  virtual void setInsertIntoStemGame(bool on) = 0;
};

// The stand-in used while no finder is attached: nothing opens.
FinderPort& finderNone();

class FinderHost {
 public:
  virtual ~FinderHost() = default;
  // The main window's word material: the finder copies the stem, prefix and suffix lists,
  // searches the dictionary and, on a hand-over to the stem game, fills the (empty) word list
  // CorrectWordList.
  virtual WordsState& words() = 0;
  // The copying exercise; the finder hands it the chosen words (RetypeWithChoosenTilvex)
  // after a hand-over in the copying state.
  virtual CopyingPort& copying() = 0;
  // The copying exercise's source flags: RetypeSelectedWords set and the other three cleared
  // (key 1608), RetypeSelectedWords cleared (the finder was cancelled), and whether it is set
  // (the tick of key 1608).
  virtual void selectRetypeSelectedWords() = 0;
  virtual void clearRetypeSelectedWords() = 0;
  virtual bool retypeSelectedWords() const = 0;
  // Key 1608 first closes the word list or the dictionary view when one is shown: a left
  // press of the dictionary-view button at (0, 0).
  virtual void closeWordViews() = 0;
};

}  // namespace kv
