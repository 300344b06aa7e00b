/*
 * Keeps two best-list files, one for the word game and one for its vowel variant, each built with
 * its own file name, messages, reset question and log scopes. Each public operation comes as a
 * pair that calls the same private step with a flag choosing the file and its wording. The check
 * and display pairs run inside guarded, so a thrown failure is logged under the pair's procedure
 * name instead of leaving the call. The check enters the points and, when they reach a place,
 * shows the list through display, which also holds the encouragement line for both lists.
 */
#include "games/wordgamebestlists.h"

#include "platform/convert.h"
#include "platform/log.h"
#include "platform/textcodec.h"

namespace kv::games {

namespace {
BestListTexts wordTexts() {
  return {QStringLiteral("scores.lst"),
          QStringLiteral("Die Bestenliste (Tilvexspiele) konnte nicht gespeichert werden."),
          QStringLiteral("Die Bestenliste (Tilvexspiele) konnte nicht gespeichert werden."),
          QString::fromUtf8("Möchtest du die Bestenliste zurücksetzen?"),
          log::Scope("WriteScores", "Form ModHiScore").tail(),
          log::Scope("ResetScores", "Form ModHiScore").tail()};
}
BestListTexts vokalTexts() {
  return {QStringLiteral("ScoresVokal.lst"),
          QStringLiteral("Die Bestenliste (Vokale) konnte nicht gespeichert werden."),
          QStringLiteral("Die Bestenliste (Vokale) konnte nicht gespeichert werden."),
          QString::fromUtf8("Möchtest du die Bestenliste\r\n(Vokale) zurücksetzen?"),
          log::Scope("WriteScoresVokal", "Form ModHiScore").tail(),
          log::Scope("ResetScoresVokal", "Form ModHiScore").tail()};
}

// Each operation logs its own failure with its procedure and lets the program go on.
template <class F>
void guarded(const char* procedure, F&& f) {
  // Only exceptions derived from std::exception are caught and logged here; any other kind still
  // leaves the call.
  try {
    f();
  } catch (const std::exception& e) {
    log::error(convert::ErrInvalidProperty, QString::fromUtf8(e.what()), 0,
               log::Scope(procedure, "Form ModHiScore").tail());
  }
}
}  // namespace

WordGameBestLists::WordGameBestLists() : words_(wordTexts()), vokal_(vokalTexts()) {}

void WordGameBestLists::check(BestListFile& file, int points, bool vokal) {
  const int place =
      file.enter(points, vokal ? QStringLiteral("Bestenliste Vokale") : QStringLiteral("Bestenliste Tilvexspiele"));
  // A list that could not be read is still offered the points (against the list in memory).
  if (file.readFailed())
    log::error(convert::ErrPathFileAccess, 0,
               log::Scope(vokal ? "CheckForHiScoreVokal" : "CheckForHighScore", "Form ModHiScore").tail());
  // A place of 0 ends the check: the list is not shown and correctNumWords is not asked.
  if (place == 0) return;
  const QString kind = vokal ? QStringLiteral("VOKAL") : QStringLiteral("TILVEX");
  // The kind string is what correctNumWords is asked with; it is fixed by the flag, not passed in
  // by the caller.
  const int words = correctNumWords ? correctNumWords(kind) : 0;
  display(file, points, words, vokal);
}

void WordGameBestLists::display(BestListFile& file, int points, int words, bool vokal) {
  HighScoreView v = HighScoreView::of(file.list);
  // Zero points clear the line and negative points keep the previous one, of either list; 12
  // points give "Punkte: 12", a line break, the counted right words in brackets, then "Sehr gut!".
  if (points == 0)
    lastEncourage_.clear();
  else if (points > 0)
    lastEncourage_ =
        QStringLiteral("Punkte: ") + QString::number(points) + QStringLiteral("\r\n(") +
        (vokal ? text::counted(words, QStringLiteral("richtiger Vokal"), QStringLiteral("richtige Vokale"))
               : text::counted(words, QStringLiteral("richtiges Wort"), QString::fromUtf8("richtige Wörter"))) +
        QStringLiteral("). Sehr gut!");
  v.encourage = lastEncourage_;
  v.caption = vokal ? QStringLiteral("Bestenliste - Ludrim") : QStringLiteral("Bestenliste - Kobrel");
  v.title = vokal ? QStringLiteral("Ludrim") : QStringLiteral("Kobrel");
  ShowHighScore(v);
}

void WordGameBestLists::CheckForHighScore(int points) {
  guarded("CheckForHighScore", [&] { check(words_, points, false); });
}
void WordGameBestLists::CheckForHiScoreVokal(int points) {
  guarded("CheckForHiScoreVokal", [&] { check(vokal_, points, true); });
}
// Reading is not guarded: its result goes back as it is, for the caller to log.
bool WordGameBestLists::ReadScores() { return words_.read(); }
bool WordGameBestLists::ReadScoresVokal() { return vokal_.read(); }
// The kind argument is ignored; the function alone picks the list.
void WordGameBestLists::DisplayHighScores(const QString&, int points, int words) {
  guarded("DisplayHighScores", [&] { display(words_, points, words, false); });
}
void WordGameBestLists::DisplayHiScoresVokal(const QString&, int points, int words) {
  guarded("DisplayHiScoresVokal", [&] { display(vokal_, points, words, true); });
}
// Resetting runs without guarded, so a thrown failure leaves the call.
void WordGameBestLists::ResetScores() { words_.reset(); }
void WordGameBestLists::ResetScoresVokal() { vokal_.reset(); }

}  // namespace kv::games
