#pragma once
// "Sarnol": the stem game window. The learner loads a text, selects the stem of a word and
// has it checked; found stems turn white on red and go into the list of found stems, wrong
// selections into the list of mistakes. Word sources fill its word list, a timed game turns
// found stems into points, a search marks every occurrence of a stem, and the text prints.
#include "stemgame/bestlist.h"
#include "stemgame/progresssink.h"
#include "stemgame/stemcheck.h"
#include "stemgame/stemgamehost.h"
#include "stemgame/stemmarking.h"
#include "words/wordset.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTextEdit>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QPrinter;

namespace kv {
class TimerComponent;
class WordSetView;
class clsTextBox;
class qlProgressBar;
class cFrame;
}  // namespace kv

namespace kv::stemgame {

class StemGame;
class cSplitter;

// The document box: reports mouse presses and releases to the window (its own context menu
// is off; the window opens its menu), and tells apart what the user does to the text (typing,
// pasting, dropping, dragging away) from what the program does to it.
class RtfEdit : public QTextEdit {
  Q_OBJECT
 public:
  explicit RtfEdit(QWidget* parent = nullptr);
  // True while the box handles the user's input: a change of the text now is the user's.
  bool handlingUserInput() const { return userInput_ > 0; }
 signals:
  void mouseDown(Qt::MouseButton button, const QPoint& globalPos);
  void mouseUp(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  class UserInput;
  int userInput_ = 0;
};

class FrmSarnol : public QDialog, public GeneratorView {
  Q_OBJECT
 public:
  // A window of `game`: its flags, options, best list and host, and the main window's word
  // material (the stem list asked for last, the dictionary, the learner's word list).
  explicit FrmSarnol(StemGame& game, QWidget* owner = nullptr);
  ~FrmSarnol() override;

  // --- lookups: the whole text equal to an entry, case ignored; "" is never found ---
  bool ChkForDuplicates(const QString& s) const;   // tilvexlist
  bool ChkForDuplicates2(const QString& s) const;  // UserFoundTilvexList
  bool ChkForDuplicates3(const QString& s) const;  // prefixlist
  bool ChkForDuplicates4(const QString& s) const;  // suffixlist
  bool ChkForDuplicates5(const QString& s) const;  // List1

  // --- the stem check and the marks ---
  // Checks the selection of the document as a stem; a found stem is marked in `colour`
  // (red; any other colour only clears the answer box).
  void HighLightSelection(quint32 colour, bool noLock);
  void cmdResetColors_Click();
  void Locate_and_Higlight(const QString& stem);
  // Several stems in one go: the text is read and folded once.
  void LocateStems(const QStringList& stems);

  // --- text and stem list ---
  void Command5_Click();
  void Command4_Click();
  void Init();
  void Init2(const QString& path);
  QString FileText(const QString& path);
  void GetWordsFromText(const QString& text, int wordLength);
  // Loads a text, rich-text or dictionary file into the document as the open command does.
  bool loadDocumentFile(const QString& path);
  // Puts a file's plain text into the box, cut to what the box lays out in a few seconds (the
  // learner is told when it is cut); the text counts as unchanged by the user.
  void showFileText(QString text, const QString& fileName);
  // Runs the open command's steps for a chosen file (after the dialog).
  void openChosenFile(const QString& path);
  // True when the user typed into the text or changed it since the program last set it.
  bool textChangedByUser() const { return textChangedByUser_; }
  // Whether the text may go: asks once (Ja / Nein) when the user typed or changed it.
  bool mayDiscardText();

  // --- word sources and lists ---
  void Command3_Click();
  void Command7_Click();
  void ShuffleAllWords();
  void Command11_Click();
  void Command12_Click();
  void Command13_Click();
  void Command14_Click();
  void Command15_Click();
  void Command1_Click();
  void Command2_Click();
  void Label9_Click();
  void Command8_Click();
  void mnuSearch_Click();
  void mnuCheckWord_Click();
  void mnuPrintRTF_Click();

  // --- the timed game ---
  void Command10_Click();
  void Command10_RightPress();
  void LocateGameTimer_Tick();
  bool gameRunning() const;
  TimerComponent* gameTimer() const { return timer_; }

  // --- options applied from the options window ---
  void setResultsPanelVisible(bool on);
  void applyToolTipSetting(int value);

  // --- parts ---
  QTextEdit* document() const { return rtf_; }
  const StemMarks& marks() const { return *marks_; }
  QTextEdit* response() const { return rtfResponse_; }
  words::WordSet& stemList() { return tilvexlist_; }
  words::WordSet& wordList() { return list1_; }
  words::WordSet& foundList() { return found_; }
  words::WordSet& falseList() { return false_; }
  WordSetView* wordListView() const { return list1View_; }
  WordSetView* stemListView() const { return tilvexView_; }
  cSplitter* splitter() const { return splitter_; }
  QMenu* documentMenu() const { return mnuRTF_; }
  QMenu* stemListMenu() const { return mnuTilvexList_; }
  qlProgressBar* fillProgress() const { return fillProgress_; }
  // True once the learner closed the window: running loops stop.
  bool closing() const { return closing_; }
  // Prints the document on `printer` as "Text drucken" does (tests print to a PDF file).
  bool printDocument(QPrinter& printer);

  // --- GeneratorView ---
  void setProgressVisible(bool on) override;
  void setProgressMax(int max) override;
  void setProgressValue(int value) override;
  void setProgressCaption(const QString& caption) override;
  void setStopVisible(bool on) override;
  bool abortRequested() const override;
  void clearAbort() override;
  int letterMixLength() const override;
  bool pumpIfPending() override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The window's progress bar and event pump for the long loops.
  class Progress : public ProgressSink {
   public:
    explicit Progress(FrmSarnol* w) : w_(w), alive_(w) {}
    void setMax(int v) override;
    void setValue(int v) override;
    int value() const override;
    void setVisible(bool on) override;
    bool pump() override;

   private:
    bool ok() const { return alive_ && !w_->closing_; }
    FrmSarnol* w_;
    QPointer<QDialog> alive_;
  };
  void build();
  void buildWordSources(cFrame& frames);
  void buildTextPanel();
  void buildResults();
  void Form_Load();
  void Form_Unload();
  void setCheckMode(bool automatic);
  void Check1_Click(bool pressed);
  void Check5_Click(bool pressed);
  void Check7_MouseDown();
  void layoutStemPanel();
  StemLookups lookups() const;
  StemCheckOptions checkOptions() const;
  void writeResponse(const std::vector<ResponsePiece>& pieces);
  void applyFound(const StemCheckResult& r);
  void refreshCounts();
  int pressedSource() const;
  std::optional<int> storedCount(const QString& key);
  bool alive() const { return !closing_; }
  void startGame();
  void endGame();
  void setGameControls(bool running);
  void setCaptionBusy(bool busy);

  StemGame& game_;
  QImage background_;
  // The lists.
  words::WordSet tilvexlist_{words::WordSet::Order::Sorted};
  words::WordSet prefixlist_{words::WordSet::Order::Sorted};
  words::WordSet suffixlist_{words::WordSet::Order::Sorted};
  words::WordSet found_{words::WordSet::Order::Sorted};
  words::WordSet false_{words::WordSet::Order::Sorted};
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
  QTextDocument* text_ = nullptr;    // the document RTF shows
  StemMarks* marks_ = nullptr;       // the stems marked in it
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
  TimerComponent* timer_ = nullptr;
  clsTextBox* textBox_ = nullptr;
  bool loaded_ = false;
  bool closing_ = false;
  bool textChangedByUser_ = false;
  QString stemListName_;
  QPoint dragStart_;
};

}  // namespace kv::stemgame
