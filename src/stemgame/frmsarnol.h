#pragma once
// "Sarnol": the stem game window. The learner loads a text, selects the stem of a word and
// has it checked; found stems turn white on red and go into the list of found stems, wrong
// selections into the list of mistakes. Word sources fill its word list, a timed game turns
// found stems into points, a search marks every occurrence of a stem, and the text prints.
#include "stemgame/bestlist.h"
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
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QPrinter;
namespace Ui {
class FrmSarnolLayout;
}

namespace kv {
class PrintJob;
class WordSetView;
class clsTextBox;
class qlProgressBar;
class cFrame;
}  // namespace kv

namespace kv::stemgame {

class StemGame;
class cSplitter;

class FrmSarnol : public QDialog {
  Q_OBJECT
 public:
  // A window of `game`: its flags, options, best list and host, and the main window's word
  // material (the stem list asked for last, the dictionary, the learner's word list).
  explicit FrmSarnol(StemGame& game, QWidget* owner = nullptr);
  ~FrmSarnol() override;

  // --- lookups: the whole text equal to an entry, case ignored; "" is never found ---
  bool ChkForDuplicates(const QString& s) const;  // tilvexlist
  bool isPrefixListed(const QString& s) const;    // prefixlist (ChkForDuplicates3)
  bool isSuffixListed(const QString& s) const;    // suffixlist (ChkForDuplicates4)

  // --- the stem check and the marks ---
  // Checks the selection of the document as a stem; a found stem is marked in `colour`
  // (red; any other colour only clears the answer box).
  void HighLightSelection(quint32 colour, bool noLock);
  void resetColours();  // "Alle Markierungen rückgängig" (cmdResetColors)
  void Locate_and_Higlight(const QString& stem);
  // Several stems in one go: the text is read and folded once.
  void LocateStems(const QStringList& stems);

  // --- text and stem list ---
  void chooseTextFile();  // "Text öffnen" (Command5)
  void clearText();       // "Löschen" (Command4)
  void Init();
  void Init2(const QString& path);
  QString FileText(const QString& path);
  // Replaces the text with its distinct words, one to a line; the split runs in steps with
  // the progress bar. The words are cut as a file's text is (showFileText): `fileName` names
  // the file they come from.
  void GetWordsFromText(const QString& text, int wordLength, const QString& fileName);
  // Loads a text, rich-text or dictionary file into the document as the open command does.
  bool loadDocumentFile(const QString& path);
  // Puts a file's plain text into the box, cut to what the box lays out in a few seconds (the
  // learner is told when it is cut; with `wholeLines` at the end of its last whole line); the
  // text counts as unchanged by the user.
  void showFileText(QString text, const QString& fileName, bool wholeLines = false);
  // Tells the learner that the text of `fileName` was cut, once for each file opened.
  void tellTooLong(const QString& fileName);
  // Tells the learner that the file chosen to open is not there.
  void tellNotFound(const QString& path);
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
  void selectRandomWords();    // "Zufällige Wörter auswählen" (Command7)
  void ShuffleAllWords();      // "Mischen" (Command9)
  void allWordsToText();       // "Alle Wörter --> Text" (Command11)
  void selectedWordsToText();  // "Ausgewählte Wörter --> Text" (Command12)
  void clearWordList();        // "Löschen" (Command13)
  void clearWordSelection();   // "Markierung rückgängig" (Command14)
  void clearKobrelWordList();  // "X" (Command15)
  void clearFoundList();       // "Alle entfernen" (Command1)
  void clearFalseList();       // "Alle entfernen" (Command2)
  void stopGeneration();       // the "X" of a generation (Label9)
  void searchStem();           // "Suche" (Command8)
  void searchSelectedStems();  // menu "Suche" (mnuSearch)
  void checkWord();            // menu "Wortkontrolle" (mnuCheckWord)
  void printText();            // menu "Text drucken" (mnuPrintRTF)

  // --- the timed game ---
  void startOrEndGame();  // Command10
  void showBestList();    // Command10's right button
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
  words::WordSet& wordList() { return list1_; }
  words::WordSet& foundList() { return mode_->foundList(); }
  words::WordSet& falseList() { return mode_->falseList(); }
  WordSetView* wordListView() const { return list1View_; }
  WordSetView* stemListView() const { return tilvexView_; }
  cSplitter* splitter() const { return splitter_; }
  QMenu* documentMenu() const { return mnuRTF_; }
  QMenu* stemListMenu() const { return mnuTilvexList_; }
  qlProgressBar* fillProgress() const { return fillProgress_; }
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
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void buildWordSources();
  void buildTextPanel();
  void buildResults();
  void Form_Load();
  void Form_Unload();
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
  std::unique_ptr<Ui::FrmSarnolLayout> ui_;
  QImage background_;
  // The lists.
  words::WordSet tilvexlist_{words::WordSet::Order::Sorted};
  words::WordSet prefixlist_{words::WordSet::Order::Sorted};
  words::WordSet suffixlist_{words::WordSet::Order::Sorted};
  words::WordSet list1_{words::WordSet::Order::FileOrder};
  // Controls.
  QWidget* picSplitMain_ = nullptr;
  QWidget* picture1_ = nullptr;
  QWidget* picture2_ = nullptr;
  QLabel* stemLabel_ = nullptr;
  WordSetView* tilvexView_ = nullptr;
  WordSetView* list1View_ = nullptr;
  WordSetView* foundView_ = nullptr;
  WordSetView* falseView_ = nullptr;
  RtfEdit* rtf_ = nullptr;
  QTextDocument* text_ = nullptr;  // the document RTF shows
  StemMarks* marks_ = nullptr;     // the stems marked in it
  QTextEdit* rtfResponse_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QLabel* image1_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label8_ = nullptr;
  QLabel* label9_ = nullptr;
  QLabel* label13_ = nullptr;
  QLabel* label14_ = nullptr;
  // Speaks the verdicts of the stem check to a screen reader.
  QWidget* verdictSpeaker_ = nullptr;
  QLabel* label16_ = nullptr;
  QPushButton* check1_ = nullptr;
  QPushButton* check3_ = nullptr;
  QPushButton* check4_ = nullptr;
  QPushButton* check5_ = nullptr;
  QPushButton* check7_ = nullptr;
  QCheckBox* check8_ = nullptr;
  QComboBox* cboWordLen_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command8_ = nullptr;
  QPushButton* command10_ = nullptr;
  QPushButton* cmdResetColors_ = nullptr;
  QRadioButton* optAuto_ = nullptr;
  QRadioButton* optManual_ = nullptr;
  QRadioButton* optFilltype_[6] = {};
  qlProgressBar* fillProgress_ = nullptr;
  QMenu* mnuRTF_ = nullptr;
  QMenu* mnuTilvexList_ = nullptr;
  cSplitter* splitter_ = nullptr;
  StemGameMode* mode_ = nullptr;
  TimedGame* timed_ = nullptr;
  PrintJob* printJob_ = nullptr;  // "Text drucken" once asked for
  bool busyShown_ = false;
  std::optional<std::vector<ResponsePiece>> answerShown_;  // what the answer box holds
  clsTextBox* textBox_ = nullptr;
  bool loaded_ = false;
  bool closing_ = false;
  bool textChangedByUser_ = false;
  bool toldTooLong_ = false;  // the file being opened was cut, and the learner was told
  QString stemListName_;
  QPoint dragStart_;
};

}  // namespace kv::stemgame
