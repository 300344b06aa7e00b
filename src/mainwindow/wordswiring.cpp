// The word check: its controls on the tool bar, its menu entries, its host and the ports of
// the copying exercise, the games and the tips.
#include "copying/msgscroller.h"
#include "fill/fillapi.h"
#include "fill/fillops.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbarrender.h"
#include "mainwindow/wiring.h"
#include "platform/ownedchild.h"
#include "tips/picalpha.h"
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

// The controls the words take over, as the window bound them.
WordsControls wordsControlsOf(const MainWindowControls& m) {
  WordsControls c;
  c.wordBox = m.wordBox;
  c.searchBox = m.searchBox;
  c.checkButton = m.checkButton;
  c.dictionaryButton = m.dictionaryButton;
  c.wordListButton = m.wordListButton;
  c.clearButton = m.clearButton;
  c.stemButton = m.stemButton;
  c.stemListName = m.stemListName;
  for (int i = 0; i < 2; ++i) c.vowelBoxes[i] = m.vowelBoxes[i];
  c.toolBar = m.toolBar;
  c.tipOverlay = m.tipOverlay;
  c.strip = m.strip;
  for (const auto& [name, list] : m.wordLists) c.lists[name] = list;
  return c;
}
}  // namespace

// The word box's controller is the window's child, found again by its type if the window offers
// twice; what the rest of the window needs of the word box goes through its port on the board,
// which the stand-in takes over when the controller goes.
void offerWords(MainWindow& w, Ports& board) {
  WordsUi* ui = ownedChild<WordsUi>(w);
  if (!ui) {
    ui = new WordsUi(&w, w.wordMaterial(), w.board(), wordsControlsOf(w.controls()));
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
