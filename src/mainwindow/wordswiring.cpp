// The word check: its controls on the tool bar, its menu entries, its host and the ports of
// the copying exercise, the games and the tips.
#include "fill/fillapi.h"
#include "fill/fillops.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/toolbarrender.h"
#include "mainwindow/wiring.h"
#include "platform/ownedchild.h"
#include "words/wordsui.h"

#include <QPointer>

namespace kv {

namespace {
// Belongs to the window, whose fill it runs.
class WordsWindowHost : public QObject, public WordsHost {
 public:
  explicit WordsWindowHost(MainWindow& w) : QObject(&w), window_(w) {}
  void refill(bool vowels) override {
    MenuHost& h = fillHostOf(window_);
    if (vowels)
      Refill_Vokals(h);
    else
      Refill(h);
  }

 private:
  MainWindow& window_;
};
}  // namespace

// The word box's controller is the window's child, found again by its type if the window offers
// twice; what the rest of the window needs of the word box goes through its port on the board,
// which the stand-in takes over when the controller goes.
void offerWords(MainWindow& w, Ports& board) {
  WordsUi* ui = ownedChild<WordsUi>(w);
  if (!ui) {
    ui = new WordsUi(&w, w.wordMaterial(), w.board(), findWordsControls(w));
    WordBoxPort* port = ui;
    QObject::connect(ui, &QObject::destroyed, [&board, port] {
      if (board.wordBox == port) board.wordBox = &wordBoxNone();
    });
  }
  board.wordBox = ui;
}

void wireWords(MainWindow& w, const Ports& board) {
  WordsUi* ui = ownedChild<WordsUi>(w);
  if (!ui) return;
  // Made after the controller: a window deletes its children in the order they came, so the
  // host outlives the controller.
  ui->handPorts({new WordsWindowHost(w), board.copying, board.games, board.tips});
  registerWordsCommands(w.board(), *ui);
  followWordsUi(toolBarRenderOf(w), *ui);
}

}  // namespace kv
