#pragma once
// One best-list file of the timed games in the user data folder: reading (a missing file is
// created with the default list), writing (whole and atomic, failures reported), resetting
// after a question, and entering a game's result with the name prompt. The word game and its
// vowel variant each keep one.
#include "games/scorelist.h"

#include <QString>

namespace kv::games {

struct BestListTexts {
  QString fileName;       // "scores.lst"
  QString writeFailure;   // "Die Bestenliste (...) konnte nicht gespeichert werden."
  QString resetFailure;   // the same text, or the reset's own wording
  QString resetQuestion;  // "Möchtest du die Bestenliste zurücksetzen?"
  QString writeTrace;     // " in procedure WriteScores of Form ModHiScore"
  QString resetTrace;     // " in procedure ResetScores of Form ModHiScore"
};

class BestListFile {
 public:
  explicit BestListFile(BestListTexts texts) : texts_(std::move(texts)) {}

  QString path() const;
  const BestListTexts& texts() const { return texts_; }

  // The list in memory (what "show" displays between readings).
  ScoreList list = ScoreList::defaults();

  // Reads the file into the list. A missing file is created with the default list first; a
  // file that is there but cannot be read is never replaced. Unreadable places read as their
  // default entries (see ScoreList::parse). False when the file could neither be read nor
  // created: the list then stays as it was.
  bool read();
  // Whether the last reading failed that way (also when `enter` did the reading).
  bool readFailed() const { return readFailed_; }
  // Writes the list; a failure is logged and reported in the error box. The old file stays.
  bool write();
  // Asks the reset question; on "OK" writes the default list to the file (the list in memory
  // is left alone: callers read the file afterwards). True when the file was rewritten.
  bool reset();
  // The best-list step of a game end: reads the file, and when the points reach a place
  // sounds the beep, asks the name with the prompt caption, enters and writes the list.
  // Returns the place (1..10), 0 when the points reach none.
  int enter(double points, const QString& promptCaption);

 private:
  bool writeText(const QString& text, const QString& failure, const QString& trace);
  BestListTexts texts_;
  bool readFailed_ = false;
};

// What the shared best-list window BestListWindow shows: ten rows, the encouragement line under
// them, the title label and the window caption.
struct HighScoreView {
  QString caption;
  QString title;
  QString encourage;
  QString names[ScoreList::Places];
  QString scores[ScoreList::Places];

  // The rows of a list.
  static HighScoreView of(const ScoreList& list);
};

// Shows BestListWindow modally with the view (through the prompt service, window
// "frmHighScore"); returns when "OK" has been pressed.
void ShowHighScore(const HighScoreView& view);

// The name prompt EnterNameDialog with its caption (through the prompt service, kind NameInput).
// Returns the name, never empty: "Sieger" when the learner left the box empty or closed the
// prompt with its close box; characters that would break a best list are replaced
// (SanitizeBestListName); at most 20 characters. The answer is also left in IBoxResult().
QString AskBestListName(const QString& caption);

}  // namespace kv::games
