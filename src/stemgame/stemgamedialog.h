#pragma once
// "Sarnol": the stem game window. The learner loads a text, selects the stem of a word and
// has it checked; found stems turn white on red and go into the list of found stems, wrong
// selections into the list of mistakes. Word sources fill its word list, a timed game turns
// found stems into points, a search marks every occurrence of a stem, and the text prints.
#include "stemgame/bestlist.h"
#include "stemgame/documents/textsources.h"
#include "stemgame/rtfedit.h"
#include "stemgame/stemcheck.h"
#include "stemgame/stemgamehost.h"
#include "stemgame/stemgamemode.h"
#include "stemgame/stemmarking.h"
#include "stemgame/timedgame.h"
#include "words/wordset.h"

#include <QDialog>
#include <QImage>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QPrinter;
namespace Ui {
class StemGameLayout;
}

namespace kv {
class PrintJob;
class WordSetView;
class InputFields;
class ProgressBar;
class RuntimeFrame;
}  // namespace kv

namespace kv::stemgame {

class StemGame;
class PanelSplitter;

// The window's controls as its code, a test or a tool reaches them, each bound once as the
// window is built and held only here; the object name each keeps stands beside it.
struct StemGameControls {
  QWidget* stemPanel = nullptr;                 // Picture1
  QWidget* resultsPanel = nullptr;              // Picture2
  WordSetView* wordListView = nullptr;          // List1
  QLineEdit* lastStemBox = nullptr;             // Text1: the stem of the last check
  QLineEdit* pickCountBox = nullptr;            // Text3
  QLineEdit* puzzleLengthBox = nullptr;         // Text4
  QLabel* smiley = nullptr;                     // Image1
  QLabel* foundCountLabel = nullptr;            // Label3
  QLabel* pointsLabel = nullptr;                // Label8
  QLabel* stopGenerationX = nullptr;            // Label9
  QLabel* pointsCaption = nullptr;              // Label13
  QLabel* falseCountLabel = nullptr;            // Label14
  QLabel* dictionarySourceLabel = nullptr;      // Label16
  QPushButton* insertButton = nullptr;          // Command3
  QPushButton* clearKobrelButton = nullptr;     // Command15
  QPushButton* shuffleButton = nullptr;         // Command9
  QPushButton* clearWordListButton = nullptr;   // Command13
  QPushButton* randomWordsButton = nullptr;     // Command7
  QPushButton* clearSelectionButton = nullptr;  // Command14
  QPushButton* selectedToTextButton = nullptr;  // Command12
  QPushButton* allToTextButton = nullptr;       // Command11
  QPushButton* openTextButton = nullptr;        // Command5
  QPushButton* optionsButton = nullptr;         // Command16
  QPushButton* clearFoundButton = nullptr;      // Command1
  QPushButton* clearFalseButton = nullptr;      // Command2
  QPushButton* cancelButton = nullptr;          // Command6
  QPushButton* showStemListButton = nullptr;    // Check1
  QPushButton* showFoundButton = nullptr;       // Check3
  QPushButton* showFalseButton = nullptr;       // Check4
  QPushButton* longListsButton = nullptr;       // Check5
  QPushButton* checkStemButton = nullptr;       // Check7
  QCheckBox* splitIntoWordsBox = nullptr;       // Check8
  QPushButton* clearTextButton = nullptr;       // Command4
  QPushButton* searchButton = nullptr;          // Command8
  QPushButton* gameButton = nullptr;            // Command10
  QRadioButton* sourceOptions[6] = {};          // OptFilltype(0..5)
};

class StemGameDialog : public QDialog {  // FrmSarnol
  Q_OBJECT
 public:
  // The controls, as bound when the window was built.
  const StemGameControls& controls() const { return c_; }
  // A window of `game`: its flags, options, best list and host, and the main window's word
  // material (the stem list asked for last, the dictionary, the learner's word list).
  explicit StemGameDialog(StemGame& game, QWidget* owner = nullptr);
  ~StemGameDialog() override;

  // --- lookups: the whole text equal to an entry, case ignored; "" is never found ---
  bool ChkForDuplicates(const QString& s) const;  // tilvexlist
  bool isPrefixListed(const QString& s) const;    // prefixlist (ChkForDuplicates3)
  bool isSuffixListed(const QString& s) const;    // suffixlist (ChkForDuplicates4)

  // --- the stem check and the marks ---
  // Checks the selection of the document as a stem; a found stem is marked in `colour`
  // (red; any other colour only clears the answer box).
  void HighLightSelection(quint32 colour, bool noLock);
  void Locate_and_Higlight(const QString& stem);
  // Several stems in one go: the text is read and folded once.
  void LocateStems(const QStringList& stems);

  // --- text and stem list ---
  // Reads the stem list asked for last (the main window's), its name the dictionary
  // source's tip.
  void loadChosenStemList();               // Init
  void loadStemList(const QString& path);  // Init2
  // The text of a web page file (its `bytes`, a UTF-16 text's marked), or of the page a web
  // archive holds; nullopt when an archive holds none (the learner is told). A file not found gives "" (the learner is
  // told). `rules` receives the rules its markup is read by. A page file's bytes are read in the conversion's steps,
  // and a page written as XML is made there: `decoding` or `xml` receives it, and the text is "".
  std::optional<QString> FileText(const QString& path, QByteArray bytes, TextKind kind, PageRules* rules,
                                  std::unique_ptr<XmlPage>* xml, std::unique_ptr<PageDecoding>* decoding);
  // Replaces the text with its distinct words, one to a line; the split runs in steps with
  // the progress bar. The words are cut as a file's text is (showFileText): `fileName` names
  // the file they come from.
  void GetWordsFromText(const QString& text, int wordLength, const QString& fileName);
  // A page file's bytes (`size` of them on disk; none where it is not there) converted and
  // shown, after the step that read them.
  void convertPageFile(const QString& path, const QString& name, TextKind kind, QByteArray bytes, qint64 size);
  // Loads a text, rich-text or dictionary file into the document as the open command does;
  // `loaded` runs once its text shows (a plain or rich text is read in steps with the progress
  // bar), never for a file refused nor when other work or the window's close stops the reading.
  void loadDocumentFile(const QString& path, std::function<void()> loaded);
  // Puts a file's plain text into the box, cut to what the box lays out in a few seconds (the
  // learner is told when it is cut; with `wholeLines` at the end of its last whole line); the
  // text counts as unchanged by the user. `measured`: that length, where it is measured already.
  void showFileText(QString text, const QString& fileName, bool wholeLines = false,
                    std::optional<qsizetype> measured = std::nullopt);
  // The same once the length is measured in steps, then `then`.
  void showMeasured(const QString& text, const QString& fileName, std::function<void()> then);
  // Tells the learner that the text of `fileName` was cut, once for each file opened.
  void tellTooLong(const QString& fileName);
  // Tells the learner that the file chosen to open is not there.
  void tellNotFound(const QString& path);
  void tellUnreadable(const QString& path);
  // Runs the open command's steps for a chosen file (after the dialog). A web page is
  // converted in steps: its text shows when the conversion is done.
  void openChosenFile(const QString& path);
  // True when the user typed into the text or changed it since the program last set it.
  bool textChangedByUser() const { return textChangedByUser_; }
  // Whether the text may go: asks once (Ja / Nein) when the user typed or changed it.
  bool mayDiscardText();

  // --- word sources and lists ---
  // "Einfügen" (Command3): the words of the chosen source into the word list. The word
  // finder's hand-over runs it too.
  void insertWords();
  void allWordsToText();       // "Alle Wörter --> Text" (Command11)
  void searchSelectedStems();  // menu "Suche" (mnuSearch)
  void checkWord();            // menu "Wortkontrolle" (mnuCheckWord)
  void printText();            // menu "Text drucken" (mnuPrintRTF)

  // --- the timed game ---
  const TimedGame& timedGame() const { return *timed_; }
  const StemGameMode& mode() const { return *mode_; }
  bool gameRunning() const;

  // --- options applied from the options window ---
  void setResultsPanelVisible(bool on);
  void applyToolTipSetting(int value);

  // --- parts ---
  QTextEdit* document() const { return rtf_; }
  const StemMarks& marks() const { return *marks_; }
  QTextEdit* response() const { return rtfResponse_; }
  words::WordSet& stemList() { return tilvexlist_; }
  words::WordSet& wordList() { return wordList_; }
  words::WordSet& foundList() { return mode_->foundList(); }
  words::WordSet& falseList() { return mode_->falseList(); }
  WordSetView* wordListView() const { return c_.wordListView; }
  WordSetView* stemListView() const { return tilvexView_; }
  PanelSplitter* splitter() const { return splitter_; }
  QMenu* documentMenu() const { return documentMenu_; }
  QMenu* stemListMenu() const { return stemListMenu_; }
  ProgressBar* fillProgress() const { return fillProgress_; }
  // True once the learner closed the window: running loops stop.
  bool closing() const { return closing_; }
  // Prints the document on `printer` as "Text drucken" does, at once (tests print to a PDF
  // file).
  bool printDocument(QPrinter& printer);
  // The print "Text drucken" started; null before the first.
  const PrintJob* printJob() const { return printJob_; }

  // The program ends without asking: a text the user changed goes into a file of its own.
  void keepChangedText();

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void build();
  // Gives the controls of the form their typed members.
  void bindControls();
  // Hands the events `watched` gets to `handle` first; it returns true for those it takes.
  void watch(QObject* watched, std::function<bool(QEvent*)> handle);
  // What the presses of the buttons do (each button's name in a comment).
  void chooseTextFile();       // "Text öffnen" (Command5)
  void clearText();            // "Löschen" (Command4)
  void resetColours();         // "Alle Markierungen rückgängig" (cmdResetColors)
  void selectRandomWords();    // "Zufällige Wörter auswählen" (Command7)
  void ShuffleAllWords();      // "Mischen" (Command9)
  void selectedWordsToText();  // "Ausgewählte Wörter --> Text" (Command12)
  void clearWordList();        // "Löschen" (Command13)
  void clearWordSelection();   // "Markierung rückgängig" (Command14)
  void clearKobrelWordList();  // "X" (Command15)
  void clearFoundList();       // "Alle entfernen" (Command1)
  void clearFalseList();       // "Alle entfernen" (Command2)
  void stopGeneration();       // the "X" of a generation (Label9)
  void searchStem();           // "Suche" (Command8)
  void startOrEndGame();       // Command10
  void showBestList();         // Command10's right button
  // The window built, part by part: its look, the word sources on the left, the text in the
  // middle (its stem list, box, buttons and menus) and the results on the right.
  void buildLook();
  void buildWordSources();
  void buildTextPanel();
  void buildStemList();
  void buildTextBox();
  void buildTextButtons();
  void buildMenus();
  void buildResults();
  void load();    // Form_Load
  void unload();  // Form_Unload
  void setCheckMode(bool automatic);
  void showStemList(bool pressed);         // Check1
  void showLongResultLists(bool pressed);  // Check5
  void checkSelectionPressed();            // Check7 pressed
  void layoutStemPanel();
  // The text box's menu ("Test"), not during a game, and the stem list's ("Test2"), not for an
  // empty list, at the given place.
  void showDocumentMenu(const QPoint& at);
  void showStemListMenu(const QPoint& at);
  // A key typed in the text box: its menu keys, Return ending a selection in the game; true
  // when the key was taken.
  bool documentKey(QKeyEvent* e);
  // The text box's keys, focus and read-only change; true when the event was taken.
  bool documentEvent(QEvent* e);
  // The splitter's container: its size and the drags of the bar.
  bool splitterEvent(QEvent* e);
  // A word dragged from the word list into the text; true once it was dropped.
  bool dragWord(QEvent* e);
  StemLookups lookups() const;
  StemCheckOptions checkOptions() const;
  int pressedSource() const;
  std::optional<int> storedCount(const QString& key);
  // Text3: how many words "Zufallsauswahl" picks, from the list's length.
  void showSuggestedCount();
  // The window as the modes say: the long work's progress, the stem checks' results, the
  // timed game's controls.
  void render(const StemGameView& view);
  void render(const StemCheckView& view);
  void render(const TimedGameView& view);
  // What follows a text put into the box from the file `fileName`: its split into words when
  // asked for.
  void textLoaded(const QString& fileName);
  // The timed game ended because its time was over: the points go to the best-list check.
  void scoreGame();
  // The copy of the document to print, `printer` set up for it.
  std::unique_ptr<QTextDocument> copyToPrint(QPrinter& printer);

  StemGame& game_;
  std::unique_ptr<Ui::StemGameLayout> ui_;
  QImage background_;
  // The lists.
  words::WordSet tilvexlist_{words::WordSet::Order::Sorted};
  words::WordSet prefixlist_{words::WordSet::Order::Sorted};
  words::WordSet suffixlist_{words::WordSet::Order::Sorted};
  words::WordSet wordList_{words::WordSet::Order::FileOrder};
  // Controls: most in their typed set, the others below (the form's name of each in a comment).
  StemGameControls c_;
  QWidget* splitPanel_ = nullptr;  // picSplitMain
  QLabel* stemLabel_ = nullptr;    // LblWortstamm
  WordSetView* tilvexView_ = nullptr;
  WordSetView* foundView_ = nullptr;  // UserFoundTilvexList
  WordSetView* falseView_ = nullptr;  // UserFalseTilvexList
  RtfEdit* rtf_ = nullptr;
  QTextDocument* text_ = nullptr;  // the document RTF shows
  StemMarks* marks_ = nullptr;     // the stems marked in it
  QTextEdit* rtfResponse_ = nullptr;
  // Speaks the verdicts of the stem check to a screen reader.
  QWidget* verdictSpeaker_ = nullptr;
  QComboBox* wordLengthBox_ = nullptr;         // cboWordLen
  QPushButton* resetColoursButton_ = nullptr;  // cmdResetColors
  QRadioButton* autoOption_ = nullptr;         // optAuto
  QRadioButton* manualOption_ = nullptr;       // optManual
  QLabel* realWordsLabel_ = nullptr;           // LblFilltype(5)
  ProgressBar* fillProgress_ = nullptr;
  QMenu* documentMenu_ = nullptr;  // mnuRTF
  QMenu* stemListMenu_ = nullptr;  // mnuTilvexList
  PanelSplitter* splitter_ = nullptr;
  StemGameMode* mode_ = nullptr;
  TimedGame* timed_ = nullptr;
  PrintJob* printJob_ = nullptr;  // "Text drucken" once asked for
  bool busyShown_ = false;
  std::optional<std::vector<ResponsePiece>> answerShown_;  // what the answer box holds
  InputFields* textBox_ = nullptr;
  bool loaded_ = false;
  bool closing_ = false;
  bool textChangedByUser_ = false;
  bool toldTooLong_ = false;  // the file being opened was cut, and the learner was told
  QString stemListName_;
  QPoint dragStart_;
  // The filters `watch` installed; they go first, before the controls they watch.
  std::vector<std::unique_ptr<QObject>> watchers_;
};

}  // namespace kv::stemgame
