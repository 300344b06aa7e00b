/*
 * Keeps two best lists, one for the word game and one for the vowel game, and sends each named
 * entry point to the matching list. check enters the points and shows the list only when they
 * reach a place, asking for the count of correct words first. display builds the view from the
 * list, updates the remembered encouragement line and hands both to ShowHighScore, with the
 * captions chosen by the list.
 */
#include "games/modhighscore.h"

#include "platform/log.h"

namespace kv::games {

namespace {
// The word game's file name, its two save-failure messages, the reset question and the log texts.
BestListTexts wordTexts() {
  return {QStringLiteral("scores.lst"),
          QStringLiteral(".lst-Datei (Bestenliste tilvexspiele) konnte nicht gespeichert werden."),
          QStringLiteral(".lst-Datei (Bestenliste tilvexspiele) konnte nicht gespeichert werden."),
          QStringLiteral("Möchtest du die Bestenliste zurücksetzen ?"),
          QStringLiteral("ModHighScore"),
          QStringLiteral(" in procedure WriteScores of Form ModHiScore"),
          QStringLiteral(" in procedure ResetScores of Form ModHiScore")};
}
BestListTexts vokalTexts() {
  return {QStringLiteral("ScoresVokal.lst"),
          QStringLiteral(".lst-Datei (Bestenliste vokale) konnte nicht gespeichert werden."),
          QStringLiteral(".lst-Datei (Bestenliste vokale) konnte nicht gespeichert werden."),
          QStringLiteral("Möchtest du die Bestenliste\r\n (Vokale) zurücksetzen ?"),
          QStringLiteral("ModHighScore"),
          QStringLiteral(" in procedure WriteScoresVokal of Form ModHiScore"),
          QStringLiteral(" in procedure ResetScoresVokal of Form ModHiScore")};
}
}  // namespace

ModHighScore::ModHighScore() : words_(wordTexts()), vokal_(vokalTexts()) {}

void ModHighScore::check(BestListFile& file, int points, bool vokal) {
  // A place of 0 ends the check here: no word count is asked for and no list is shown.
  const int place = file.enter(points, vokal ? QStringLiteral("Bestenliste Vokale") : QStringLiteral("Bestenliste Tilvexspiele"));
  if (place == 0) return;
  const QString kind = vokal ? QStringLiteral("VOKAL") : QStringLiteral("TILVEX");
  // Without a counting callback the line shows 0 words.
  const int words = correctNumWords ? correctNumWords(kind) : 0;
  display(file, points, words, vokal);
}

void ModHighScore::display(BestListFile& file, int points, int words, bool vokal) {
  HighScoreView v = HighScoreView::of(file.list);
  // Points of 0 clear the line for a plain look at the list. Negative points keep the line from
  // the last display unchanged. Example: 57 points and 9 words give "Punkte: 57", a line break,
  // then "(9 richtige Wörter). Sehr gut !".
  if (points == 0) lastEncourage_.clear();
  else if (points > 0)
    lastEncourage_ = QStringLiteral("Punkte: ") + QString::number(points) + QStringLiteral("\r\n(") + QString::number(words) +
                     (vokal ? QStringLiteral(" richtige Vokale). Sehr gut !") : QStringLiteral(" richtige Wörter). Sehr gut !"));
  v.encourage = lastEncourage_;
  v.caption = vokal ? QStringLiteral("Bestenliste - Ludrim") : QStringLiteral("Bestenliste - Kobrel");
  v.title = vokal ? QStringLiteral("Ludrim") : QStringLiteral("Kobrel");
  ShowHighScore(v);
}

void ModHighScore::CheckForHighScore(int points) { check(words_, points, false); }
void ModHighScore::CheckForHiScoreVokal(int points) { check(vokal_, points, true); }
void ModHighScore::ReadScores() { words_.read(); }
void ModHighScore::ReadScoresVokal() { vokal_.read(); }
void ModHighScore::WriteScores() { words_.write(); }
void ModHighScore::WriteScoresVokal() { vokal_.write(); }
// The first argument is not read; the list alone decides the kind.
void ModHighScore::DisplayHighScores(const QString&, int points, int words) { display(words_, points, words, false); }
void ModHighScore::DisplayHiScoresVokal(const QString&, int points, int words) { display(vokal_, points, words, true); }
void ModHighScore::ResetScores() { words_.reset(); }
void ModHighScore::ResetScoresVokal() { vokal_.reset(); }

}  // namespace kv::games
