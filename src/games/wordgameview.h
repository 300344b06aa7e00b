#pragma once
// What the window shows of the word game, in the game's words: one value that the game
// changes and the window renders. The defaults are the window between games.
#include <QPoint>
#include <QString>

namespace kv::games {

inline const QString kGameButtonStartTip = QStringLiteral("Spiel starten / Bestenliste zeigen");
inline const QString kCheckButtonTip = QStringLiteral("Wortkontrolle / Wortsuche");

struct WordGameView {
  // The game button's tip and text colour (the desktop's highlight colour during a game).
  QString gameButtonTip = kGameButtonStartTip;
  bool gameButtonColour = false;
  // The word check button's tip.
  QString checkButtonTip = kCheckButtonTip;
  // The counter of the words collected in the running game.
  bool collectedCountVisible = false;
  QString collectedCount;

  // The word box and the buttons beside it: check, clear, dictionary view, word list.
  bool wordBoxEnabled = true;
  bool checkButtonEnabled = true;
  bool clearButtonEnabled = true;
  bool dictionaryButtonEnabled = true;
  bool wordListButtonEnabled = true;

  // The stem count box, its check box and the stem button (with the count's label when
  // enabled); the count's label, the "Alle" label and the options button.
  bool stemControlsVisible = true;
  bool stemControlsEnabled = true;
  bool toolbarExtrasVisible = true;
  // The drag-mode buttons: shown, and the word-check mode's button usable. (Which of them is
  // pressed is no state of the game's: it presses one at a phase's start and end, as an event.)
  bool dragButtonsVisible = true;
  bool checkModeButtonEnabled = true;
  bool copyButtonEnabled = true;
  bool levelButtonsEnabled = true;
  bool vowelBoxesEnabled = true;

  // The progress bar above the tool bar (shared with the copying exercise).
  bool progressVisible = false;
  int progressMax = 1;
  int progressValue = 0;
  QString progressCaption;

  // The list of the right words after a game.
  bool correctListVisible = false;
  QPoint correctListPos;

  // The word hint: its text and whether it shows. (Its box is placed at each pick, as an
  // event.)
  QString hint;
  bool hintVisible = false;
  // The wait pointer while the hint is picked.
  bool busy = false;

  bool operator==(const WordGameView&) const = default;
};

}  // namespace kv::games
