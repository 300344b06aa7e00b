/*
 * Creates the words UI for the main window unless one already exists.
 */
#include "mainwindow/frmmain.h"
#include "mainwindow/subsystems.h"
#include "words/wordsui.h"

namespace kv {

void installWords(frmMain& w) {
  if (!wordsUi()) new WordsUi(&w);
}

}  // namespace kv
