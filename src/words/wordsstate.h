#pragma once
// The word material of the running program: the twelve word sets, the files they came from
// and the vowel modes. The main window owns it (or is handed one, as tests do) and hands it
// (MainWindow::wordMaterial()) to everything that works on it.
#include "words/filestamp.h"
#include "words/wordset.h"

#include <QString>

namespace kv {

struct WordsState {
  using Order = words::WordSet::Order;

  words::WordSet LexiconList{Order::FileOrder};  // the dictionary
  words::WordSet TilvexList{Order::FileOrder};   // stems the canvas is filled from
  words::WordSet PrefixList{Order::FileOrder};
  words::WordSet SuffixList{Order::FileOrder};
  words::WordSet PseudoWordList{Order::Sorted};     // made-up words of the generators
  words::WordSet CorrectWordList{Order::Sorted};    // the learner's word list
  words::WordSet kurzvokalList{Order::FileOrder};   // stems with a short stem vowel
  words::WordSet langvokalList{Order::FileOrder};   // stems with a long stem vowel
  words::WordSet GameCollectedList{Order::Sorted};  // distinct right words of a game
  words::WordSet TilvexReTypeList{Order::FileOrder};
  words::WordSet PrefixReTypeList{Order::FileOrder};
  words::WordSet SuffixReTypeList{Order::FileOrder};

  // The files the stem list and the dictionary hold exactly (see ReloadTilvexList).
  words::FileStamp TilvexStamp, LexiconStamp;

  QString TilvexListPath;  // the stem list asked for last, even when it was missing
  QString LexiconPath;     // the dictionary of the last stem list that was found
  QString PrefixListPath;
  QString SuffixListPath;
  QString KurzVokalListPath;
  QString LangVokalListPath;

  // The word check works on the short-vowel or the long-vowel list (never both).
  bool KurzVokalMode = false;
  bool LangVokalMode = false;
};

}  // namespace kv
