// The word check: its controls on the tool bar, its menu entries, its host and the ports of
// the copying exercise, the games and the tips.
#include "fill/fillapi.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "words/wordsui.h"

namespace kv {

namespace {
class WordsWindowHost : public WordsHost {
 public:
  void refill(bool vowels) override {
    if (vowels) Refill_Vokals();
    else Refill();
  }
};
}  // namespace

void wireWords(frmMain& w, const Ports& board) {
  static WordsWindowHost host;
  handWordsPorts({&host, board.copying, board.games, board.tips});
  if (!wordsUi()) new WordsUi(&w);
  registerWordsCommands();
}

}  // namespace kv
