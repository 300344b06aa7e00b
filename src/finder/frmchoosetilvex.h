#pragma once
// The word finder window: choosing stems, prefixes and suffixes, searching the dictionary,
// thinning and picking the words found, and copying, saving or handing them over.
//
// The window keeps its controls under the names the rest of the program and the tests use
// (List1, ListPrefix, ListSuffix, List2, Check1 ... Check21, OptSearchType(0) ...). The
// handlers are public under their control names so that they can be driven directly; the
// mouse and keyboard reach the same handlers. The search and the word pick are the mode's
// (finder::FinderMode): the handlers hand it what the learner chose, and render() shows its
// view.
//
// The window is left only through a hand-over (Check1, Check3) or Abbrechen (Check2), which
// Esc stands for (while a search or pick runs, Esc stops it, as its "X" does); the title bar
// offers no close button and Alt+F4 does nothing. It records which way it
// was left (outcome()); whoever opened it carries out the hand-over after it is gone.
#include "finder/findermode.h"
#include "finder/finderwidgets.h"
#include "words/waitcursor.h"
#include "words/wordset.h"

#include <QDialog>
#include <QImage>
#include <QPersistentModelIndex>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QAbstractItemView;
class QListView;

namespace kv {

class FinderHost;
class WordSetView;
class qlProgressBar;
class cFrame;

class frmChooseTilvex : public QDialog {
  Q_OBJECT
 public:
  enum class Outcome { Open, Cancelled, AllWords, MarkedWords };

  explicit frmChooseTilvex(FinderHost& host, QWidget* owner = nullptr);
  ~frmChooseTilvex() override;

  // The two states an opener puts the window in.
  void setCopyingState();
  void setStemGameState();
  Outcome outcome() const { return outcome_; }
  // The words handed over by "Alle Wörter" or the marked words' button.
  const QStringList& chosenWords() const { return chosen_; }
  // A search or a word pick is running.
  bool busy() const { return mode_.state() != finder::FinderMode::State::Idle; }
  finder::FinderMode& mode() { return mode_; }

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

  // --- handlers (button: 1 left, 2 right, 4 middle) ---
  void Form_Activate();
  void Check4_MouseDown(int button);  // "Wörter suchen"
  void Label6_Click();
  void Label8_Click();
  void Check12_MouseDown(int button);  // "Zufall" for the stems
  void Check13_MouseDown(int button);  // ... suffixes
  void Check14_MouseDown(int button);  // ... prefixes
  void Check5_MouseDown(int button);   // "Zufällige Wörter"
  void Check17_MouseDown(int button);  // add a stem (left) or load stem lists (right)
  void Check18_MouseDown(int button);  // add a prefix
  void Check19_MouseDown(int button);  // add a suffix
  void FillChooseTilvexList(const QString& path);
  bool Duplicate(const QString& word) const;
  // The right button opens the stem menu for the stem under the pointer; "Tilvex entfernen"
  // removes that stem.
  void List1_MouseDown(int button, const QPoint& globalPos);
  void mnuDelTilvex_Click();
  void List2_MouseDown(int button, const QPoint& globalPos);
  void List2_MouseUp();
  void Check21_MouseDown();  // "Löschen"
  void mnuSelectAll_Click();
  void mnuUnSelectAll_Click();
  void mnuSaveSelWords_Click();
  void mnuCopySelWords_Click();
  void Save_Result(const QStringList& words);
  void Check1_MouseDown(int button);  // all words to the copying exercise
  void Check3_MouseDown(int button);  // the marked words
  void Check2_Click();                // "Abbrechen"

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void buildLists(QListView* found);
  void buildMenus();
  // Tab's way through the window.
  void setKeyboardOrder();
  // A word-part list showing `set`, at `place` (pixels).
  WordSetView* list(const char* name, words::WordSet& set, quint32 back, quint32 fore, const QRect& place);
  void listPick(QAbstractItemView* view, const char* box);
  // The marked found words for the list menu's copy or save ("copy", "save"); none, after
  // telling the learner why, when there is nothing to take.
  QStringList markedForMenu(const QString& verb);
  void addWordPart(int button, words::WordSet& target, const QString& kind, const QString& listName,
                   const QString& prompt, const QString& title, const char* procedure);
  void loadStemLists();
  // Sets the controls from the mode's view, where they differ from the view shown last.
  void render(const finder::FinderView& view);
  // A count in Label3 or Label4, in letters narrow enough to show it whole.
  static void showCount(QLabel* label, const QString& count);
  void handOver(const QStringList& words, Outcome outcome);
  void unload(Outcome outcome);

  FinderHost& host_;
  finder::FinderMode mode_;
  finder::FinderView shown_;
  std::optional<words::WaitCursor> wait_;
  // The found words can run to hundreds of thousands: they are shown through a plain model.
  FoundWordsModel* model_ = nullptr;
  WordSetView *list1_ = nullptr, *listPrefix_ = nullptr, *listSuffix_ = nullptr;
  QListView* list2_ = nullptr;
  qlProgressBar* bar_ = nullptr;
  QLabel *label3_ = nullptr, *label4_ = nullptr, *label6_ = nullptr, *label7_ = nullptr, *label8_ = nullptr;
  QMenu *mnuChooseTilvex_ = nullptr, *mnuChooseWords_ = nullptr;
  QAction* mnuDelTilvex_ = nullptr;
  QPersistentModelIndex menuStem_;  // the stem the open stem menu was opened on
  std::unique_ptr<cFrame> frames_;
  QImage background_;
  Outcome outcome_ = Outcome::Open;
  QStringList chosen_;
};

}  // namespace kv
