// The word check: its controls on the tool bar, its menu entries, its host and the ports of
// the copying exercise, the games and the tips.
#include "fill/fillapi.h"
#include "fill/fillops.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/toolbarrender.h"
#include "mainwindow/wiring.h"
#include "words/wordsui.h"

#include <QPointer>

namespace kv {

namespace {
// Belongs to the window, whose fill it runs.
class WordsWindowHost : public QObject, public WordsHost {
 public:
  explicit WordsWindowHost(frmMain& w) : QObject(&w), window_(w) {}
  void refill(bool vowels) override {
    MenuHost& h = fillHostOf(window_);
    if (vowels) Refill_Vokals(h);
    else Refill(h);
  }

 private:
  frmMain& window_;
};
}  // namespace

void wireWords(frmMain& w, const Ports& board) {
  WordsState& words = w.wordMaterial();
  WordsUi* ui = words.ui;
  if (!ui) ui = new WordsUi(&w, words, w.board(), findWordsControls(w));
  // Made after the controller: a window deletes its children in the order they came, so the
  // host outlives the controller.
  ui->handPorts({new WordsWindowHost(w), board.copying, board.games, board.tips});
  registerWordsCommands(w.board(), *ui);
  followWordsUi(toolBarRenderOf(w), *ui);
}

}  // namespace kv
