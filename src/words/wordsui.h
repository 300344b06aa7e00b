#pragma once
// The word check and the word lists on the main window: the word box and its buttons, the
// word check, the word list with its menus, the stem-list and dictionary buttons, the
// dictionary view and the vowel buttons. The main window's wiring hands it the controls it
// takes over (WordsControls). A button's handler (named after it, with the mouse button: 1
// left, 2 right) calls the same named operation as the main menu's row and the neighbours that
// need it. What the word box does with a word is the model's (words::checkSteps and the
// neighbours in wordcheck.h: notice, filing, the box cleared or selected, as values); this
// carries the steps out. The word check's notice is a mode of its own (words::WordCheckMode);
// this renders its view. The rest of the window reaches it through its port (WordBoxPort).
#include "words/dropper.h"
#include "words/vowelsoundsdialog.h"
#include "words/wordboxport.h"
#include "words/wordcheck.h"
#include "words/wordcheckmode.h"
#include "words/wordsetview.h"
#include "words/wordsports.h"
#include "words/wordsstate.h"
#include "words/wordstoolbarview.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QWidget;

namespace kv {

struct CanvasState;
struct CommandRow;

class WordCheckNotice;

// The main window's controls the words take over, handed over by the window that bound them;
// any of them may be missing (null). Each has the name the window's own controls give it
// (mainwindow/mainwindow.h), with the object name beside.
struct WordsControls {
  QPointer<Dropper> wordBox;                   // Dropper1
  QPointer<QLineEdit> searchBox;               // Text2, the box above the dictionary view
  QPointer<QAbstractButton> checkButton;       // Command2
  QPointer<QAbstractButton> dictionaryButton;  // Command3
  QPointer<QAbstractButton> wordListButton;    // Command4
  QPointer<QAbstractButton> clearButton;       // Command5
  QPointer<QAbstractButton> stemButton;        // Check2
  QPointer<QLabel> stemListName;               // Label3: the number of stem lists loaded, the list's name as tip
  QPointer<QAbstractButton> vowelBoxes[2];     // ChkVokal(0) "K", ChkVokal(1) "L"
  QPointer<QWidget> toolBar;                   // Picture1
  QPointer<QWidget> tipOverlay;                // PicAlpha
  QPointer<QWidget> strip;                     // MsgScroller
  // The list controls, by the name of the word set each shows ("LexiconList" ...).
  std::map<QString, QPointer<QWidget>> lists;
};

class WordsUi : public QObject, public WordBoxPort {
  Q_OBJECT
 public:
  // Takes over the presses of `controls`, which belong to `mainWindow`, and works on `words`
  // and on the tiles of `board` (a drop, a refill, the notice holding the canvas off); both
  // must outlive it.
  WordsUi(QWidget* mainWindow, WordsState& words, CanvasState& board, const WordsControls& controls);
  ~WordsUi() override;

  // Hands the word check its host and neighbours; a null entry keeps the one held (at first
  // the stand-in).
  void handPorts(const WordsPorts& ports);

  // --- word box (Dropper1) ---
  // A tile dropped on the word box (Dropper1_DragDrop): the word box gets `proxyCaption`,
  // the drag proxy's caption, added to its text. Only the drag proxy brings a tile.
  void dropTileText(const QString& proxyCaption, bool fromProxy = true) override;
  // A tile carried over the word box (Dropper1_DragOver): state 0 entering lights the box
  // when the drag proxy carries it, 1 leaving puts the light out, 2 moving over keeps it.
  void acceptTileDrag(bool fromProxy, int state) override;
  // The word box given the focus; whether it is on and shown is the tool bar's.
  void focusWordBox() override;

  // --- word check ---
  // Checks the word in the word box (the check button's left press, Enter, "Wortkontrolle").
  void checkTypedWord();

  // --- word list ---
  // Shows the word list, or hides it (left press on its button, "Wörterliste / Zeigen", its
  // menu's "Schließen").
  void toggleWordList();  // Show_Result
  // Saves the word list to a file the learner picks (right press, "Wörterliste / Speichern").
  void saveWordList();             // Save_Result
  void copyWordListToClipboard();  // CorrectWordsToClip
  // The word list's menu entries (mnuTest, and mnuTest2 over an empty list).
  void editSelectedWord();    // mnuEditWord
  void deleteSelectedWord();  // mnuDeleteWord
  void deleteAllWords();      // mnuDeleteAllWords
  void moveWordUp();          // mnuMoveUp
  void moveWordDown();        // mnuMoveDown
  void addWord();             // mnuAddWord
  void addWordToEmptyList();  // mnuAddWord2
  void closeWordList();       // mnuCloseTheList
  // Main menu "Wörterliste / Bearbeiten": shows the list and opens its menu at its corner.
  void EditWordList();

  // --- stem lists and the dictionary view ---
  // The stem button's right press, which the menu row "Tilvex-Liste(n) auswählen" runs too:
  // other stem lists chosen from files and laid.
  void chooseStemLists() override;
  // The dictionary view, shown or hidden (left press on its button, "Wörterbuch / Zeigen",
  // its menu's "Schließen"; a neighbour that needs the window clear hides it).
  void toggleDictionaryView();
  void showDictionaryView(bool shown) override;
  // Loads the dictionaries the learner picks (right press, "Wörterbuch / Laden").
  void loadDictionaries();
  // The dictionary view's menu entries (mnuLex).
  void showDictionaryTip();      // mnuShowTip
  void addSelectedToWordList();  // mnuAddToRetypeList
  void clearWordList();          // mnuClearRetypeList

  // --- vowel mode ---
  // The modes and the word list follow the vowel boxes (their value change, and a game that
  // sets them).
  void applyVowelBoxes() override;
  // Lays the stems of both vowel lists for the exercise of box `index` (0 short, 1 long),
  // which is set (a right press on it, a game with it set).
  void prepareVowelExercise(int index) override;
  void RestoreAfterVokal();
  // Sets a vowel box's value from code (its value change runs applyVowelBoxes).
  void setVowelBox(int index, bool set) override;  // setChkVokal
  bool vowelBoxSet(int index) const override;      // chkVokal
  // Main menu "Kurzvokale" (0) and "Langvokale" (1): sets that box alone, prepares the
  // exercise and starts the vowel game. Nothing while a game runs.
  void StartVowelGame(int index);

  // The controls (null when the main window has none of that name).
  Dropper* wordBox() const override { return wordBox_; }                // Dropper1
  WordSetView* dictionaryView() const { return dictionaryView_; }       // LexiconList
  WordSetView* wordListView() const override { return wordListView_; }  // CorrectWordList
  QLineEdit* searchBox() const { return searchBox_; }                   // Text2
  QMenu* wordListMenu() const { return wordListMenu_; }                 // mnuTest
  QMenu* emptyListMenu() const { return emptyListMenu_; }               // mnuTest2
  QMenu* dictionaryMenu() const { return dictionaryMenu_; }             // mnuLex
  QWidget* mainWindow() const { return main_; }
  const WordsControls& controls() const { return controls_; }

  // The last verdict handed to the notice window, as passed.
  struct Notice {
    QString title, line1, word, line2;
    int seconds = 0, soundId = 0;
    bool wordBold = false, showSmiley = false;
  };
  const Notice& lastNotice() const { return lastNotice_; }
  int noticeCount() const { return checkMode_->view().noticeNumber; }
  // The notice window the verdicts show in, made over the main window on first use.
  WordCheckNotice* noticeWindow();
  // The word check's notice: its state and view.
  const words::WordCheckMode& checkMode() const { return *checkMode_; }
  // The notice window if one was made (null before the first verdict).
  WordCheckNotice* existingNotice() const;
  // The window "Vokale anhören" while it is open (null when it never opened or is closed).
  VowelSoundsDialog* vowelSoundWindow() const { return vowelSounds_; }

 signals:
  // The dictionary view showed or went, or the stem button's load began or ended: the tool
  // bar follows.
  void toolBarViewChanged(const kv::WordsToolBarView& view);

 private:
  void attach();
  // What a press on each of the controls does: `button` 1 left, 2 right.
  void checkOnEnter();                          // Dropper1_EnterPress
  void checkButtonPressed(int button);          // Command2_MouseDown
  void clearButtonPressed(int button);          // Command5_MouseDown
  void wordListButtonPressed(int button);       // Command4_MouseDown
  void dictionaryButtonPressed(int button);     // Command3_MouseDown
  void stemButtonPressed(int button);           // Check2_MouseDown
  void vowelBoxPressed(int index, int button);  // ChkVokal_MouseDown
  // A vowel box's press has done its work: a learner's list it emptied is said.
  void vowelBoxPressSettled();
  void wordListPressed(int button, const QPoint& globalPos);        // CorrectWordList_MouseDown
  void dictionaryViewPressed(int button, const QPoint& globalPos);  // LexiconList_MouseDown
  void findTypedInDictionary();                                     // Text2_Change
  WordSetView* adoptList(const QString& name, words::WordSet& set);
  void buildMenus();
  void setVowelModesFromBoxes();
  void checkWord();
  // Carries out the model's steps on `word` checked with decision `d`; a failing sound is
  // logged with `failureTail`.
  void runSteps(const words::BoxSteps& steps, const QString& word, const words::CheckDecision& d,
                const QString& failureTail);
  // The check button's right press: the dictionary view opened on the typed word.
  void searchTypedWord();
  void notice(const words::NoticeText& text);
  // A vowel check answered by a sound alone: a reader hears the verdict the notice would
  // show, and during a game the count of right words.
  void speakVowelVerdict(const words::CheckDecision& d, const QString& word);
  // Sets the window from the word check's view: the notice, and the buttons it holds off.
  void render(const words::WordCheckView& view);
  void selectWordIfFocused();
  void fileToGame(const QString& word, const words::CheckDecision& d, bool extraTrace);
  void placeAboveToolBar(QWidget* list);
  WordsHost& host() const { return ports_.hostOrNone(); }
  CopyingPort& copying() const { return ports_.copyingOrNone(); }
  GamePort& games() const { return ports_.gamesOrNone(); }
  TipsPort& tips() const { return ports_.tipsOrNone(); }
  void refill(bool vowels);
  QStringList chooseFiles(const QString& title, const QString& folder, const QString& filter);
  bool lexiconShown() const;
  void closeDictionaryView();
  // Shows the dictionary view (its search box holding `search` when given; the word box
  // emptied), or hides it: true when it shows. The word-list button follows
  // `wordListButtonOn`; the caller closes a hidden view as it needs.
  bool flipDictionaryView(bool wordListButtonOn, const std::optional<QString>& search);
  bool correctShown() const;
  void addOrEditWord(bool edit, bool fromEmptyMenu);

  WordsState& words_;
  CanvasState& board_;
  WordsPorts ports_;
  QPointer<QWidget> main_;
  WordsControls controls_;
  QPointer<Dropper> wordBox_;
  QPointer<QLineEdit> searchBox_;
  QPointer<WordSetView> dictionaryView_, wordListView_;
  QPointer<QAbstractButton> vowelBoxes_[2];
  // The learner's words when a vowel box was last pressed.
  int wordsAtVowelPress_ = 0;
  QMenu* wordListMenu_ = nullptr;
  QMenu* emptyListMenu_ = nullptr;
  QMenu* dictionaryMenu_ = nullptr;
  Notice lastNotice_;
  QPointer<WordCheckNotice> noticeWindow_;
  QPointer<QWidget> verdictSpeaker_;
  QPointer<QWidget> searchSpeaker_;  // the entry a search in the dictionary view found
  QPointer<VowelSoundsDialog> vowelSounds_;
  bool togglingView_ = false;
  // What the tool bar was last told.
  WordsToolBarView toolBarView_;
  void tellToolBar() {
    toolBarView_.dictionaryShown = lexiconShown();
    emit toolBarViewChanged(toolBarView_);
  }
  words::WordCheckMode* checkMode_;
  words::WordCheckView rendered_;
};

// The word set names of the window's lists ("LexiconList", "CorrectWordList" ...).
const std::vector<QString>& wordListNames();
// The word check's main-menu entries (dictionary, word list, word check, vowel games): their
// rows, each running an operation of `ui` (nothing once it is gone), and filing them on `board`.
std::vector<CommandRow> wordsCommandRows(QPointer<WordsUi> ui);
void registerWordsCommands(CanvasState& board, WordsUi& ui);
// The factory of the window's word lists: a list control named after its word set
// ("LexiconList", "CorrectWordList" ...) that shows that set of `words`.
QListView* makeWordList(WordsState& words, const QString& name, QWidget* parent);

}  // namespace kv
