#pragma once
// The word finder window: choosing stems, prefixes and suffixes, searching the dictionary,
// thinning and picking the words found, and copying, saving or handing them over.
//
// The window keeps its controls under the names the rest of the program, the logs and the
// tests use (List1, ListPrefix, ListSuffix, List2, Check1 ... Check21, OptSearchType(0) ...);
// its code knows each by a member named for what it does. A press reaches what it does only
// through its control, so a switched-off control does nothing. The search and the word pick
// are the mode's (finder::FinderMode): the presses hand it what the learner chose, and
// render() shows its view.
//
// The window is left only through a hand-over (Check1, Check3) or Abbrechen (Check2), which
// Esc stands for (while a search or pick runs, Esc stops it, as its "X" does); the title bar
// offers no close button and Alt+F4 does nothing. It records which way it
// was left (outcome()); whoever opened it carries out the hand-over after it is gone.
#include "finder/findermode.h"
#include "finder/finderwidgets.h"
#include "words/waitcursor.h"
#include "words/wordset.h"
#include "words/wordsetview.h"

#include <QDialog>
#include <QImage>
#include <QListView>
#include <QPersistentModelIndex>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QAbstractButton;
class QAbstractItemView;

namespace Ui {
class FinderLayout;
}

namespace kv {

class FinderHost;
class ProgressBar;

// The window's controls, each bound once as the window is built; the object name each keeps
// stands beside it. The three word-part families go prefix, stem, suffix.
struct FinderControls {
  WordSetView* prefixList = nullptr;               // ListPrefix
  WordSetView* stemList = nullptr;                 // List1
  WordSetView* suffixList = nullptr;               // ListSuffix
  QListView* foundList = nullptr;                  // List2
  QAbstractButton* searchTypes[3] = {};            // OptSearchType(0..2)
  QAbstractButton* wordFilters[5] = {};            // OptWordFilter(0..4)
  QCheckBox* longVowels = nullptr;                 // ChkUseLangVokal
  QCheckBox* shortVowels = nullptr;                // ChkUseKurzVokal
  QCheckBox* adjectives = nullptr;                 // ChkUseAdjektiv
  QCheckBox* nouns = nullptr;                      // ChkUseNomen
  QCheckBox* clearBefore = nullptr;                // ChkClearListBefore
  QCheckBox* withPrefixes = nullptr;               // ChkUsePrefixes
  QCheckBox* withSuffixes = nullptr;               // ChkUseSuffixes
  QLineEdit* wordPickCount = nullptr;              // TxtNumWords
  FinderButton* addPrefixButton = nullptr;         // Check18
  FinderButton* addStemButton = nullptr;           // Check17
  FinderButton* addSuffixButton = nullptr;         // Check19
  FinderButton* pickButtons[3] = {};               // Check14, Check12, Check13
  QLineEdit* pickCounts[3] = {};                   // Text1, Text3, Text2
  FinderButton* markAllButtons[3] = {};            // Check6, Check10, Check8
  FinderButton* markNoneButtons[3] = {};           // Check7, Check11, Check9
  FinderButton* searchButton = nullptr;            // Check4
  FinderButton* clearFoundButton = nullptr;        // Check21
  FinderButton* removeDuplicatesButton = nullptr;  // Check20
  FinderButton* pickWordsButton = nullptr;         // Check5
  FinderButton* allWordsButton = nullptr;          // Check1
  FinderButton* markedWordsButton = nullptr;       // Check3
  FinderButton* cancelButton = nullptr;            // Check2
  ProgressBar* progressBar = nullptr;              // sProgressBar
  QLabel* foundCountLabel = nullptr;               // Label3
  QLabel* markedCountLabel = nullptr;              // Label4
  QLabel* stopSearchX = nullptr;                   // Label6
  QLabel* searchedStemLabel = nullptr;             // Label7
  QLabel* stopPickX = nullptr;                     // Label8
};

class FinderDialog : public QDialog {  // frmChooseTilvex
  Q_OBJECT
 public:
  enum class Outcome { Open, Cancelled, AllWords, MarkedWords };

  explicit FinderDialog(FinderHost& host, QWidget* owner = nullptr);
  ~FinderDialog() override;

  // The two states an opener puts the window in.
  void setCopyingState();
  void setStemGameState();
  Outcome outcome() const { return outcome_; }
  // The words handed over by "Alle Wörter" or the marked words' button.
  const QStringList& chosenWords() const { return chosen_; }
  // A search or a word pick is running.
  bool busy() const { return mode_.state() != finder::FinderMode::State::Idle; }
  finder::FinderMode& mode() { return mode_; }

  // The controls, bound as the window was built.
  const FinderControls& controls() const { return controls_; }
  // A control by its name, for those outside that know it only so.
  template <class T = QWidget>
  T* control(const QString& name) const {
    return findChild<T*>(name);
  }
  words::WordSet& stems() { return mode_.stems(); }        // List1
  words::WordSet& prefixes() { return mode_.prefixes(); }  // ListPrefix
  words::WordSet& suffixes() { return mode_.suffixes(); }  // ListSuffix
  // The found words (List2), in their order.
  const QStringList& foundWords() const { return mode_.foundWords(); }
  void setFoundWords(const QStringList& words);
  // The marked entries of a list view, in list order, and their number.
  static QStringList markedEntries(const QAbstractItemView* view);
  static int markedCount(const QAbstractItemView* view);
  static void markAll(QAbstractItemView* view, bool on);
  static void setMarks(QAbstractItemView* view, const std::vector<char>& marks);
  static QString helpText();

  // The found words' menu: marking them all or none, copying or saving the marked ones.
  void markAllFound(bool on);  // mnuSelectAll_Click, mnuUnSelectAll_Click
  void copyMarkedWords();      // mnuCopySelWords_Click
  void saveMarkedWords();      // mnuSaveSelWords_Click

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void buildLooks(const Ui::FinderLayout& ui);
  void buildSearchTypes(const Ui::FinderLayout& ui);
  void buildWordPartButtons(const Ui::FinderLayout& ui);
  void buildSearch(const Ui::FinderLayout& ui);
  void buildWordChoice(const Ui::FinderLayout& ui);
  void buildLists();
  void buildMenus();
  // What a press on `b` does: on the left button only, or on any, given the button's code.
  void onLeftPress(FinderButton* b, std::function<void()> act);
  void onAnyPress(FinderButton* b, std::function<void(int button)> act);
  // What the presses do (button: 1 left, 2 right, 4 middle).
  void search();                                                     // Check4_MouseDown
  void pickInList(QAbstractItemView* view, const QLineEdit* count);  // Check12/13/14_MouseDown
  void pickWords();                                                  // Check5_MouseDown
  void addStemOrLoadStems(int button);                               // Check17_MouseDown
  void addPrefix(int button);                                        // Check18_MouseDown
  void addSuffix(int button);                                        // Check19_MouseDown
  // Asks for a word part (the word box at `inputAt`) and adds it to `list`'s set.
  void addWordPart(int button, WordSetView* list, const QWidget* inputAt, const QString& kind, const QString& prompt,
                   const QString& title, const char* procedure);
  void loadStemLists();
  void openStemMenu(int button, const QPoint& globalPos);   // List1_MouseDown
  void removeMenuStem();                                    // mnuDelTilvex_Click
  void openFoundMenu(int button, const QPoint& globalPos);  // List2_MouseDown
  void countMarkedFound();                                  // List2_MouseUp
  // The marked found words for the list menu's copy or save ("copy", "save"); none, after
  // telling the learner why, when there is nothing to take.
  QStringList markedForMenu(const QString& verb);
  void saveWords(const QStringList& words);  // Save_Result
  void handOverAll();                        // Check1_MouseDown
  void handOverMarked();                     // Check3_MouseDown
  void cancel();                             // Check2_Click
  // Sets the controls from the mode's view, where they differ from the view shown last.
  void render(const finder::FinderView& view);
  // A count in Label3 or Label4, in letters narrow enough to show it whole; a reader hears it
  // after the caption beside it (`caption`).
  static void showCount(QLabel* label, const QString& caption, const QString& count);
  void handOver(const QStringList& words, Outcome outcome);
  void unload(Outcome outcome);

  FinderHost& host_;
  finder::FinderMode mode_;
  finder::FinderView shown_;
  std::optional<words::WaitCursor> wait_;
  // The found words can run to hundreds of thousands: they are shown through a plain model.
  FoundWordsModel* model_ = nullptr;
  FinderControls controls_;
  QButtonGroup* searchTypes_ = nullptr;  // OptSearchType
  QButtonGroup* wordFilters_ = nullptr;  // OptWordFilter
  // What a running search or pick switches off.
  std::vector<QWidget*> lockedWhileBusy_;
  QWidget* resultSpeaker_ = nullptr;     // says how many words a search found
  QMenu* stemMenu_ = nullptr;            // mnuChooseTilvex
  QAction* removeStemAction_ = nullptr;  // mnuDelTilvex
  QMenu* foundMenu_ = nullptr;           // mnuChooseWords
  QPersistentModelIndex menuStem_;       // the stem the open stem menu was opened on
  QImage background_;
  Outcome outcome_ = Outcome::Open;
  QStringList chosen_;
};

}  // namespace kv
