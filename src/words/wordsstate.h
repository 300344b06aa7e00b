#pragma once
// The word material of the running program: the twelve word sets, the files they came from
// and the vowel modes. Reached through kv::program().state<kv::WordsState>().
#include "words/wordset.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace kv {

// What the word check needs of subsystems that are built later (the copying exercise, the
// word game, the tips). Each subsystem sets its entries when it attaches to the main window;
// an entry left empty means "not running" or "nothing to do".
struct WordsNeighbours {
  // Word game (GameRunning) and its buttons.
  std::function<bool()> gameRunning;
  std::function<void(int button, int shift)> Check3_MouseDown;
  // Copying exercise: RetypeRunning, RetypePseudoWords and its scrolling line MsgScroller.
  std::function<bool()> retypeRunning;
  std::function<bool()> retypePseudoWords;
  std::function<void(const QString& word, const QString& kind)> FillScroller;
  std::function<void(bool)> setScrollerEnabled;
  std::function<void(bool)> setScrollerScroll;
  std::function<int()> scrollerCount;
  std::function<void()> scrollerClear;
  std::function<void(const QString& text, const QString& key, int index)> scrollerAddItem;
  // The dictionary view's two copying entries.
  std::function<void()> mnuStartRetypeFromList_Click;
  std::function<void()> mnuAddTilvexToRetypeList_Click;
  // Tips on the canvas overlay.
  std::function<void(const QString& lexiconPath, const QString& kind)> ShowLexiconTip2;

  bool isGameRunning() const { return gameRunning && gameRunning(); }
  bool isRetypeRunning() const { return retypeRunning && retypeRunning(); }
  bool isRetypePseudoWords() const { return retypePseudoWords && retypePseudoWords(); }
};

class WordsUi;

struct WordsState {
  using Order = words::WordSet::Order;

  words::WordSet LexiconList{Order::FileOrder};     // the dictionary
  words::WordSet TilvexList{Order::FileOrder};      // stems the canvas is filled from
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

  QString TilvexListPath;  // the stem list asked for last, even when it was missing
  QString LexiconPath;     // the dictionary of the last stem list that was found
  QString PrefixListPath;
  QString SuffixListPath;
  QString KurzVokalListPath;
  QString LangVokalListPath;

  // The word check works on the short-vowel or the long-vowel list (never both).
  bool KurzVokalMode = false;
  bool LangVokalMode = false;

  WordsNeighbours neighbours;
  // The word check's controls on the main window (set when the words attach to it).
  QPointer<WordsUi> ui;
};

inline WordsState& wordsState();

}  // namespace kv

#include "core/program.h"

namespace kv {
inline WordsState& wordsState() { return program().state<WordsState>(); }
}  // namespace kv
