#pragma once
// What the word box's side asks of the main window's tool bar: the dictionary view lying over
// the word box and the stem button's load. The tool bar's view (mainwindow/toolbarview.h)
// takes it with the other modes' views.
#include <QString>

namespace kv {

struct WordsToolBarView {
  bool dictionaryShown = false;
  // The word-check button's search opened the view (not the dictionary button).
  bool openedBySearch = false;
  QString dictionaryButtonTip;  // empty: as the window built it
  // The stem button is loading stem lists: the stem controls wait.
  bool stemListLoading = false;
  bool operator==(const WordsToolBarView&) const = default;
};

}  // namespace kv
