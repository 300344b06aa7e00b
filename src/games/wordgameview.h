#pragma once
// What the window shows of the word game, in the game's words: one value that the game
// changes and the window renders. The defaults are the window between games.
#include <QPoint>
#include <QString>

namespace kv::games {

inline const QString kGameButtonStartTip = QStringLiteral("Spiel starten / Bestenliste zeigen");
inline const QString kCheckButtonTip = QStringLiteral("Wortkontrolle / Wortsuche");

struct WordGameView {
  // Where the word hint stands: left where it is, at `hintPos`, or centred on the free area
  // above the tool bar.
  enum class HintPlace { Kept, At, Centred };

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
  // The drag-mode buttons: shown, the word-check mode's button usable, and which the game
  // pressed last (0 word-check drag mode, 1 normal); `dragPresses` counts the presses, so that
  // each is made (with the button's own action) even where the learner has changed the mode.
  bool dragButtonsVisible = true;
  bool checkModeButtonEnabled = true;
  int dragMode = 1;
  int dragPresses = 0;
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

  // The word hint: its text, shown or not, and its place; `hintPicks` counts the picks, so
  // that each pick places the box again even where the place is the same.
  QString hint;
  bool hintVisible = false;
  HintPlace hintPlace = HintPlace::Kept;
  QPoint hintPos;
  int hintPicks = 0;
  // The wait pointer while the hint is picked.
  bool busy = false;

  bool operator==(const WordGameView&) const = default;
};

}  // namespace kv::games
