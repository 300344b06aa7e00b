/*
 * Opens the stem game window, at most one at a time, and keeps the stem game's best list in a file
 * in the user folder, shown through the host. The best-list functions share state_.Stamm:
 * ReadScoresStamm fills it from the file, CheckForHighScoreStamm inserts a new entry,
 * WriteScoresStamm saves it and DisplayHighScoresStamm formats what it holds. The options window
 * is made on first use and then kept.
 */
#include "stemgame/stemgame.h"

#include "platform/atomicfile.h"

#include "boxes/boxes.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/keysback.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/textcodec.h"
#include "stemgame/stemgamedialog.h"
#include "stemgame/stemgameoptionsdialog.h"
#include "stemgame/stemgamestate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

namespace kv::stemgame {

namespace {
// Used in message-box titles; falls back to a fixed name when the application has none.
QString appTitle() {
  const QString n = QCoreApplication::applicationName();
  return n.isEmpty() ? QStringLiteral("Kalvento") : n;
}

// A best list that could not be saved: the learner is told the cause of the write that just
// failed in words; its number goes to the log.
void reportWriteFailure(const QString& what, const QString& procedure, const QString& why) {
  const fileio::WriteResult failed = fileio::lastFailure();
  const int number = failed ? convert::ErrPathFileAccess : fileio::errorNumberOf(failed);
  log::Scope(procedure, QStringLiteral("Form ModHiSarnol")).error(number, why, 2);
  standardMessage(what + QStringLiteral("\r\n\r\n") + fileio::lastCauseLines(why), BtnOk, IconWarning,
                  appTitle() + QStringLiteral(" - Fehler"));
}
}  // namespace

StemGame::StemGame(StemGameHost* host, WordsState& words, QObject* parent)
    : QObject(parent), host_(host), words_(words) {}

StemGame::~StemGame() {
  // Both pointers are guarded, so a window already deleted elsewhere reads as null here and is not
  // deleted twice.
  delete window_;
  delete options_;
}

StemGameDialog* StemGame::window() const { return window_; }
void StemGame::windowCreated(StemGameDialog* w) { window_ = w; }

QString StemGame::scoresFile() { return folders::userFile(QStringLiteral("ScoresStamm.lst")); }

StemGameOptionsDialog* StemGame::options() {
  // Made once while it lives; if it is destroyed, the guarded pointer turns null and the next call
  // makes a new one.
  if (!options_) options_ = new StemGameOptionsDialog(this);
  return options_;
}

void StemGame::showWindow(QWidget* owner) {
  if (window_) return;  // already open: one stem game at a time
  state_.StemGameRunning = false;
  auto* w = new StemGameDialog(*this, owner);
  w->exec();
  // Every opening builds a fresh window: empty result lists, no marks, no game.
  delete w;
  // The window manager does not always hand the keys back to the window behind.
  keysback::toWindow(owner ? owner->window() : nullptr);
}

void StemGame::insertWords() {
  if (window_) window_->insertWords();
}

void StemGame::showBestList() {
  ReadScoresStamm();
  DisplayHighScoresStamm(0, 0);
}

void StemGame::resetBestList() {
  ResetScoresStamm();
  ReadScoresStamm();
}

bool StemGame::ReadScoresStamm() {
  const QString file = scoresFile();
  BestList& list = state_.Stamm;
  QString why;
  // A failed default write leaves the state untouched and returns false without trying to read.
  if (!QFileInfo::exists(file)) {
    // A missing list is made with the default places first.
    if (!WriteBestListFile(file, DefaultBestList(), &why)) {
      log::Scope("ReadScoresStamm", "Form ModHiSarnol").error(convert::ErrPermissionDenied, why, 1);
      return false;
    }
  }
  if (!ReadBestListFile(file, list, &why)) {
    log::Scope("ReadScoresStamm", "Form ModHiSarnol").error(convert::ErrInputPastEnd, why, 2);
    return false;
  }
  return true;
}

bool StemGame::WriteScoresStamm() {
  QString why;
  if (WriteBestListFile(scoresFile(), state_.Stamm, &why)) return true;
  reportWriteFailure(QString::fromUtf8("Die Bestenliste (Sarnol) konnte nicht gespeichert werden."),
                     QStringLiteral("WriteScoresStamm"), why);
  return false;
}

void StemGame::ResetScoresStamm() {
  // Any answer other than a return of 1 goes on to overwrite the file; the state is not reloaded
  // here, which resetBestList does afterwards.
  if (ShowMBox(QString::fromUtf8("Möchtest du die Bestenliste (Sarnol) zurücksetzen?"), true, 3,
               QString::fromUtf8("Bestätigen"), QStringLiteral("CONFIRM")) == 1)
    return;
  QString why;
  if (!WriteBestListFile(scoresFile(), DefaultBestList(), &why))
    reportWriteFailure(QString::fromUtf8("Die Bestenliste (Sarnol) konnte nicht gespeichert werden."),
                       QStringLiteral("ResetScoresStamm"), why);
}

void StemGame::DisplayHighScoresStamm(int points, int wrongCount) {
  const BestList& list = state_.Stamm;
  BestListShow show;
  // Relies on the list holding at least ten names and ten scores.
  for (size_t i = 0; i < 10; ++i) {
    show.names[i] = list.names[i];
    show.scores[i] = QString::number(list.scores[i]);
  }
  // A positive score adds the encouragement line; with the show-false option it also names the
  // count of wrong selections, worded for one or for many.
  if (points > 0) {
    const bool showFalse = options()->showFalse();
    show.encouragement = showFalse ? QStringLiteral("Punkte: %1\r\n(%2). Sehr gut!")
                                         .arg(points)
                                         .arg(text::counted(wrongCount, QString::fromUtf8("falsches Tilvex"),
                                                            QStringLiteral("falsche Tilvexe")))
                                   : QStringLiteral("Punkte: %1 Sehr gut!").arg(points);
  }
  show.caption = QStringLiteral("Bestenliste - Sarnol");
  show.title = QStringLiteral("Sarnol");
  if (host_) host_->showBestList(show);
}

void StemGame::CheckForHighScoreStamm(int points, int wrongCount) {
  // Reads the file first, so the new score is ranked against the saved list rather than an older
  // copy in the state.
  ReadScoresStamm();
  BestList& list = state_.Stamm;
  const int place = PlaceFor(list, points);
  // A negative place means the score does not reach the list: no beep, no prompt and no write.
  if (place < 0) return;
  QApplication::beep();
  QString name = host_ ? host_->askWinnerName(QStringLiteral("Bestenliste Sarnol")) : QString();
  // A cancelled or empty name, or no host, gives the entry the name Sieger.
  if (name.isEmpty()) name = QStringLiteral("Sieger");
  InsertAt(list, place, name, points);
  // A failed write is reported to the learner inside WriteScoresStamm, and the list is still shown
  // with the new entry.
  WriteScoresStamm();
  DisplayHighScoresStamm(points, wrongCount);
}

}  // namespace kv::stemgame
