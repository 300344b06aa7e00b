// The stem game: its three main-menu entries and the window's side of what it needs (the
// canvas's stem count and tiles, the vowel boxes, the scrolling line, the copying exercise's
// stopped end, the word finder and the best-list windows).
#include "boxes/boxes.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/tilekind.h"
#include "finder/finderport.h"
#include "games/bestlistfile.h"
#include "mainwindow/commandrows.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/convert.h"
#include "stemgame/stemgame.h"
#include "stemgame/stemgamedialog.h"
#include "words/copyingport.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

namespace kv {

namespace {

// What the stem game asks of the main window and its neighbours: the canvas's tiles, the
// copying exercise's strip and stopped end, the word finder and the games' best-list windows.
class WindowStemGameHost : public stemgame::StemGameHost {
 public:
  explicit WindowStemGameHost(MainWindow& w) : board_(w.board()), ports_(w.ports()) {}

  int canvasStemCount() const override { return convert::cint(convert::val(board_.counters.caption(KindStem))); }

  std::vector<words::TileText> canvasTiles() const override { return tileTexts(board_); }
  bool copyingPrepares() const override { return ports_.copying->preparing(); }
  void generationStopped(bool madeUpWords) override { ports_.copying->stemGameGenerationStopped(madeUpWords); }

  void openWordFinderForStemGame() override {
    stemgame::StemGame* game = ports_.stemGame;
    if (!game) return;
    QPointer<stemgame::StemGame> g(game);
    ports_.finder->openForStemGame(game->window(), [g] {
      if (g) g->insertWords();
    });
  }

  void clearVowelBoxes() override {
    if (WordBoxPort* ui = ports_.wordBox) {
      ui->setVowelBox(0, false);
      ui->setVowelBox(1, false);
    }
  }

  void wordListChanged() override { ports_.copying->wordListChanged(false); }
  void scrollerClear() override { ports_.copying->clearStrip(); }

  void showBestList(const stemgame::BestListShow& s) override {
    games::HighScoreView view;
    view.caption = s.caption;
    view.title = s.title;
    view.encourage = s.encouragement;
    for (size_t i = 0; i < s.names.size() && i < size_t(games::ScoreList::Places); ++i) {
      view.names[i] = s.names[i];
      view.scores[i] = s.scores[i];
    }
    games::ShowHighScore(view);
  }

  QString askWinnerName(const QString& caption) override { return games::AskBestListName(caption); }

 private:
  // The board the window hands over.
  CanvasState& board_;
  // The window's wiring board, which outlives the game (both go with the window).
  Ports& ports_;
};

}  // namespace

void offerStemGame(MainWindow& w, Ports& board) {
  auto* host = new WindowStemGameHost(w);
  auto* game = new stemgame::StemGame(host, w.wordMaterial(), &w);
  QObject::connect(game, &QObject::destroyed, [host, game, ports = &board] {
    delete host;
    if (ports->stemGame == game) ports->stemGame = nullptr;
  });
  board.stemGame = game;
}

void wireStemGame(MainWindow& w, const Ports& board) {
  RegisterCommands(w.board(), QStringLiteral("MainMenu"), stemGameCommandRows(&w, board.stemGame));
}

std::vector<CommandRow> stemGameCommandRows(QPointer<MainWindow> w, stemgame::StemGame* game) {
  const auto row = commandRow;
  std::vector<CommandRow> rows = {
      row(menukey::Sarnol, "Sarnol", IcoNone,
          [w, game](CommandContext&) {
            if (!gamesOf(w).running()) game->showWindow(w);
          }),
      row(menukey::ShowSarnolBest, "Zeigen", IcoGameResult,
          // The board outlives the window; rows made without one (only for their looks) press nothing.
          [w, game, board = w ? &w->board() : nullptr](CommandContext&) {
            if (gamesOf(w).running()) return;
            game->showBestList();
            if (board) PressKindButton(*board, KindAll);
          }),
      row(menukey::ResetSarnolBest, "Zurücksetzen", IcoEntfernen,
          [w, game](CommandContext&) {
            if (!gamesOf(w).running()) game->resetBestList();
          }),
  };
  // One game at a time: the games' submenu offers it only while none runs.
  rows[0].enabledWhen = [](const MenuFlags& f) { return !f.GameRunning; };
  return rows;
}

}  // namespace kv
