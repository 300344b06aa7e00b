// The stem game: its three main-menu entries and the window's side of what it needs (the
// canvas's stem count, the vowel boxes, the scrolling line, the generators, the word finder
// and the best-list windows).
#include "boxes/boxes.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/tilekind.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "platform/vb.h"
#include "stemgame/stemgame.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

namespace kv {

namespace {

// What the stem game asks of the main window and its neighbours. The generators, the word
// finder and the games' best-list windows are not attached yet: until they are, the
// generators make no words, the finder does not open, and the best list shows in the
// information box and asks for the name with the word input box.
class WindowStemGameHost : public stemgame::StemGameHost {
 public:

  int canvasStemCount() const override { return vb::cint(vb::val(canvasState().counters.caption(KindStem))); }

  void MakePseudoWordsForSarnol(int, stemgame::GeneratorView& v) override { none(v, false); }
  void MakeLetterMix(int, stemgame::GeneratorView& v) override { none(v, false); }
  void MakeMorphemScramble(int, stemgame::GeneratorView& v) override { none(v, false); }
  void MakeWordsForSarnol(int, stemgame::GeneratorView& v) override { none(v, true); }

  void openWordFinderForStemGame() override {}

  void clearVowelBoxes() override {
    if (WordsUi* ui = wordsState().ui) {
      ui->setChkVokal(0, false);
      ui->setChkVokal(1, false);
    }
  }

  int scrollerCount() const override { return ports().copying->scrollerCount(); }
  void scrollerClear() override { ports().copying->scrollerClear(); }

  void showBestList(const stemgame::BestListShow& s) override {
    QString text = s.title + QStringLiteral("\r\n\r\n");
    for (size_t i = 0; i < 10; ++i)
      text += QStringLiteral("%1. %2  %3\r\n").arg(i + 1).arg(s.names[i], s.scores[i]);
    if (!s.encouragement.isEmpty()) text += QStringLiteral("\r\n") + s.encouragement;
    ShowInfoBox(text, 3, s.caption, QStringLiteral("INFO"));
  }

  QString askWinnerName(const QString& caption) override {
    ShowWordInput(QString::fromUtf8("Herzlichen Glückwunsch !\r\nDein Name wird in die Bestenliste aufgenommen !\r\n\r\n"
                                    "Gib bitte deinen Namen ein :"),
                  1, QStringLiteral("Sieger"), caption);
    return IBoxResult();
  }

 private:
  // A generator that is not attached: its list is emptied as a generator's would be.
  static void none(stemgame::GeneratorView& v, bool realWords) {
    v.clearAbort();
    (realWords ? wordsState().CorrectWordList : wordsState().PseudoWordList).clear();
  }
};

}  // namespace

void offerStemGame(frmMain& w, Ports& board) {
  auto* host = new WindowStemGameHost;
  auto* game = new stemgame::StemGame(host, &w);
  QObject::connect(game, &QObject::destroyed, [host, game] {
    delete host;
    if (ports().stemGame == game) ports().stemGame = nullptr;
  });
  board.stemGame = game;
}

void wireStemGame(frmMain& w, const Ports& board) {
  stemgame::StemGame* game = board.stemGame;
  const QString menu = QStringLiteral("MainMenu");
  RegisterMenuCommand(menu, QLatin1String(menukey::Sarnol), [&w, game](CommandContext&) {
    if (!ports().games->running()) game->showWindow(&w);
  });
  RegisterMenuCommand(menu, QLatin1String(menukey::ShowSarnolBest), [game](CommandContext&) {
    if (ports().games->running()) return;
    game->showBestList();
    PressKindButton(KindAll);
  });
  RegisterMenuCommand(menu, QLatin1String(menukey::ResetSarnolBest), [game](CommandContext&) {
    if (!ports().games->running()) game->resetBestList();
  });
}

}  // namespace kv
