#pragma once
// The main window: canvas, tool bar, word box. It builds the subsystems' controls through their
// factories and wires the subsystems when it loads (see mainwindow/wiring.h); the window itself
// runs the start-up,
// the life-cycle events, the small tool-bar commands and the shut-down.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "core/applysettings.h"
#include "platform/timercomponent.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QProgressBar;

namespace kv {

class CanvasView;
class Dropper;
class MsgScroller;
class PicAlpha;
class ToolBarPanel;
class MainWindow;
struct CanvasState;
struct CoreState;
struct WordsState;
struct CommandRow;
struct Ports;

// Where the options' applied values go: the window's controls, the placers, and the ports of
// the games and the copying exercise on the wiring board.
class WindowSettingsTargets : public SettingsTargets {
 public:
  explicit WindowSettingsTargets(MainWindow* w) : w_(w) {}
  void setScrollerAllowPan(bool on) override;
  void setScrollerToolTip(const QString& tip) override;
  void setScrollerSpeed(int pixels) override;
  bool setCanvasBackground(const QString& path) override;
  void setTileCount(const QString& text) override;
  void setLevelButton(int index) override;
  void setMaxPlaceTries(qint32 tries) override;

 private:
  MainWindow* w_;
};

// The board and the word material a main window works on (its own, or ones it is handed),
// the start's state its load reads (likewise), and the wiring board its subsystems meet on
// (always its own).
// The window's children and hosts keep references to them, so they must outlive the
// QMainWindow part, whose destructor deletes the children: MainWindow holds this as a virtual
// base, which is built before and destroyed after every other base.
class WindowMaterial {
 protected:
  WindowMaterial();
  WindowMaterial(CanvasState& board, WordsState& words);
  ~WindowMaterial();
  WindowMaterial(const WindowMaterial&) = delete;
  WindowMaterial& operator=(const WindowMaterial&) = delete;

  CanvasState& heldBoard() const { return *board_; }
  WordsState& heldWords() const { return *words_; }
  Ports& heldPorts() const { return *ports_; }
  CoreState& heldStart() const { return *start_; }
  void holdStart(CoreState& start) { start_ = &start; }

 private:
  std::unique_ptr<Ports> ports_;
  std::unique_ptr<CanvasState> ownBoard_;
  std::unique_ptr<WordsState> ownWords_;
  std::unique_ptr<CoreState> ownStart_;
  CanvasState* board_;
  WordsState* words_;
  CoreState* start_;
};

// The main window's controls the wirings work with, each bound once as the window is built,
// so that a renamed control fails to compile instead of going quiet. The object name each
// keeps stands beside it; a family's index is its number in the name.
struct MainWindowControls {
  CanvasView* canvas = nullptr;          // picCanvas
  PicAlpha* tipOverlay = nullptr;        // PicAlpha
  QLabel* printPicture = nullptr;        // Picture4
  MsgScroller* strip = nullptr;          // MsgScroller
  QListView* sourceLists[3] = {};        // TilvexList, PrefixList, SuffixList
  QListView* correctWordList = nullptr;  // CorrectWordList
  QListView* dictionaryList = nullptr;   // LexiconList
  QLineEdit* wordHint = nullptr;         // TxtWordHint
  QLineEdit* hiddenText = nullptr;       // HiddenText
  QWidget* welcomeNote = nullptr;        // txtWelcomeMsg
  // Every word list, by the name of the word set it shows (also its object name): the three
  // above, the dictionary's and the word list's among them.
  std::map<QString, QListView*> wordLists;
  // The tool bar's.
  QWidget* toolBar = nullptr;                   // Picture1
  Dropper* wordBox = nullptr;                   // Dropper1
  QAbstractButton* dragModes[2] = {};           // Option1(0), Option1(1)
  QAbstractButton* levels[3] = {};              // Option2(0..2)
  QAbstractButton* kinds[4] = {};               // OptType(0..3)
  QAbstractButton* vowelBoxes[2] = {};          // ChkVokal(0), ChkVokal(1)
  QAbstractButton* gameButton = nullptr;        // Check3
  QAbstractButton* copyButton = nullptr;        // Check4
  QAbstractButton* helpButton = nullptr;        // Command1
  QAbstractButton* optionsButton = nullptr;     // Command6
  QCheckBox* allStems = nullptr;                // Check1
  QLineEdit* tileCount = nullptr;               // Text1
  QProgressBar* progress = nullptr;             // GameProgress
  QLabel* tipPicture = nullptr;                 // Image1
  QLabel* stemListName = nullptr;               // Label3
  QLabel* aboutLabel = nullptr;                 // Label2
  QLabel* cancelLabel = nullptr;                // Label4
  QLabel* collectedCount = nullptr;             // Label1
  QLineEdit* searchBox = nullptr;               // Text2
  QAbstractButton* checkButton = nullptr;       // Command2
  QAbstractButton* clearButton = nullptr;       // Command5
  QAbstractButton* dictionaryButton = nullptr;  // Command3
  QAbstractButton* wordListButton = nullptr;    // Command4
  QAbstractButton* stemButton = nullptr;        // Check2
  QLabel* allStemsLabel = nullptr;              // Label6
  QWidget* vowelPanel = nullptr;                // Picture3
};

class MainWindow : public QMainWindow, private virtual WindowMaterial {  // frmMain
  Q_OBJECT
 public:
  // A window with a board and a word material of its own.
  explicit MainWindow(QWidget* parent = nullptr);
  // A window on `board` and `words`, which must outlive it (tests and benchmarks that look
  // at them besides the window).
  MainWindow(CanvasState& board, WordsState& words, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The window's initialisation: loads the word material, fills the canvas, builds the menus.
  // The window stays hidden until shown. When a word file is missing the program ends inside
  // (programExit(), platform/programexit.h) and loadEnded() tells so.
  void prepare();  // Form_Load
  bool loadEnded() const { return loadEnded_; }
  // Lays the word material and the first tiles; part of the load.
  void layWordMaterial(int n);  // ProgInit

  // What the window does as it is activated and resized (also reachable from tests without a
  // window system).
  void activate();  // Form_Activate
  // Lays the controls out for the window's present size.
  void layOut();  // Form_Resize
  // Files dropped on the window: a picture becomes the canvas's background, sessions open.
  void takeDroppedFiles(const QStringList& files);  // Form_OLEDragDrop
  // The two steps of the window's end: the other windows go, then the window's own state.
  void closeOtherWindows();  // Form_QueryUnload
  void unload();             // Form_Unload
  void closeWelcomeNote();   // txtWelcomeMsg_Click

  // What the window's keys, its menu rows and its buttons do. F1, Command1 and "Inhalt":
  // the help; Esc (the window's key): a running copying exercise asks what it stops; the
  // context-menu key on the canvas (picCanvas_KeyDown): the main menu; Label2 and "Über":
  // the about box.
  void openHelp();
  void openHelpFromKey();
  void stopCopyingOnEsc();
  // Esc outside the word box also closes the welcome note and the spelling tip, which a
  // click closes.
  void closeNotesOnEsc();
  void showMainMenuOverCanvas();
  void showAbout();

  // Tool-bar and window commands.
  // Whether the stem game or the word finder is open (loaded: shown or hidden), and with
  // them the memory game.
  static bool StemGameOrFinderIsLoaded();
  static bool StemGameFinderOrMemoryIsLoaded();  // MemSarnolOrChooseIsLoaded

  // The controls the wirings work with, bound as the window was built.
  const MainWindowControls& controls() const { return controls_; }
  // Those of `w`, none (all null) when there is no window (a host outliving its window).
  static const MainWindowControls& controlsOf(const MainWindow* w);
  // A control by its object name ("picCanvas", "OptType(2)" ...), for tests and tools that
  // look a window over.
  QWidget* control(const QString& name) const;
  template <class T>
  T* control(const QString& name) const {
    return qobject_cast<T*>(control(name));
  }

  QWidget* picCanvas() const { return canvasWidget_; }

  // The data the subsystems share, handed to each through its host: the board (tiles, undo
  // ring, kind counters and filter, drag and input flags) and the word material (the word
  // sets, their files and the vowel modes).
  CanvasState& board() const { return heldBoard(); }
  WordsState& wordMaterial() const { return heldWords(); }
  // The subsystems' ports the wiring connects (mainwindow/wiring.h). A test puts its scripted
  // neighbours here between building the window and loading it.
  Ports& ports() const { return heldPorts(); }
  QWidget* toolBar() const;

  // The one-shot tip timers (the spelling tip's is null once released at close).
  TimerComponent* TipTimer() const { return tipTimer_; }
  TimerComponent* VokalTipTimer() const { return vokalTipTimer_; }

  // What the start of the run found (command-line paths, the recovery flag, the screen
  // code, HideTaskbar), read by the load and the first show: a default one of the window's
  // own unless one is handed in before prepare(); a handed one must outlive the window.
  void setStartState(CoreState& start) { holdStart(start); }
  CoreState& startState() const { return heldStart(); }
  // The session files to open instead of the start's command-line paths.
  void setCommandLine(const QStringList& paths) {
    commandLinePaths_ = paths;
    haveCommandLine_ = true;
  }
  // Where the options this window's dialog confirms are pushed.
  SettingsTargets& settingsTargets() { return settingsTargets_; }
  // While false, text arriving in the hand-over box opens no session file.
  bool cmdLineHandled() const { return cmdLineHandled_; }

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The tool bar's own buttons and labels, reached only through their controls.
  void helpButtonPressed();     // Command1_MouseDown
  void optionsButtonClicked();  // Command6_Click
  void aboutLabelClicked();     // Label2_Click
  void stopLabelClicked();      // Label4_Click: the "X" of a spread or a preparation

  void applyStoredSettings();
  void finishLoad();
  void buildControls();
  void buildCanvasAndLists(QWidget* client);
  void buildNotes(QWidget* client);
  void buildToolBar();
  void dressWordButtons();
  void dressKindButtons();
  void dressGameAndHelpButtons();
  void missingFile(const QString& path);
  void releaseTipTimer();
  // The shut-down proper, once: the timers, the other windows, the tiles and the backup.
  void finishClosing();
  int toolBarHeight() const;
  bool setCanvasBackground(const QString& path);
  void registerMenuCommands();

  void init();

  MainWindowControls controls_;
  QWidget* canvasWidget_ = nullptr;  // picCanvas
  ToolBarPanel* toolBar_ = nullptr;  // Picture1
  QPlainTextEdit* welcome_ = nullptr;
  // Tells a reader how to stop a copy, when Esc is pressed in the word box.
  QWidget* escSpeaker_ = nullptr;
  QPointer<QObject> keyFilter_;
  QPointer<TimerComponent> tipTimer_, vokalTipTimer_;
  bool activated_ = false;
  bool loadEnded_ = false;
  // Open, then (with sounds on) the second of the closing sound, then closed for good.
  enum class Closing { Open, Sounding, Closed };
  Closing closing_ = Closing::Open;
  bool unloaded_ = false;
  QStringList commandLinePaths_;
  friend class WindowSettingsTargets;
  WindowSettingsTargets settingsTargets_{this};
  bool haveCommandLine_ = false;
  bool cmdLineHandled_ = false;
};

}  // namespace kv
