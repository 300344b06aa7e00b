// The word check: its controls on the tool bar and its menu entries.
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "words/wordsui.h"

namespace kv {

void wireWords(frmMain& w) {
  if (!wordsUi()) new WordsUi(&w);
  registerWordsCommands();
}

}  // namespace kv
