#pragma once
// The word finder's long work as a state machine: the dictionary search and the random word
// pick run in steps from the event loop, each with its progress and its "X", and everything
// the window shows of them is one view value.
//
// The window gathers what the learner chose (the marked word parts, the ticked boxes) into a
// request and hands it over as one event; it renders the view whenever viewChanged comes. The
// found words and the pick's marks are too many to copy into every view: the view carries a
// revision for each, and the window takes them from found() and pickedMarks() when it changes.
#include "finder/finderpicks.h"
#include "finder/findersearch.h"
#include "platform/steppedwork.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace kv {

struct WordsState;

namespace finder {

// What a press on "Wörter suchen" searches for.
struct SearchRequest {
  enum Type { None = -1, Prefixes = 0, Stems = 1, Suffixes = 2 };
  int type = Stems;
  QStringList markedStems, markedPrefixes, markedSuffixes;
  bool longVowels = false, shortVowels = false;  // the vowel lists join a stem search
  bool adjective = false, noun = false;          // word-class endings in place of the suffixes
  bool clearBefore = true;
  int filter = AllWords;
};

// What a press on "Zufällige Wörter" picks from.
struct PickRequest {
  QString count;  // the number box's text
  QStringList markedPrefixes, markedSuffixes;
  bool withPrefixes = false, withSuffixes = false;
};

struct FinderView {
  // The opener's state: "Abschreiben: Alle Wörter" shown, and the marked-words button's caption.
  bool allWordsButton = true;
  QString markedButton = QStringLiteral("Abschreiben: Ausgewählte Wörter");
  bool busy = false;          // the hourglass
  bool inputsEnabled = true;  // the found list and the buttons a search must not see pressed
  bool listLocked = false;    // the found list is not painted while a search fills it
  bool barVisible = false;
  int barMax = 10;
  int barValue = 0;
  QString barCaption;
  bool searchStop = false;  // the search's "X"
  bool stemShown = false;   // the stem being searched
  QString stem;
  bool pickStop = false;  // the word pick's "X"
  QString foundCount = QStringLiteral(" 0");
  QString markedCount = QStringLiteral("0");
  QString foundTip;
  quint64 foundRevision = 0;  // the found words were replaced, and their marks cleared
  quint64 marksRevision = 0;  // a word pick set the marks of the found words
  // Each search's end, and what a reader hears of it ("622 Wörter gefunden").
  quint64 searchesDone = 0;
  QString searchResult;
  bool operator==(const FinderView&) const = default;
};

class FinderMode : public QObject {
  Q_OBJECT
 public:
  enum class State { Idle, Searching, Picking };

  // `boxParent` is only handed on to the boxes the search shows.
  FinderMode(WordsState& words, QWidget* boxParent, QObject* parent = nullptr);
  ~FinderMode() override;

  State state() const { return state_; }
  // The word parts the learner chooses from (List1, ListPrefix, ListSuffix).
  words::WordSet& stems() { return stems_; }
  words::WordSet& prefixes() { return prefixes_; }
  words::WordSet& suffixes() { return suffixes_; }
  const FinderView& view() const { return view_; }
  // The found words: the repeat test, and the list as the window shows it.
  const words::WordSet& found() const { return found_; }
  const QStringList& foundWords() const { return foundList_; }
  const std::vector<char>& pickedMarks() const { return picked_; }

  // --- events ---
  void setForStemGame(bool on);
  // The window is first shown: the main window's stems, prefixes and suffixes are copied, once.
  void copyWordParts();
  // Appends the stems of a stem list file (FillChooseTilvexList); a missing file adds none.
  void fillStems(const QString& path);
  // The stems are replaced by those of the files, in their order, repeats kept.
  void loadStems(const QStringList& paths);
  // A typed word part joins its list unless the list holds it already, ignoring case. The
  // typed text is left in capitals as the box's answer, as its callers have always seen it.
  bool addWordPart(words::WordSet& list, const QString& typed);
  // A left press on "Wörter suchen": ignored while a search or a pick runs and when the stem
  // list is empty (whatever the search type).
  void search(const SearchRequest& request);
  // The search's "X": a stem search ends after its current stem; a prefix or suffix pass
  // runs to its end.
  void stopSearch();
  // A left press on "Zufällige Wörter": ignored while a search or a pick runs.
  void pickWords(const PickRequest& request);
  // The word pick's "X": no further draw.
  void stopPick();
  // The learner marked words in the found list.
  void marksChanged(int count);
  void clearFound();
  void setFoundWords(const QStringList& words);
  // The hand-over buttons: the words to hand over, or nothing after the learner was told why.
  std::optional<QStringList> chooseAll();
  std::optional<QStringList> chooseMarked(const QStringList& marked);
  // The window is left: running work stops.
  void leave();

 signals:
  void viewChanged(const FinderView& view);

 private:
  class Progress;
  void publish();
  void foundReplaced(const QStringList& words);
  void showCounts();
  void setBarMax(int max, const char* procedure);
  QStringList searchStems(const SearchRequest& request);
  bool searchStep();
  void searchDone();
  void pickDone();
  bool handOverAllowed(int count, const QString& none);

  WordsState& words_;
  QWidget* boxParent_;
  words::WordSet stems_, prefixes_, suffixes_;
  bool partsCopied_ = false;
  State state_ = State::Idle;
  FinderView view_;
  bool abort_ = false;
  words::WordSet found_;
  // The same words decoded once, when they are replaced: the list, the pick and the hand-over
  // read them.
  QStringList foundList_;
  // The search adds to its own copy; the list shows the words of before until it is done.
  words::WordSet working_;
  std::optional<DictionarySearch> search_;
  std::unique_ptr<Progress> progress_;
  int filter_ = AllWords;
  bool stemSearch_ = false;
  std::optional<WordPick> pick_;
  std::optional<AffixMatcher> pickPrefixes_, pickSuffixes_;
  std::vector<char> picked_;
  quint64 pickedFrom_ = 0;  // the found words' revision a pick draws from
  SteppedWork work_;
};

}  // namespace finder
}  // namespace kv
